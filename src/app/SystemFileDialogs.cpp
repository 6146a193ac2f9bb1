#include "SystemFileDialogs.h"

#include "localization/I18n.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A name proposed in a right-to-left language starts with a left-to-right mark, so that the field reads it in the
// order of a file name, its extension last on the right; the mark is no part of the name chosen.
constexpr QChar leftToRightMark(0x200E);

bool isDirectionMark(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

QString withoutDirectionMarks(const QString &path)
{
    const QFileInfo info(path);
    QString name = info.fileName();
    name.removeIf(isDirectionMark);
    return path.isEmpty() ? path : QDir(info.path()).filePath(name);
}

// Takes the dialog's one answer and removes the dialog with itself.
class Reply : public QObject
{
    Q_OBJECT

public:
    // A child of its dialog, so that a dialog gone unanswered with its window takes the reply with it.
    Reply(QObject *dialog, Platform::FileDialogAnswer answer)
        : QObject(dialog)
        , m_dialog(dialog)
        , m_answer(std::move(answer))
    {
        connect(dialog, SIGNAL(accepted()), this, SLOT(accept()));
        connect(dialog, SIGNAL(rejected()), this, SLOT(reject()));
    }

public Q_SLOTS:
    void accept()
    {
        // Qt's drawn dialog gives a typed name as a bare path, without the file scheme.
        const QUrl file = m_dialog->property("selectedFile").toUrl();
        done(withoutDirectionMarks(file.isLocalFile()            ? file.toLocalFile()
                                       : file.scheme().isEmpty() ? file.path()
                                                                 : QString()));
    }
    void reject() { done({}); }

private:
    void done(const QString &path)
    {
        m_dialog->deleteLater();
        deleteLater();
        if (auto answer = std::exchange(m_answer, {}))
            answer(path);
    }

    QObject *m_dialog;
    Platform::FileDialogAnswer m_answer;
};

// Qt's drawn dialog takes a selected file only when it exists, so the proposed name goes into its name field, as
// though typed. A system dialog has no such field and starts without a name.
void proposeName(QQuickItem *at, const QString &name)
{
    if (!at->isVisible())
        return;
    if (at->objectName() == u"fileNameTextField") {
        at->setProperty("text", name.isRightToLeft() ? leftToRightMark + name : name);
        QMetaObject::invokeMethod(at, "editingFinished");
        return;
    }
    for (QQuickItem *child : at->childItems())
        proposeName(child, name);
}

// Takes the question's one answer and removes the question.
class ReplaceReply : public QObject
{
    Q_OBJECT

public:
    ReplaceReply(QObject *question, std::shared_ptr<Platform::ReplaceAnswer> answer)
        : QObject(question)
        , m_question(question)
        , m_answer(std::move(answer))
    {
    }

public Q_SLOTS:
    void answer(bool replace)
    {
        m_question->deleteLater();
        if (auto answer = std::exchange(*m_answer, {}))
            answer(replace);
    }

private:
    QObject *m_question;
    std::shared_ptr<Platform::ReplaceAnswer> m_answer;
};

QQuickItem *findNamed(QQuickItem *at, const QString &name)
{
    if (at->objectName() == name)
        return at;
    for (QQuickItem *child : at->childItems())
        if (QQuickItem *found = findNamed(child, name))
            return found;
    return nullptr;
}

// Qt's drawn dialog lays a file's size and date out across the width of its filter box, which is narrow on a small
// or mirrored window, so the date ran over the size. Each file's row gets its own width for them.
void spreadDetails(QQuickItem *root)
{
    QQuickItem *list = findNamed(root, u"fileDialogListView"_s);
    QQuickItem *content = list ? list->property("contentItem").value<QQuickItem *>() : nullptr;
    if (!content)
        return;
    const auto spread = [content] {
        for (QQuickItem *row : content->childItems()) {
            if (row->property("fileDetailRowWidth").isValid() && !row->property("tavrinSpread").toBool()) {
                row->setProperty("tavrinSpread", true);
                const auto follow = [row] {
                    row->setProperty("fileDetailRowWidth", int(row->width() - row->property("rightPadding").toReal()));
                };
                QObject::connect(row, &QQuickItem::widthChanged, row, follow);
                follow();
            }
        }
    };
    QObject::connect(content, &QQuickItem::childrenChanged, content, spread);
    spread();
}

// Qt's drawn dialog puts its buttons beside the name field, which leaves the field a few letters wide on a narrow
// window. The buttons take a row of their own under the name and the filter, so the field has the whole width.
// Its two captions, the name's and the filter's, come first and second among its labels, in English: they take the
// program's words.
void giveTheNameRoom(QQuickItem *root)
{
    QQuickItem *field = findNamed(root, u"fileNameTextField"_s);
    QQuickItem *grid = field ? field->parentItem() : nullptr;
    if (!grid)
        return;
    const QStringList captions{I18n::t(u"fileDialog.fileName"_s), I18n::t(u"fileDialog.filter"_s)};
    qsizetype caption = 0;
    for (QQuickItem *child : grid->childItems())
        if (child->inherits("QQuickLabel") && caption < captions.size())
            child->setProperty("text", captions.at(caption++));
    for (QQuickItem *child : grid->childItems()) {
        if (!child->inherits("QQuickDialogButtonBox"))
            continue;
        for (QObject *attached : child->children()) {
            if (attached->inherits("QQuickLayoutAttached")) {
                attached->setProperty("row", 2);
                attached->setProperty("column", 0);
                attached->setProperty("columnSpan", 3);
                attached->setProperty("alignment", int(Qt::AlignRight | Qt::AlignVCenter));
            }
        }
    }
}

} // namespace

