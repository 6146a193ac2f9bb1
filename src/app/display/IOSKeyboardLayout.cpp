/*
 * Keyboard, focus and frame signals lead to update(), which finds the focused text field, converts
 * the keyboard to native pixels, lets requiredPan() compute the distance and has pan() shift the
 * viewport. m_panPixels records the shift now in force, so each computation can start from the
 * viewport at rest. While the keyboard rectangle is empty, m_closed keeps the pan at zero. The
 * static descriptor checks touch none of this state.
 */
#include "IOSKeyboardLayout.h"

#include "StageSurface.h"
#include "platform/Platform.h"
#include "ui/inputs/GridNumericKeyboard.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QXmlStreamReader>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

bool isFinite(double value)
{
    return std::isfinite(value);
}

bool isTextField(const QQuickItem *item)
{
    return item && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"));
}

// The sign-in form and the keyboard-aware sheets move their own content above the keyboard.
bool movesItself(const QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        if (item->property("followKeyboard").toBool())
            return true;
        // A sheet's content lies in the popup's own item, whose object parent is the sheet.
        if (item->inherits("QQuickPopupItem") && item->parent() && item->parent()->property("followKeyboard").toBool())
            return true;
    }
    return false;
}

} // namespace

IOSKeyboardLayout::IOSKeyboardLayout(QQuickWindow *window, StageSurface &surface)
    : m_window(window)
    , m_surface(surface)
{
    connect(&Platform::instance(), &Platform::keyboardRectChanged, this, &IOSKeyboardLayout::keyboardChanged);
    connect(window, &QQuickWindow::activeFocusItemChanged, this, &IOSKeyboardLayout::focusChanged);
    connect(window, &QQuickWindow::afterAnimating, this, &IOSKeyboardLayout::update);
    // m_closed starts true, so without this call a keyboard already open would go unnoticed until
    // its next change.
    keyboardChanged();
}

bool IOSKeyboardLayout::isRequired(const Platform &platform, const QString &descriptor)
{
    return platform.isIOS() && descriptorDisablesPanning(descriptor);
}

// Walks the XML with a stack of element names and lets the first
// application/initialWindow/softKeyboardBehavior decide, whose text must be exactly "none". A
// document type declaration or a parse error before that element gives false, as does its absence.
bool IOSKeyboardLayout::descriptorDisablesPanning(const QString &descriptor)
{
    QXmlStreamReader xml(descriptor);
    QStringList path;
    QString ownNamespace;
    bool first = true;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            return false;
        case QXmlStreamReader::StartElement:
            if (first)
                ownNamespace = xml.namespaceUri().toString();
            first = false;
            // An element outside the root's namespace is stacked as an empty name: the depth stays
            // right for removeLast(), but the path cannot match.
            path << (xml.namespaceUri() == ownNamespace ? xml.name().toString() : QString());
            if (path == QStringList{u"application"_s, u"initialWindow"_s, u"softKeyboardBehavior"_s})
                return xml.readElementText() == u"none";
            break;
        case QXmlStreamReader::EndElement:
            path.removeLast();
            break;
        default:
            break;
        }
    }
    return false;
}

double IOSKeyboardLayout::requiredPan(std::optional<QRectF> bounds, std::optional<QRectF> viewPort, double stageHeight,
                                      std::optional<QRectF> keyboard, double margin)
{
    if (!bounds || !viewPort || !keyboard)
        return 0;
    if (!isFinite(keyboard->y()) || !isFinite(keyboard->width()) || !isFinite(keyboard->height())
        || keyboard->width() <= 0 || keyboard->height() <= 0)
        return 0;
    if (!isFinite(bounds->y()) || !isFinite(bounds->height()) || !isFinite(stageHeight) || stageHeight <= 0)
        return 0;
    if (!isFinite(viewPort->y()) || !isFinite(viewPort->height()) || viewPort->height() <= 0 || !isFinite(margin))
        return 0;
    // With a viewport of height 2532 at y 0 and a stage of 844, r is 3. A field from 600 to 640
    // with margin 8 then reaches down to 1944, so a keyboard at y 1500 with height 1032 needs a
    // pan of 444. The other limits, here 1776 and 1032, keep the field's top inside the viewport
    // and the pan within the keyboard's height.
    const double r = viewPort->height() / stageHeight;
    const double below = viewPort->y() + (bounds->bottom() + margin) * r;
    const double above = std::max(0.0, (bounds->top() - margin) * r);
    return std::max(0.0, std::min({below - keyboard->y(), above, keyboard->height()}));
}

