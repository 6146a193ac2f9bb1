/*
 * Drives the controllers behind the account sheets and checks what they offer, send, store and
 * report. Requests of the location lists are mostly held in HeldRequests, where a test answers
 * them by hand and in any order; the other requests go to a ScriptedServer, whose replies arrive
 * through the event loop and are waited for. The AccountSend fixture points the shared PubValue
 * state at that server and gives it tokens and job records before each test. State that outlives a
 * controller is set again or cleared by the tests themselves.
 */
#include "account/ProfileController.h"
#include "account/ProfileLocationFields.h"
#include "account/ReportController.h"
#include "localization/I18n.h"
#include "state/PubValue.h"

#include "support/ScriptedServer.h"
#include "support/TestDevice.h"
#include "support/Testing.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using Reply = ScriptedServer::Reply;

namespace {

// Requests held until the test answers them, in any order.
struct HeldRequests
{
    // Cancelling only sets the mark. The callbacks stay usable, so a test can play a reply that
    // arrives after its request was cancelled.
    struct Held
    {
        QString path;
        std::function<void(const QString &)> success;
        std::function<void(const QString &)> failure;
        bool cancelled = false;
    };
    // Held by pointer, so a reference from last() stays valid when a later request makes the
    // vector grow.
    std::vector<std::shared_ptr<Held>> held;

    // The function keeps a pointer to this object, so a test declares its HeldRequests before the
    // object that sends through it.
    ProfileLocationFields::Requester requester()
    {
        return [this](const QString &path, auto success, auto failure) {
            auto request = std::make_shared<Held>(Held{path, std::move(success), std::move(failure)});
            held.push_back(request);
            return [request] { request->cancelled = true; };
        };
    }
    // Needs at least one request; the tests call it right after a step that must have sent one.
    Held &last() { return *held.back(); }
    QStringList paths() const
    {
        QStringList paths;
        for (const auto &request : held)
            paths.append(request->path);
        return paths;
    }
};

// The pickers put a prompt row before these entries, so row 1 is the first province or city.
const QString Provinces = uR"([{"id": 1, "name": "تهران"}, {"id": 2, "name": "اصفهان"}])"_s;
const QString Cities = uR"([{"idCity": 11, "name": "ری"}])"_s;

// Gives an empty list for a missing one too, so a caller that must tell them apart tests
// has_value() first.
QList<int> ids(const std::optional<QList<LocationItem>> &items)
{
    QList<int> ids;
    for (const LocationItem &item : items.value_or(QList<LocationItem>{}))
        ids.append(item.id);
    return ids;
}

} // namespace

TEST(ProfileLocationFields, ReadsTheListsTheServiceWrites)
{
    struct Case
    {
        QString raw;
        bool provinces;
        std::optional<QList<int>> ids;
    };
    // In order: "data" goes before "items"; keys may be capitalised; idProvince counts for
    // provinces but not for cities; an id may be a text, while a fraction, a word and 0 are
    // dropped; a blank name and a null entry are dropped. A list with no usable entry is an empty
    // list, whereas a reply without a known list, or one that is not JSON, gives no value at all.
    const QList<Case> cases = {
        {uR"({"data": [{"id": 3, "name": "a"}], "items": [{"id": 4, "name": "b"}]})"_s, true, QList<int>{3}},
        {uR"({"items": [{"Id": 7, "Name": "X"}]})"_s, false, QList<int>{7}},
        {uR"([{"idProvince": 5, "name": "p"}])"_s, true, QList<int>{5}},
        {uR"([{"idProvince": 5, "name": "p"}])"_s, false, QList<int>{}},
        {uR"([{"id": "12", "name": "a"}, {"id": 12.9, "name": "b"}, {"id": "abc", "name": "c"}, {"id": 0, "name": "d"}])"_s,
         true, QList<int>{12}},
        {uR"([{"id": 1, "name": "  "}, null, {"cityId": 9, "name": "z"}])"_s, false, QList<int>{9}},
        {uR"({"list": []})"_s, true, std::nullopt},
        {u"not json"_s, true, std::nullopt},
    };
    for (const Case &c : cases) {
        const auto items = ProfileLocationFields::parseItems(c.raw, c.provinces);
        EXPECT_EQ(items.has_value(), c.ids.has_value()) << c.raw.toStdString();
        if (items && c.ids) {
            EXPECT_EQ(ids(items), *c.ids) << c.raw.toStdString();
        }
    }
}

