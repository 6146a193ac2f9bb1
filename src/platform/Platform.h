#pragma once

#include "platform/Host.h"

#include <QObject>
#include <QRectF>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QJSEngine;
class QQmlEngine;
class SecureStore;
class SmsRetriever;

// The phone's own window-insets extension. It says "windowSynchronized" once the system has applied the window's
// insets; other codes may come and mean nothing to us.
class WindowInsetsExtension : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    // True when it has started; throws std::runtime_error when the system refused it.
    virtual bool start() = 0;

Q_SIGNALS:
    void status(const QString &code);
};

// The store edition, as the service knows it. Desktops count as Web.
enum class EditionCode { Web = 1, Bazaar = 2, IOS = 3, Myket = 103 };

// Answers every question about the device. One exists at a time; a facility that the device lacks is null or false.
class Platform : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isDesktop READ isDesktop CONSTANT)
    Q_PROPERTY(bool isAndroid READ isAndroid CONSTANT)
    Q_PROPERTY(bool isIOS READ isIOS CONSTANT)
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)
    Q_PROPERTY(int safeAreaTop READ safeAreaTop NOTIFY safeAreaChanged)
    Q_PROPERTY(int safeAreaBottom READ safeAreaBottom CONSTANT)
    Q_PROPERTY(QRectF keyboardRect READ keyboardRect NOTIFY keyboardRectChanged)
    Q_PROPERTY(QRectF viewport READ viewport NOTIFY viewportChanged)

public:
    enum class Kind { Desktop, Android, IOS };

    struct Cutout
    {
        double topInset = 0;
        bool affectsView = false;
    };

    // By a name that TAVRIN_PLATFORM may hold; the empty name is the desktop. Null for an unknown name.
    static std::unique_ptr<Platform> fromName(const QString &name, Host host);
    static Platform &instance();
    static Platform *create(QQmlEngine *, QJSEngine *);
    ~Platform() override;

    bool isDesktop() const { return m_kind == Kind::Desktop; }
    bool isAndroid() const { return m_kind == Kind::Android; }
    bool isIOS() const { return m_kind == Kind::IOS; }
    EditionCode edition() const { return m_edition; }
    virtual QString deviceId() const = 0;
    virtual QString deviceModel() const = 0;

    const Host &host() const { return m_host; }
    QString storageFolder() const { return m_host.storageFolder; }
    QString documentsFolder() const { return m_host.documentsFolder; }
    QString cacheFolder() const { return m_host.cacheFolder; }
    // Opened on first use, which throws when the store is damaged or locked.
    SecureStore &secureStore();

    // False while the window is minimised or hidden. Whoever owns the window reports it.
    bool isActive() const { return m_active; }
    void setActive(bool active);

    // In scene units.
    int safeAreaTop() const;
    int safeAreaBottom() const { return 0; }
    // Window pixels to one scene unit. Whoever scales the scene reports it.
    void setSceneScale(double scale);
    // In window coordinates; empty while there is no soft keyboard.
    virtual QRectF keyboardRect() const { return {}; }
    // Where the scene is drawn, in window coordinates; empty until whoever scales the scene reports it. A scene larger
    // than the window is drawn smaller, and a panned one starts above the window.
    QRectF viewport() const { return m_viewport; }
    void setViewport(const QRectF &viewport);
    // A large screen, where phone rules do not apply.
    virtual bool isTablet() const { return false; }
    // Null where the device has none.
    virtual WindowInsetsExtension *windowInsets() { return nullptr; }

    // True too when the device cannot tell.
    virtual bool isReachable() const { return true; }
    virtual bool openUrl(const QUrl &url) = 0;
    // Asks for the right to write to shared storage; the answer comes once, perhaps later. False when no request can
    // be made.
    virtual bool requestStorageAccess(std::function<void(bool granted)> answer)
    {
        Q_UNUSED(answer);
        return false;
    }
    // Hands a file to the system's share sheet; false where the device has none or it did not open.
    virtual bool shareFile(const QString &path, const QString &mime, const QString &title)
    {
        Q_UNUSED(path);
        Q_UNUSED(mime);
        Q_UNUSED(title);
        return false;
    }
    // Shows the system's open dialog for files of the given extensions; the answer comes once, later, with the
    // picked path or "" when the user cancelled. False when no dialog can be shown.
    virtual bool pickFile(const QString &title, const QStringList &extensions,
                          std::function<void(const QString &path)> answer)
    {
        Q_UNUSED(title);
        Q_UNUSED(extensions);
        Q_UNUSED(answer);
        return false;
    }
    Q_INVOKABLE void copyText(const QString &text);
    // Opens the store's page for reviewing the application.
    virtual bool openReview() { return false; }
    virtual SmsRetriever *smsRetriever() { return nullptr; }
    // Registers with the system's push service, asking the user first where the system has not asked yet. Each new
    // token, and the link of each in-app message the user selects, arrives later. False where there is no push.
    virtual bool startPush(std::function<void(const QString &token)> onToken,
                           std::function<void(const QString &link)> onMessage)
    {
        Q_UNUSED(onToken);
        Q_UNUSED(onMessage);
        return false;
    }

Q_SIGNALS:
    void activeChanged(bool active);
    void safeAreaChanged();
    void keyboardRectChanged();
    void viewportChanged();

protected:
    Platform(Kind kind, EditionCode edition, Host host);

    virtual Cutout cutout() const { return {}; }

private:
    Kind m_kind;
    EditionCode m_edition;
    Host m_host;
    std::unique_ptr<SecureStore> m_secureStore;
    bool m_active = true;
    double m_sceneScale = 1;
    QRectF m_viewport;
};
