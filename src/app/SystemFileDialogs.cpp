#include "SystemFileDialogs.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

using namespace Qt::StringLiterals;

namespace {

// Takes the dialog's one answer and removes the dialog with itself.
class Reply : public QObject
{
    Q_OBJECT

public:
    Reply(QObject *dialog, Platform::FileDialogAnswer answer)
        : m_dialog(dialog)
        , m_answer(std::move(answer))
    {
        connect(dialog, SIGNAL(accepted()), this, SLOT(accept()));
        connect(dialog, SIGNAL(rejected()), this, SLOT(reject()));
    }

public Q_SLOTS:
    void accept() { done(m_dialog->property("selectedFile").toUrl().toLocalFile()); }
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

} // namespace

bool SystemFileDialogs::show(QQmlEngine &engine, QQuickWindow &window, const Platform::FileDialog &dialog,
                             Platform::FileDialogAnswer answer)
{
    QQmlComponent component(&engine, QUrl(u"qrc:/qt/qml/Tavrin/App/qml/SystemFileDialog.qml"_s));
    const bool saving = dialog.mode == Platform::FileDialog::Mode::Save;
    const QString folder = saving ? QFileInfo(dialog.path).absolutePath() : dialog.path;
    // The dialog starts in the documents folder, which a new account may not have yet.
    QDir().mkpath(folder);
    QVariantMap properties{
        {u"title"_s, dialog.title},
        {u"saving"_s, saving},
        {u"parentWindow"_s, QVariant::fromValue(&window)},
        {u"currentFolder"_s, QUrl::fromLocalFile(folder)},
        {u"nameFilters"_s, dialog.nameFilter.isEmpty() ? QStringList() : QStringList{dialog.nameFilter}},
    };
    if (saving)
        properties.insert(u"selectedFile"_s, QUrl::fromLocalFile(dialog.path));
    QObject *shown = component.createWithInitialProperties(properties);
    if (!shown) {
        qWarning().noquote() << "[Dialogs] the file dialog could not be made:" << component.errorString();
        return false;
    }
    shown->setParent(&window);
    new Reply(shown, std::move(answer));
    QMetaObject::invokeMethod(shown, "open");
    return true;
}

#include "SystemFileDialogs.moc"