TEST(ProfileLocationFields, DropsTheCitiesOfAProvinceTheUserLeft)
{
    HeldRequests requests;
    ProfileLocationFields fields(requests.requester());
    fields.load();
    ASSERT_EQ(requests.last().path, "/api/v1/provinces?idCountry=1");
    requests.last().success(Provinces);
    EXPECT_TRUE(fields.provinceEnabled());

    fields.chooseProvince(1);
    // Kept to answer it later, after the second choice has cancelled it.
    auto &first = requests.last();
    fields.chooseProvince(2);
    EXPECT_TRUE(first.cancelled);
    auto &second = requests.last();
    EXPECT_EQ(second.path, "/api/v1/cities?idProvince=2");
    // The late reply for province 1 must change nothing: the cities stay at the prompt row alone,
    // and the fields stay busy with the request for province 2.
    first.success(uR"([{"id": 99, "name": "old"}])"_s);
    EXPECT_EQ(fields.cities().size(), 1);
    EXPECT_TRUE(fields.busy());
    second.success(Cities);
    // The prompt and one city. A loaded list is not a choice, so the fields are complete only
    // after chooseCity().
    EXPECT_EQ(fields.cities().size(), 2);
    EXPECT_FALSE(fields.isComplete());
    fields.chooseCity(1);
    EXPECT_EQ(fields.cityId(), 11);
    EXPECT_TRUE(fields.isComplete());

    // The prompt row again: no request, not busy, not complete.
    const auto sent = requests.held.size();
    fields.chooseProvince(0);
    EXPECT_EQ(requests.held.size(), sent);
    EXPECT_FALSE(fields.busy());
    EXPECT_FALSE(fields.isComplete());
}

TEST(ProfileLocationFields, RetryReloadsOnlyWhatFailed)
{
    HeldRequests requests;
    ProfileLocationFields fields(requests.requester());
    fields.load();
    // The reply is well formed, but its one province has a blank name and is dropped. A list with
    // nothing to choose counts as an error.
    requests.last().success(uR"([{"id": 1, "name": " "}])"_s);
    EXPECT_TRUE(fields.errorShown());
    fields.retry();
    EXPECT_EQ(requests.last().path, "/api/v1/provinces?idCountry=1");
    requests.last().success(Provinces);
    fields.chooseProvince(1);
    // The cities fail while the chosen province stays, so the retry asks for the cities of
    // province 1 and not for the provinces again.
    requests.last().failure({});
    EXPECT_TRUE(fields.errorShown());
    EXPECT_EQ(fields.provinceId(), 1);
    fields.retry();
    EXPECT_FALSE(fields.errorShown());
    EXPECT_EQ(requests.last().path, "/api/v1/cities?idProvince=1");

    // Stopping is final: it cancels the open request, and neither load() nor retry() sends
    // another.
    fields.stop();
    EXPECT_TRUE(requests.last().cancelled);
    const auto sent = requests.held.size();
    fields.load();
    fields.retry();
    EXPECT_EQ(requests.held.size(), sent);
    EXPECT_FALSE(fields.isComplete());
}

namespace {

// The members are constructed before the constructor's body runs, so the device and the server are
// in place when the body stores values and asks for the address.
class AccountSend : public testing::Test
{
protected:
    AccountSend()
    {
        PubValue::baseURL = server.url();
        PubValue::updateSecureValues({{"accessToken", "a"},
                                      {"refresh_token", "r"},
                                      {"api_key", "k"},
                                      {"api_secret", "s"},
                                      {"userId", "u"},
                                      {"isComplateProfile", "false"}});
        // The record with id 0 is there to be left out of the job list. Row 1 of the form's list
        // is then the job with id 2.
        PubValue::jobRecords = QList<JobCategory>{{QJsonValue(0), u"none"_s}, {QJsonValue(2), u"کابینت"_s}};
    }
    // The job records are static and would otherwise reach the next test.
    ~AccountSend() override { PubValue::jobRecords.reset(); }

