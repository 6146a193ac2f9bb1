/*
 * Drives the whole application through its window, as a user would, and polls the QML items until
 * they reach an expected state. Options, device and stored sign-in have to be prepared before
 * start(), which builds the Startup from them; passSplash() then moves the clock to reach the
 * first screen. Steps that can go wrong return an AssertionResult naming the stage, while item()
 * records a failure itself and returns null.
 */
#include "support/Journey.h"

#include "state/PubValue.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

Journey::Journey(const QString &platformName)
    : m_device(platformName)
{
    // The lambda holds its own shared pointer to the counter, so advanceClock() is seen by the
    // application at once.
    m_options.clock = [now = m_now] { return *now; };
}

Journey::~Journey()
{
    // Ends the application while m_warnings still exists. Left to the member order, m_warnings
    // would be destroyed before the engine that it watches.
    m_startup.reset();
}

void Journey::start()
{
    m_startup = std::make_unique<Startup>(m_options);
    // Watching begins before start(), so that warnings from loading the first QML are caught too.
    m_warnings.watch(m_startup->engine());
    m_startup->start();
    if (!QTest::qWaitForWindowExposed(window()))
        ADD_FAILURE() << "The window did not appear";
}

bool Journey::passSplash()
{
    // On Android the window must first stay still for a while, and only then does the splash's clock start.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Up to three moves of 4000, each followed by at most a second of real waiting, in which
        // the application can notice the new time.
        advanceClock(4000);
        if (waitFor([this] { return m_startup->isStarted(); }, 1000))
            return true;
    }
    return false;
}

testing::AssertionResult Journey::startOnHome()
{
    // Set before start(), because Startup receives the options when it is constructed.
    m_options.hooks.prepareStartup = [] { return false; };
    start();
    if (!passSplash())
        return testing::AssertionFailure() << "the splash did not end";
    if (shell().screen() != QLatin1String("mainMenu"))
        return testing::AssertionFailure() << "the first screen is " << shell().screen().toStdString();
    return testing::AssertionSuccess();
}

void Journey::storeSignIn()
{
    PubValue::setSecureValue(QStringLiteral("VerifyLogin"), QStringLiteral("True"));
    PubValue::setSecureValue(QStringLiteral("UserPhone"), QStringLiteral("09121234567"));
    PubValue::setSecureValue(QStringLiteral("fullName"), QStringLiteral("نجاری آزادی"));
    PubValue::setSecureValue(QStringLiteral("jobId"), QStringLiteral("2"));
}

testing::AssertionResult Journey::signIn(const QString &phone, const std::function<QString()> &sentCode,
                                         const QString &codeShot)
{
    click(item(QStringLiteral("_mobileInput")));
    type(phone);
    click(item(QStringLiteral("getCode")));
    return enterCode(sentCode, codeShot);
}

testing::AssertionResult Journey::enterCode(const std::function<QString()> &sentCode, const QString &codeShot)
{
    QQuickItem *firstDigit = item(QStringLiteral("loginOtpDigit0"), 5000);
    if (!firstDigit)
        return testing::AssertionFailure() << "no code boxes";
    if (!waitFor([&] { return !sentCode().isEmpty(); }, 5000))
        return testing::AssertionFailure() << "the service sent no code";
    // The boxes exist before they are fully visible, so the click waits for opacity 1.
    if (!waitFor([this] {
            const QQuickItem *boxes = find(QStringLiteral("_codeInput"));
            return boxes && boxes->opacity() == 1;
        }))
        return testing::AssertionFailure() << "the code boxes did not fade in";
    click(firstDigit);
    type(sentCode());
    if (!codeShot.isEmpty())
        screenshot(codeShot);
    click(item(QStringLiteral("verifyCode")));
    if (!waitFor([this] { return shell().screen() == QLatin1String("mainMenu"); }, 5000))
        return testing::AssertionFailure() << "the home did not come";
    return testing::AssertionSuccess();
}

