#include "ui/inputs/ParagraphDirection.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Holds every paragraph of a field of several lines at one level. The field would set its document's level from the
// first strong letter of its text at every change, and flip its alignment by that letter too, so each paragraph
// carries the level itself, and the alignment that the field shows, as fixed sides. Both live in the paragraphs'
// formats, never in the text.
class DocumentLevel : public QObject
{
    Q_OBJECT

public:
    DocumentLevel(QQuickItem *field, QTextDocument *document, Qt::LayoutDirection direction)
        : QObject(field)
        , m_field(field)
        , m_document(document)
        , m_direction(direction)
    {
        // After the change is whole: a paragraph made by Enter, a paste, a text set anew or an undo.
        connect(document, &QTextDocument::contentsChanged, this, &DocumentLevel::apply);
        const QMetaObject *type = field->metaObject();
        const QMetaProperty alignment = type->property(type->indexOfProperty("effectiveHorizontalAlignment"));
        if (alignment.hasNotifySignal())
            connect(field, alignment.notifySignal(), this, metaObject()->method(metaObject()->indexOfSlot("apply()")));
        // The field as it is made has no history, and the levels set now make none.
        const bool history = document->isUndoAvailable() || document->isRedoAvailable();
        apply();
        if (!history)
            document->clearUndoRedoStacks();
    }

public Q_SLOTS:
    void apply()
    {
        const Qt::Alignment alignment = shownAlignment();
        const auto holds = [&](const QTextBlock &block) {
            const QTextBlockFormat format = block.blockFormat();
            return format.layoutDirection() == m_direction && format.alignment() == alignment;
        };
        QTextBlock block = m_document->begin();
        while (block.isValid() && holds(block))
            block = block.next();
        if (!block.isValid())
            return;
        QTextCursor cursor(m_document);
        // One step of the history with the change that made the paragraph, so that an undo takes both back.
        cursor.joinPreviousEditBlock();
        for (; block.isValid(); block = block.next()) {
            if (holds(block))
                continue;
            QTextBlockFormat format = block.blockFormat();
            format.setLayoutDirection(m_direction);
            format.setAlignment(alignment);
            cursor.setPosition(block.position());
            cursor.setBlockFormat(format);
        }
        cursor.endEditBlock();
    }

private:
    // The side that the field shows its lines at, after mirroring, as a side of the screen.
    Qt::Alignment shownAlignment() const
    {
        const auto shown = Qt::Alignment(m_field->property("effectiveHorizontalAlignment").toInt());
        return shown & (Qt::AlignLeft | Qt::AlignRight) ? shown | Qt::AlignAbsolute : shown;
    }

    QQuickItem *m_field;
    QTextDocument *m_document;
    Qt::LayoutDirection m_direction;
};

} // namespace

void ParagraphDirection::set(QQuickItem *field, bool rightToLeft)
{
    if (!field)
        return;
    const Qt::LayoutDirection direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    if (auto *document = field->property("textDocument").value<QQuickTextDocument *>()) {
        delete field->findChild<DocumentLevel *>(QString(), Qt::FindDirectChildrenOnly);
        new DocumentLevel(field, document->textDocument(), direction);
        return;
    }
    QKeyEvent press(QEvent::KeyPress, rightToLeft ? Qt::Key_Direction_R : Qt::Key_Direction_L, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &press);
    // The key keeps the level for the field's next layout but does not lay the text out again: a field made with its
    // text and no change to come (its font already loaded, say) would show the first strong letter's direction. A
    // change of the wrap mode and back lays it out at once.
    const QVariant wrap = field->property("wrapMode");
    field->setProperty("wrapMode", wrap.toInt() == 0 ? 1 : 0);
    field->setProperty("wrapMode", wrap);
}

#include "ParagraphDirection.moc"