    // A profile form ready to save.
    void fill(ProfileController &profile, HeldRequests &requests)
    {
        // The requester must be set before begin(), which asks for the provinces at once. Each
        // reply below answers the request that the line before it sent, so the order cannot
        // change.
        profile.setRequester(requests.requester());
        profile.begin();
        requests.last().success(Provinces);
        profile.location()->chooseProvince(1);
        requests.last().success(Cities);
        profile.location()->chooseCity(1);
        // Three blanks, the shortest name that the form takes.
        profile.setName(u"   "_s);
        profile.setJobIndex(1);
    }

    TestDevice device;
    ScriptedServer server;
};

} // namespace

TEST_F(AccountSend, OnlyA2xxReplySavesTheProfile)
{
    struct Case
    {
        int status;
        bool saved;
    };
    // A redirect counts as a failure just as a server error does, and 204 shows that success is
    // not tied to 200.
    for (const Case c : {Case{500, false}, Case{302, false}, Case{204, true}}) {
        // The stored value outlives the controller, so each round starts from "false".
        PubValue::setSecureValue("isComplateProfile", "false");
        server.script("POST", "/api/v1/complate/", {Reply{c.status, "{}"}});
        server.script("GET", "/api/v1/info/", {Reply{200, R"({"name": "x", "job": 2, "isComplateProfile": true})"}});
        HeldRequests requests;
        ProfileController profile;
        QStringList messages;
        QObject::connect(&profile, &ProfileController::message, [&](const QString &text) { messages.append(text); });
        fill(profile, requests);
        // Three blanks are long enough; unusable job records are not offered.
        EXPECT_EQ(profile.jobItems().size(), 2);
        ASSERT_TRUE(profile.canSubmit());
        // Two characters are too few although three blanks are enough: the length is taken without
        // trimming.
        profile.setName(u"ab"_s);
        EXPECT_FALSE(profile.canSubmit());
        profile.setName(u"   "_s);
        profile.submit();
        // While a save is under way the form cannot be sent a second time.
        EXPECT_FALSE(profile.canSubmit());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 5000));
        EXPECT_EQ(PubValue::getSecureValue("isComplateProfile") == u"true"_s, c.saved) << c.status;
        EXPECT_EQ(messages.first(), I18n::t(c.saved ? u"projects.profile.saved"_s : u"projects.serverError"_s));
        // After a failure the form is still complete, so it can be sent again.
        if (!c.saved) {
            EXPECT_TRUE(profile.canSubmit());
        }
    }
    // The name goes out untrimmed. City 11 and job 2 are ids, not the row numbers that were
    // chosen.
    const auto sent = server.requestsTo("/api/v1/complate/").last();
    const QJsonObject body = QJsonDocument::fromJson(sent.body).object();
    EXPECT_EQ(body.value("Name").toString(), "   ");
    EXPECT_EQ(body.value("Family").toString(), "_");
    EXPECT_EQ(body.value("CityId").toInt(), 11);
    EXPECT_EQ(body.value("JobId").toInt(), 2);
    EXPECT_EQ(sent.header("X-Master"), "20");
}