void Journey::pressOptimize()
{
    QQuickItem *page = item(QStringLiteral("editorPage"));
    // Jumps straight to the end by setting the scroll position: content height less the visible
    // height. The short wait lets the items settle before the click.
    page->setProperty("contentY", page->property("contentHeight").toDouble() - page->height());
    wait(50);
    click(item(QStringLiteral("optimizeButton")));
}

testing::AssertionResult Journey::viewerDrawn()
{
    if (!waitFor([this] { return shell().screen() == QLatin1String("duzova"); }, 60000))
        return testing::AssertionFailure() << "the viewer did not come";
    const QQuickItem *viewer = item(QStringLiteral("duzovaPage"));
    if (!viewer || !waitFor([&] { return viewer->property("drawn").toBool(); }))
        return testing::AssertionFailure() << "the viewer drew nothing";
    return testing::AssertionSuccess();
}

QQuickItem *Journey::item(const QString &objectName, int timeoutMs)
{
    QQuickItem *found = nullptr;
    // The lambda keeps the last search result in found, so the item is returned without a second
    // search.
    waitFor([&] { return (found = find(objectName)) != nullptr; }, timeoutMs);
    if (!found)
        ADD_FAILURE() << "No visible item named " << objectName.toStdString();
    return found;
}

testing::AssertionResult Journey::openFromDrawer(const QString &action)
{
    click(item(QStringLiteral("screenMenuButton")));
    QObject *drawer = window()->findChild<QObject *>(QStringLiteral("sideDrawer"));
    // A position of 1 is fully open and 0 fully closed; clicking in between could hit a row that
    // is still moving.
    if (!drawer || !waitFor([&] { return drawer->property("position").toDouble() == 1; }))
        return testing::AssertionFailure() << "the drawer did not open";
    click(item(QStringLiteral("drawerItem_") + action));
    if (!waitFor([&] { return drawer->property("position").toDouble() == 0; }))
        return testing::AssertionFailure() << "the drawer did not close";
    return testing::AssertionSuccess();
}

bool Journey::pick(const QString &pickerName, int row)
{
    QQuickItem *picker = item(pickerName, 5000);
    // Row counts from 0, so the list needs more than that many entries before it is opened.
    if (!picker || !waitFor([&] { return picker->isEnabled() && picker->property("count").toInt() > row; }, 5000))
        return false;
    click(picker);
    const QQuickItem *choice = item(pickerName + QStringLiteral("Choice") + QString::number(row));
    if (!choice)
        return false;
    wait(300);
    click(choice);
    return waitFor([&] { return picker->property("currentIndex").toInt() == row; });
}

QQuickItem *Journey::shown(const QString &name, const QString &pageName)
{
    QQuickItem *found = item(name);
    QQuickItem *page = item(pageName);
    if (!found || !page)
        return found;
    // Measured against the visible page, not its content. With a page height of 600, an item at
    // 700 that is 40 high moves contentY by 148, and its lower edge comes to 592, 8 inside. An
    // item above the top ends 8 below it.
    const double top = found->mapToItem(page, QPointF(0, 0)).y();
    double contentY = page->property("contentY").toDouble();
    if (top + found->height() > page->height())
        contentY += top + found->height() - page->height() + 8;
    else if (top < 0)
        contentY += top - 8;
    page->setProperty("contentY", contentY);
    wait(50);
    return found;
}

QQuickItem *Journey::openAddProjectSheet()
{
    click(item(QStringLiteral("navigationAddProject")));
    QQuickItem *submit = item(QStringLiteral("addProjectSubmit"));
    // The button's lower edge must be at least 8 above the window's bottom, which shows that the
    // sheet has risen.
    if (!submit || !waitFor([&] { return submit->mapToScene({0, submit->height()}).y() <= window()->height() - 8; })) {
        ADD_FAILURE() << "the add sheet did not rise";
        return nullptr;
    }
    wait(700);
    return submit;
}

void Journey::resize(QSize size)
{
    window()->resize(size);
    // A resize may take effect later, so callers get control back once the window reports the new
    // size or the wait runs out.
    waitFor([&] { return window()->size() == size; });
}

QStringList Journey::takeWarnings()
{
    return m_warnings.take();
}