void IOSKeyboardLayout::keyboardChanged()
{
    m_closed = Platform::instance().keyboardRect().isEmpty();
    if (m_closed)
        pan(0);
    else
        update();
}

void IOSKeyboardLayout::focusChanged()
{
    if (QQuickItem *item = m_window ? m_window->activeFocusItem() : nullptr; isTextField(item))
        m_focused = item;
    update();
}

void IOSKeyboardLayout::update()
{
    if (m_closed || !m_window)
        return pan(0);
    const QRectF rect = Platform::instance().keyboardRect();
    if (!isFinite(rect.y()) || !isFinite(rect.width()) || !isFinite(rect.height()) || rect.width() <= 0
        || rect.height() <= 0)
        return pan(0);
    QQuickItem *field = currentField();
    m_focused = field;
    if (!field || field->window() != m_window || movesItself(field))
        return pan(0);
    const double d = m_surface.density();
    const QRectF keyboard(rect.topLeft() * d, rect.size() * d);
    // The viewport read here is already shifted up, so the pan in force is added back; otherwise
    // each frame would measure its own correction and the stage would swing.
    QRectF unpanned = m_surface.viewport();
    unpanned.translate(0, m_panPixels);
    const bool keypad = field->inherits("QQuickTextInput")
        && field->property("inputMethodHints").toInt() == GridNumericKeyboard::inputHints()
        && GridNumericKeyboard::type() == u"decimalpad";
    // The field's box: a text input's bounding rectangle is only that of its text.
    const QRectF bounds = field->mapRectToItem(m_window->contentItem(), QRectF(0, 0, field->width(), field->height()));
    pan(requiredPan(bounds, unpanned, m_surface.logicalSize().height(), keyboard,
                    Margin + (keypad ? AccessoryHeight : 0)));
}

// Prefers the active focus item, then the remembered field while it still has active focus, then a
// search of the whole tree; null when no usable text field has the focus.
QQuickItem *IOSKeyboardLayout::currentField()
{
    QQuickItem *focus = m_window->activeFocusItem();
    if (isAvailable(focus))
        return focus;
    if (m_focused && isAvailable(m_focused) && m_focused->hasActiveFocus())
        return m_focused;
    return findFocused(m_window->contentItem());
}

bool IOSKeyboardLayout::isAvailable(QQuickItem *item) const
{
    // isVisible() is false when any container above is hidden.
    return isTextField(item) && item->window() == m_window && item->isVisible() && item->isEnabled();
}

QQuickItem *IOSKeyboardLayout::findFocused(QQuickItem *item) const
{
    if (!item || !item->isVisible())
        return nullptr;
    if (isAvailable(item) && item->hasActiveFocus())
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (auto child = children.crbegin(); child != children.crend(); ++child)
        if (QQuickItem *found = findFocused(*child))
            return found;
    return nullptr;
}

// Shifts by the difference from the pan in force: going from 100 to 444 moves the viewport up by
// 344. An unchanged value returns early, since update() runs on every frame and would otherwise
// keep requesting new ones.
void IOSKeyboardLayout::pan(double pixels)
{
    if (pixels == m_panPixels)
        return;
    QRectF viewport = m_surface.viewport();
    viewport.translate(0, m_panPixels - pixels);
    m_panPixels = pixels;
    m_surface.setViewport(viewport);
    m_surface.requestRedraw();
}