TEST_F(AccountSend, TheReportCarriesItsProjectsRequestAsText)
{
    // The function is static, so it is cleared at the end of the test. It knows project 5 alone
    // and throws for every other.
    ReportController::setRequestText([](qint64 id) {
        if (id != 5)
            throw std::runtime_error("missing");
        return uR"({"Pieces": []})"_s;
    });
    server.script("POST", "/api/v1/request", {Reply{200, "{}"}});
    ReportController report;
    QStringList sent;
    QObject::connect(&report, &ReportController::sent, [&](const QString &text) { sent.append(text); });
    // Blanks and line breaks alone are no description.
    report.setDescription(u" \n "_s);
    EXPECT_FALSE(report.canSubmit());
    report.setDescription(u"  خطا در برش \n"_s);
    // Without a saved project a report cannot be sent, feedback can.
    EXPECT_EQ(report.projects().first().toMap().value("name").toString(), I18n::t(u"report.noProjects"_s));
    EXPECT_FALSE(report.canSubmit());
    report.setFeedbackMode(true);
    EXPECT_TRUE(report.canSubmit());
    report.setFeedbackMode(false);
    report.setProjects({{3, u"کمد"_s}, {5, u"آشپزخانه"_s}});
    EXPECT_EQ(report.projects().at(1).toMap().value("id").toLongLong(), 5);
    // Project 5 stands in row 1 although it was given last, so row 2 is project 3, for which the
    // function above throws. The report then shows an error and sends nothing.
    report.setProjectIndex(2);
    report.submit();
    EXPECT_EQ(report.error(), I18n::t(u"report.projectUnavailable"_s));
    EXPECT_TRUE(server.requests().isEmpty());
    // Choosing another project clears the error.
    report.setProjectIndex(1);
    EXPECT_TRUE(report.error().isEmpty());
    report.submit();
    EXPECT_EQ(report.submitLabel(), I18n::t(u"report.sending"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sent.isEmpty(); }, 5000));
    EXPECT_EQ(sent.first(), I18n::t(u"report.saved"_s));
    // The description arrives trimmed. The project's request is a JSON text inside a string, not a
    // nested object, so it has to be parsed a second time.
    const QJsonObject body = QJsonDocument::fromJson(server.requestsTo("/api/v1/request").first().body).object();
    EXPECT_EQ(body.value("Describtion").toString(), u"خطا در برش"_s);
    ASSERT_TRUE(body.value("Request").isString());
    EXPECT_TRUE(QJsonDocument::fromJson(body.value("Request").toString().toUtf8()).isObject());
    ReportController::setRequestText({});
}

TEST_F(AccountSend, LeavingASheetWhileSendingIsHarmless)
{
    // The delay leaves time to cancel before the reply. The wait of 500 ms below is longer, so a
    // reply that was not dropped would arrive while the controller still exists.
    server.script("POST", "/api/v1/request", {Reply{.status = 500, .delay = std::chrono::milliseconds(300)}});
    bool answered = false;
    {
        ReportController feedback;
        feedback.setFeedbackMode(true);
        QObject::connect(&feedback, &ReportController::sent, [&] { answered = true; });
        // A failed send would show as an error text, a successful one as sent(); either sets the
        // flag.
        QObject::connect(&feedback, &ReportController::changed, [&] {
            if (!feedback.error().isEmpty())
                answered = true;
        });
        feedback.setDescription(u"پیشنهاد"_s);
        feedback.submit();
        feedback.cancel();
        // The description is still filled in, yet a cancelled controller takes no further send.
        EXPECT_FALSE(feedback.canSubmit());
        QTest::qWait(500);
    }
    EXPECT_FALSE(answered);
}

TEST_F(AccountSend, ASaveOutlivesItsSheetButNotTheDatabase)
{
    // The abandoned round goes first: both rounds share one server, and the check that no info
    // request arrived belongs before the round that sends one.
    for (const bool abandoned : {true, false}) {
        PubValue::setSecureValue("isComplateProfile", "false");
        // The reply must come after the sheet is closed below, hence the delay.
        server.script("POST", "/api/v1/complate/", {Reply{.status = 200, .delay = std::chrono::milliseconds(200)}});
        server.script("GET", "/api/v1/info/", {Reply{200, R"({"name": "x", "job": 2, "isComplateProfile": true})"}});
        HeldRequests requests;
        ProfileController profile;
        QStringList messages;
        QObject::connect(&profile, &ProfileController::message, [&](const QString &text) { messages.append(text); });
        fill(profile, requests);
        profile.submit();
        // Closing the sheet stops the pickers only; a restore drops the save with them.
        if (abandoned)
            profile.abandon();
        else
            profile.end();
        // What is dropped shows nothing for a while; what outlives its sheet comes in its own time.
        if (abandoned) {
            // Longer than the reply's delay of 200 ms, so a save that was not dropped would have
            // shown itself by now.
            QTest::qWait(500);
        } else {
            // The message, the stored flag and the info request need not come at the same moment,
            // so the wait is for all three.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    return !messages.isEmpty() && PubValue::getSecureValue("isComplateProfile") == u"true"_s
                        && !server.requestsTo("/api/v1/info/").isEmpty();
                },
                10000));
        }
        EXPECT_EQ(messages.isEmpty(), abandoned);
        EXPECT_EQ(PubValue::getSecureValue("isComplateProfile") == u"true"_s, !abandoned);
        EXPECT_EQ(server.requestsTo("/api/v1/info/").isEmpty(), abandoned);
    }
}

