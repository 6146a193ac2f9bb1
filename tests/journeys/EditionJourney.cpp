/*
 * Runs one path, from sign-in through a typed project to the drawn result, once for each edition,
 * against a service inside the test process. The service records the requests it receives, and at
 * the end their headers are compared with the edition's values. The steps depend on each other in
 * order: the sign-in points the program to the service, the new project becomes the current one in
 * PubValue, and the later steps read its rows by that id.
 */
#include "data/DbTransaction.h"
#include "state/PubValue.h"
#include "support/InProcessService.h"
#include "support/Journey.h"
#include "support/Testing.h"

using namespace Qt::StringLiterals;

namespace {

// The platform is given to Journey; the other two are bytes, compared directly with the headers
// received.
struct Edition
{
    QString platform;
    QByteArray code;
    QByteArray deviceId;
};

// Each edition that the service tells apart, with the code and the device that its requests must carry.
const Edition Editions[] = {
    {u"android-web"_s, "1", "simulated-android"},     {u"android-bazaar"_s, "2", "simulated-android"},
    {u"android-myket"_s, "103", "simulated-android"}, {u"ios"_s, "3", "simulated-ios"},
    {u"desktop"_s, "1", "desktop-windowsId"},
};

// GoogleTest finds this by argument lookup, so it must stay in Edition's namespace. Failures then
// show the platform instead of raw bytes.
void PrintTo(const Edition &edition, std::ostream *out)
{
    *out << edition.platform.toStdString();
}

class EditionJourney : public testing::TestWithParam<Edition>
{
protected:
    // The ASSERT macros need a void function and leave only that function, so the test asks
    // HasFatalFailure after each step.
    void signIn()
    {
        journey.start();
        ASSERT_TRUE(journey.passSplash());
        ASSERT_EQ(journey.shell().screen(), u"login"_s);
        // Set before the first sign-in request, so that it goes to the local service.
        PubValue::baseURL = service.url;
        ASSERT_TRUE(journey.signIn(
            u"09120000001"_s, [&] { return service.code(); }, u"edition-code"_s));
    }

    void createProject()
    {
        journey.item(u"homeScreen"_s);
        journey.wait(1000);
        journey.screenshot(u"edition-home"_s);
        QQuickItem *submit = journey.openAddProjectSheet();
        ASSERT_TRUE(submit);
        journey.click(journey.item(u"addProjectName"_s));
        journey.type(u"کمد دیواری"_s);
        ASSERT_TRUE(journey.waitFor([&] { return submit->isEnabled(); }));
        journey.click(submit);
        ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"newProject"; }));
        journey.item(u"newProjectScreen"_s);
        journey.wait(700);
    }

    // Width, height and count of two pieces, into the blank row and the one that Enter adds after it.
    void enterPieces()
    {
        const auto rows = DbTransaction::getInstance().getOrderDetails(PubValue::PROJECT_ID).rows();
        ASSERT_EQ(rows.size(), 1);
        // Fields are named by row id and column: the width of row 5 would be "5Width".
        journey.click(journey.item(QString::number(rows.first().id) + u"Width"_s));
        const QStringList values{u"۶۰"_s, u"۴۰"_s, u"۲"_s, u"۱۲۰"_s, u"۳۰"_s, u"۱"_s};
        for (qsizetype i = 0; i < values.size(); ++i) {
            journey.type(values[i]);
            journey.key(Qt::Key_Return);
        }
        QStringList stored;
        for (const OrderDetailRow &row : DbTransaction::getInstance().getOrderDetails(PubValue::PROJECT_ID).rows())
            if (row.width > 0)
                stored << u"%1x%2x%3"_s.arg(row.width).arg(row.height).arg(row.count);
        EXPECT_EQ(stored, (QStringList{u"60x40x2"_s, u"120x30x1"_s}));
    }

    void optimize()
    {
        journey.pressOptimize();
        ASSERT_TRUE(journey.viewerDrawn());
        EXPECT_TRUE(journey.item(u"sheetCanvas"_s));
        EXPECT_FALSE(DbTransaction::getInstance().getOrderResult(PubValue::PROJECT_ID).rows().isEmpty());
    }

    // Declared before the journey, so it is built first and destroyed last, and the shell never
    // outlives its service.
    InProcessService service;
    Journey journey{GetParam().platform};
};

} // namespace

TEST_P(EditionJourney, TheMainRoadCarriesTheEditionsCode)
{
    const Edition &edition = GetParam();
    signIn();
    if (HasFatalFailure())
        return;
    createProject();
    if (HasFatalFailure())
        return;
    enterPieces();
    if (HasFatalFailure())
        return;
    optimize();
    if (HasFatalFailure())
        return;

    QStringList paths;
    for (const InProcessService::Request &request : service.requests()) {
        paths << request.path;
        // A token refresh names only the device; everything else names the edition too.
        if (!request.path.contains(u"refresh"_s)) {
            EXPECT_EQ(request.headers.value("X-Platform"), edition.code) << request.path;
        }
        // The device is checked wherever it is sent. For the calculation it is required, since a
        // missing header gives an empty value that matches no edition.
        if (request.headers.contains("X-DeviceId") || request.path == u"/api/v2/calc") {
            EXPECT_EQ(request.headers.value("X-DeviceId"), edition.deviceId) << request.path;
        }
    }
    // Without these two checks the loop would also pass if hardly any request had been made.
    EXPECT_TRUE(paths.contains(u"/auth/verify-otp"_s)) << paths.join(u' ');
    EXPECT_TRUE(paths.contains(u"/api/v2/calc"_s)) << paths.join(u' ');
    EXPECT_TRUE(journey.takeWarnings().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Editions, EditionJourney, testing::ValuesIn(Editions),
                         [](const testing::TestParamInfo<Edition> &info) {
                             // Test names may not contain a hyphen, so "android-web" becomes
                             // "androidweb".
                             return QString(info.param.platform).remove(u'-').toStdString();
                         });
