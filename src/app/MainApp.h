#pragma once

#include "Navigation.h"
#include "TourLink.h"
#include "backup/DatabaseBackupController.h"
#include "tour/OptimizationTour.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QVariantList>
#include <functional>
#include <optional>

// What the shell needs of the parts that come with later screens. Each has a stand-in until its part exists.
struct ShellHooks
{
    // True when the installation asks for a new sign-in; it has then cleared the stored sign-in.
    std::function<bool()> prepareStartup = [] { return true; };
    std::function<bool()> loginCompleted = [] { return false; };
    std::function<void()> logout = [] {};
    // The marker of the guided tour; without one the shell makes no tour.
    std::function<std::optional<OptimizationTourState>()> tourMarker = [] { return std::nullopt; };
};

// The root view's logic: the first screen, the event table of the screen on show, the drawer's items, identity and
// deferred actions, and the shell toast. The QML of the root view only shows what it decides.
class MainApp : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The start-up makes the shell")
    Q_PROPERTY(QString screen READ screen NOTIFY screenChanged)
    Q_PROPERTY(bool drawerGesture READ drawerGesture NOTIFY drawerGestureChanged)
    Q_PROPERTY(QVariantList drawerItems READ drawerItems NOTIFY drawerItemsChanged)
    Q_PROPERTY(QString userName READ userName NOTIFY identityChanged)
    Q_PROPERTY(QString userPhone READ userPhone NOTIFY identityChanged)
    Q_PROPERTY(int avatarJob READ avatarJob NOTIFY identityChanged)
    Q_PROPERTY(QString version READ version NOTIFY identityChanged)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(DatabaseBackupController *backup READ backup CONSTANT)
    // The guided tour, made at every start and after a sign-in when there is none; gone at sign-out.
    Q_PROPERTY(OptimizationTour *tour READ tour NOTIFY tourChanged)

public:
    explicit MainApp(ShellHooks hooks = {}, QObject *parent = nullptr);
    ~MainApp() override;

    // The drawer's rows, in order, for a profile that is or is not complete.
    static QVariantList createDrawerItems(bool profileComplete);
    // "mainMenu", "login" or "guide".
    static QString initialScreen(bool signInRequired, const std::optional<QString> &guideCompleted,
                                 const std::optional<QString> &verifyLogin);
    // The maker's page that a drawer row opens; empty for other rows.
    static QUrl siteLink(const QString &action);

    // Builds the shell and shows the first screen without a transition.
    Q_INVOKABLE void start();
    // An event sent by the screen on show.
    Q_INVOKABLE void dispatch(const QString &event);
    Q_INVOKABLE void trigger(const QString &action);
    Q_INVOKABLE void drawerOpened();
    Q_INVOKABLE void drawerClosed();
    // Back to the sign-in screen from whatever screen is on show, the stored sign-in cleared.
    Q_INVOKABLE void gotoLogin();
    Q_INVOKABLE void showAccountMessage(const QString &text, bool autoHeight = false);
    void updateProfile();
    // Home with a slide, as from the inventory, catalogue and settings screens.
    void gotoMain();
    void setDrawerGesture(bool enabled);

    QString screen() const { return m_screen; }
    bool drawerGesture() const { return m_drawerGesture; }
    QVariantList drawerItems() const { return m_drawerItems; }
    QString userName() const;
    QString userPhone() const;
    int avatarJob() const;
    QString version() const;
    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *view);
    DatabaseBackupController *backup() { return &m_backup; }
    OptimizationTour *tour() const { return m_tour; }

Q_SIGNALS:
    void screenChanged();
    void drawerGestureChanged();
    void drawerItemsChanged();
    void identityChanged();
    void viewChanged();
    void tourChanged();
    // A fresh screen replaces the one on show.
    void showScreen(const QString &id, const QUrl &url, Navigation::Transition transition);
    void toggleDrawer();
    void closeDrawer();
    void toastRequested(const QString &text, bool autoHeight);
    // The account, report, feedback or backup sheet, once the drawer has closed. Their parts listen to it.
    void sheetRequested(const QString &sheet);
    // The screen on show must stop its requests: the user is signed out.
    void signingOut();
    void guideCompletionFailed();
    // A restore is about to replace the database: the screens, the sheets and the drawer's state go at once.
    void tearDown();

private:
    void show(const QString &id, Navigation::Transition transition);
    void follow(const Navigation::Route &route);
    void refreshDrawerItems();
    void makeTour();
    void disposeTour();
    // Closes every popup but the drawer; disposing destroys them too.
    void removePopups(bool dispose);
    void teardownForDatabaseReload();
    void reloadDatabaseScreens();

    ShellHooks m_hooks;
    QString m_screen;
    QPointer<QQuickItem> m_view;
    QVariantList m_drawerItems;
    bool m_drawerProfileComplete = false;
    bool m_drawerGesture = true;
    std::optional<bool> m_guideGesture;
    std::optional<bool> m_loginGesture;
    std::optional<QString> m_pendingAccountAction;
    bool m_reportAfterClose = false;
    bool m_feedbackAfterClose = false;
    bool m_backupAfterClose = false;
    QMetaObject::Connection m_profileListener;
    DatabaseBackupController m_backup;
    TourLink m_tourLink{*this};
    OptimizationTour *m_tour = nullptr;
};