TEST_F(AccountSend, NewTokensTheDeviceRefusesAreToldByWhatRefusedThem)
{
    // The sender's token refresh is answered, and the store cannot take the new tokens.
    const QByteArray refreshed = R"({"access_token": "x.y.z", "refresh_token": "r2", "refresh_expires_in": 9,
                                     "token_type": "Bearer"})";
    // Each 401 makes the sender refresh its tokens. The three refresh replies serve the profile,
    // the report and the provinces in turn.
    server.script("POST", "/api/v1/complate/", {Reply{401, "{}"}});
    server.script("POST", "/api/v1/request", {Reply{401, "{}"}});
    server.script("POST", "/auth/refresh/", {Reply{200, refreshed}, Reply{200, refreshed}, Reply{200, refreshed}});
    server.script("GET", "/api/v1/provinces?idCountry=1", {Reply{401, "{}"}});
    const QString cause = I18n::t(u"common.saveError.device"_s);

    HeldRequests requests;
    ProfileController profile;
    QStringList messages;
    QObject::connect(&profile, &ProfileController::message, [&](const QString &text) { messages.append(text); });
    fill(profile, requests);
    // Refused only now, when the form is filled, so the refused write belongs to the save.
    device.refuseStoreWrites();
    profile.submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 5000));
    // One message, and it names the device: neither the 401 nor a server error is what the user is
    // told.
    EXPECT_EQ(messages, QStringList{cause});

    ReportController report;
    report.setFeedbackMode(true);
    report.setDescription(u"پیشنهاد"_s);
    report.submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !report.error().isEmpty(); }, 5000));
    EXPECT_EQ(report.error(), cause);

    // The location lists, on their error line.
    ProfileLocationFields fields;
    // These fields were given no requester, so the request goes to the scripted server and gets
    // its 401.
    fields.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fields.errorShown(); }, 5000));
    EXPECT_EQ(fields.errorText(), cause);
    device.allowStoreWrites();
    // The old token is still in place; nothing of the refused "r2" was kept.
    EXPECT_EQ(PubValue::getSecureValue("refresh_token"), u"r");
}

TEST_F(AccountSend, AProfileSavedAtTheServiceButRefusedByTheDeviceSaysSo)
{
    // The service accepts the profile, so the failure that follows can come only from storing the
    // result on the device.
    server.script("POST", "/api/v1/complate/", {Reply{200, "{}"}});
    HeldRequests requests;
    ProfileController profile;
    QStringList messages;
    QObject::connect(&profile, &ProfileController::message, [&](const QString &text) { messages.append(text); });
    // Attached before submit(), so a signal sent at any time during the save is counted.
    QSignalSpy saved(&profile, &ProfileController::saved);
    fill(profile, requests);
    device.refuseStoreWrites();
    profile.submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 5000));
    // Told by what refused it: the settings file cannot be read back, an error of the device, not a full disk.
    EXPECT_EQ(messages, QStringList{I18n::t(u"common.saveError.device"_s)});
    // saved() is for a save that is complete on both sides; here the message is the only outcome.
    EXPECT_EQ(saved.size(), 0);
    EXPECT_TRUE(profile.canSubmit()) << "it can be sent again";
    device.allowStoreWrites();
    // The flag still has the value that the fixture gave it, so the profile does not pass for
    // complete on this device.
    EXPECT_EQ(PubValue::getSecureValue("isComplateProfile"), u"false"_s);
}