bool SystemFileDialogs::show(QQmlEngine &engine, QQuickWindow &window, const Platform::FileDialog &dialog,
                             Platform::FileDialogAnswer answer)
{
    QQmlComponent component(&engine, QUrl(u"qrc:/qt/qml/Tavrin/App/SystemFileDialog.qml"_s));
    const bool saving = dialog.mode == Platform::FileDialog::Mode::Save;
    const QString folder = saving ? QFileInfo(dialog.path).absolutePath() : dialog.path;
    // The dialog starts in the documents folder, which a new account may not have yet.
    QDir().mkpath(folder);
    QVariantMap properties{
        {u"title"_s, dialog.title},
        {u"saving"_s, saving},
        {u"parentWindow"_s, QVariant::fromValue(&window)},
        {u"currentFolder"_s, QUrl::fromLocalFile(folder)},
        // DontConfirmOverwrite, a flag that the dialog's QML types leave out.
        {u"options"_s, 0x4},
        {u"nameFilters"_s, dialog.nameFilter.isEmpty() ? QStringList() : QStringList{dialog.nameFilter}},
    };
    QObject *shown = component.createWithInitialProperties(properties);
    if (!shown) {
        qWarning().noquote() << "[Dialogs] the file dialog could not be made:" << component.errorString();
        return false;
    }
    shown->setParent(&window);
    new Reply(shown, std::move(answer));
    QMetaObject::invokeMethod(shown, "open");
    spreadDetails(window.contentItem());
    giveTheNameRoom(window.contentItem());
    if (saving)
        proposeName(window.contentItem(), QFileInfo(dialog.path).fileName());
    return true;
}

bool SystemFileDialogs::askToReplace(QQmlEngine &engine, QQuickWindow &window, const QString &file,
                                     Platform::ReplaceAnswer answer)
{
    QQmlComponent component(&engine, QUrl(u"qrc:/qt/qml/Tavrin/App/ReplaceFileQuestion.qml"_s));
    QObject *shown = component.createWithInitialProperties({
        {u"fileName"_s, QFileInfo(file).fileName()},
        {u"parent"_s, QVariant::fromValue(window.contentItem())},
    });
    if (!shown) {
        qWarning().noquote() << "[Dialogs] the replace question could not be made:" << component.errorString();
        return false;
    }
    shown->setParent(&window);
    auto pending = std::make_shared<Platform::ReplaceAnswer>(std::move(answer));
    QObject::connect(shown, &QObject::destroyed, &window, [pending] {
        // Gone unanswered, with the window: nothing is replaced.
        if (auto answer = std::exchange(*pending, {}))
            answer(false);
    });
    QObject::connect(shown, SIGNAL(answered(bool)), new ReplaceReply(shown, pending), SLOT(answer(bool)));
    QMetaObject::invokeMethod(shown, "open");
    return true;
}

#include "SystemFileDialogs.moc"
