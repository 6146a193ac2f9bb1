/*
 * Checks how the app decides at startup, after sign-in and at logout whether a user must sign in.
 * Two stores carry that decision: the secure values, which hold the tokens and the flag, and a
 * small JSON marker in the installation's own folder. The tests fill the secure values, shape the
 * marker, call the lifecycle and then read both back. Every call goes to a newly built lifecycle
 * object, so results have to travel through these stores. Clearing changes the secure values, so
 * they are filled again before the next scenario that needs a signed-in user.
 */
#include "service/AuthenticationLifecycle.h"
#include "state/PubValue.h"

#include "core/AtomicFile.h"

#include "support/TestDevice.h"
#include "support/Testing.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

const SecureStore::Changes SignedIn = {
    {"accessToken", "a"},
    {"refresh_token", "r"},
    {"api_key", "k"},
    {"api_secret", "s"},
    {"userId", "7"},
    {"UserPhone", "0912"},
    {"fullName", "علی"},
    {"onceRun", "True"},
    {"VerifyLogin", "True"},
    {"guide.completed.v1", "true"},
    {"newProjectShowEdgeBandColumn", "true"},
};

class Lifecycle : public testing::Test
{
protected:
    // Members are built before a constructor's body runs, so the device already exists when the
    // values are stored.
    Lifecycle() { PubValue::updateSecureValues(SignedIn); }

    QString markerPath() const { return device.platform().storageFolder() + "/auth-installation/state.json"; }
    // A file that cannot be opened and content that is no JSON object both come back as an empty
    // object, so a comparison with an expected marker fails plainly.
    QJsonObject marker() const
    {
        QFile file(markerPath());
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    }
    // The folder is made first because QFile does not create missing directories. A failed
    // ASSERT_TRUE leaves just this helper, and the calling test goes on.
    void writeMarker(const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(markerPath()).path());
        QFile file(markerPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // The session keys must hold no value, while the flag must be present and read "False"; a
    // removed flag does not count as cleared.
    static bool sessionCleared()
    {
        for (const QString &key : AuthenticationLifecycle::SESSION_KEYS())
            if (PubValue::getSecureValue(key))
                return false;
        return PubValue::getSecureValue("VerifyLogin") == u"False";
    }

    TestDevice device;
};

} // namespace

TEST_F(Lifecycle, AStartWithoutAValidMarkerClearsTheSession)
{
    // Left open on purpose: this prefix is 48 bytes, and the closing quote and brace add 2. With
    // 4046 x's the marker is exactly 4096 bytes and accepted; with 4047 it is 4097 bytes and
    // refused, though still valid JSON.
    const QByteArray padded = R"({"policyVersion":1,"loginRequired":false,"pad":")";
    const struct
    {
        std::optional<QByteArray> marker;
        bool signInRequired;
    } cases[] = {
        {std::nullopt, true}, // a new installation that inherits an old store
        {R"({"policyVersion":1,"loginRequired":false})", false},
        {R"({"loginRequired":false,"policyVersion":1,"other":[1]})", false},
        {R"({"policyVersion":1,"loginRequired":true})", true},
        {R"({"policyVersion":2,"loginRequired":false})", true},
        {R"({"policyVersion":1.5,"loginRequired":false})", true},
        {R"({"policyVersion":"1","loginRequired":false})", true},
        {R"({"policyVersion":1,"loginRequired":"false"})", true},
        {R"([1])", true},
        {"not json", true},
        {padded + QByteArray(4096 - padded.size() - 2, 'x') + "\"}", false},
        {padded + QByteArray(4097 - padded.size() - 2, 'x') + "\"}", true},
    };
    for (const auto &[bytes, signInRequired] : cases) {
        // Cutting at 60 bytes keeps the padded markers readable, but both then show the same text.
        SCOPED_TRACE(bytes.value_or("no marker").left(60).toStdString());
        PubValue::updateSecureValues(SignedIn);
        // Without this, the case that has no marker would read the one left by the case before it.
        QFile::remove(markerPath());
        if (bytes)
            writeMarker(*bytes);

        EXPECT_EQ(AuthenticationLifecycle().prepareStartup(), signInRequired);
        EXPECT_EQ(sessionCleared(), signInRequired);
        if (signInRequired) {
            // A refused marker is replaced as a whole, so fields such as a policyVersion of 1.5
            // must not survive.
            EXPECT_EQ(marker(), QJsonObject({{"policyVersion", 1}, {"loginRequired", true}}));
        }
        // Neither the guide nor the preferences belong to the session.
        EXPECT_EQ(PubValue::getSecureValue("guide.completed.v1"), u"true");
        EXPECT_EQ(PubValue::getSecureValue("newProjectShowEdgeBandColumn"), u"true");
    }
}

TEST_F(Lifecycle, ACompletedSignInNeedsTheFlagAndBothTokens)
{
    const struct
    {
        // Laid over a full sign-in, so a case changes one value and the rest stays valid. "TRUE"
        // shows that the flag's letter case is ignored, and an empty refresh_token counts as
        // missing.
        SecureStore::Changes store;
        bool completed;
    } cases[] = {
        {{{"VerifyLogin", "TRUE"}}, true},        {{{"VerifyLogin", "False"}}, false},
        {{{"VerifyLogin", std::nullopt}}, false}, {{{"refresh_token", ""}}, false},
        {{{"accessToken", std::nullopt}}, false},
    };
    for (const auto &[store, completed] : cases) {
        PubValue::updateSecureValues(SignedIn);
        PubValue::updateSecureValues(store);
        writeMarker(R"({"policyVersion":1,"loginRequired":true})");

        EXPECT_EQ(AuthenticationLifecycle().loginCompleted(), completed) << store.firstKey();
        // The marker starts with loginRequired true, and a refused sign-in must leave it so.
        EXPECT_EQ(marker().value("loginRequired"), !completed);
    }

    // Once recorded, the next start goes straight on; after a logout it asks for sign-in again.
    PubValue::updateSecureValues(SignedIn);
    ASSERT_TRUE(AuthenticationLifecycle().loginCompleted());
    device.restart();
    EXPECT_FALSE(AuthenticationLifecycle().prepareStartup());
    EXPECT_EQ(PubValue::getSecureValue("accessToken"), u"a");

    AuthenticationLifecycle().logout();
    EXPECT_TRUE(sessionCleared());
    PubValue::updateSecureValues(SignedIn);
    // The tokens and the flag are back in place here, so the demand for sign-in can come only from
    // the marker that logout wrote.
    EXPECT_TRUE(AuthenticationLifecycle().prepareStartup());
    EXPECT_TRUE(sessionCleared());
}

TEST_F(Lifecycle, AMarkerThatCannotBeWrittenLeavesTheDecisionToTheNextStart)
{
    // A folder where the marker's folder should be.
    QFile(device.platform().storageFolder() + "/auth-installation").open(QIODevice::WriteOnly);
    // An ordinary file holds the folder's name, so no marker can be found or created; the session
    // is cleared all the same.
    EXPECT_TRUE(AuthenticationLifecycle().prepareStartup());
    EXPECT_TRUE(sessionCleared());
    PubValue::updateSecureValues(SignedIn);
    // The flag and both tokens are present, yet the sign-in is not reported as completed because
    // it could not be recorded.
    EXPECT_FALSE(AuthenticationLifecycle().loginCompleted());
    EXPECT_TRUE(AuthenticationLifecycle().prepareStartup());
}

TEST_F(Lifecycle, TheMarkerIsWrittenThroughItsPendingCopy)
{
    // A copy that an interrupted write left does no harm: the next write replaces it, and none stays.
    const QString folder = QFileInfo(markerPath()).path();
    AtomicFile::write(folder + "/state.pending", "{\"policyVersion\":1,\"loginRequired\":fal");
    EXPECT_TRUE(AuthenticationLifecycle().prepareStartup());
    EXPECT_EQ(marker(), (QJsonObject{{"policyVersion", 1}, {"loginRequired", true}}));
    // A leftover pending copy would appear as a second entry.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{u"state.json"_s});

    // The write goes by that name: where it cannot be made, the marker stays as it was.
    QDir().mkpath(folder + "/state.pending");
    PubValue::updateSecureValues(SignedIn);
    EXPECT_FALSE(AuthenticationLifecycle().loginCompleted());
    EXPECT_EQ(marker(), (QJsonObject{{"policyVersion", 1}, {"loginRequired", true}}));
}

namespace {

// Kept outside the test because a Qt message handler is a plain function pointer and cannot
// capture local state.
QStringList logged;

void keepLine(QtMsgType, const QMessageLogContext &, const QString &line)
{
    logged.append(line);
}

} // namespace

// The marker's folder belongs to this installation, and failures are logged by their error number alone.
TEST(AuthenticationLifecycle, TheMarkersFolderIsKeptOutOfBackupsAndFailuresLogTheirNumber)
{
    TestDevice device(u"android-web"_s);
    PubValue::updateSecureValues(SignedIn);
    EXPECT_TRUE(AuthenticationLifecycle().prepareStartup());
    const QString folder = device.platform().storageFolder() + "/auth-installation";
    EXPECT_EQ(device.phone().excludedFromBackup, QStringList{folder});

    // The store refuses every write: each key is tried on its own, and each failure says its number.
    PubValue::updateSecureValues(SignedIn);
    QDir(folder).removeRecursively();
    // The directory has to be gone before a file can take its name; the marker write in logout
    // then fails too.
    AtomicFile::write(folder, "a file where the folder should be");
    device.refuseStoreWrites();
    logged.clear();
    // The handler applies to the whole process, so it is swapped in around logout alone and put
    // back before any expectation can fail.
    const QtMessageHandler previous = qInstallMessageHandler(keepLine);
    AuthenticationLifecycle().logout();
    qInstallMessageHandler(previous);
    device.allowStoreWrites();
    // The number must end the line and cannot be 0: "install marker unavailable: 5" after the
    // prefix passes and yields "install marker unavailable", while added text after the 5 fails.
    const QRegularExpression numbered(u"^\\[AuthenticationLifecycle\\] (.+): [1-9]\\d*$"_s);
    QStringList kinds;
    for (const QString &line : std::as_const(logged)) {
        const QRegularExpressionMatch match = numbered.match(line);
        EXPECT_TRUE(match.hasMatch()) << line.toStdString();
        kinds << match.captured(1);
    }
    // The order matters: the flag comes first, then one line per session key, then the marker.
    // With three keys that would be five lines, which shows that a failure does not stop the later
    // steps.
    QStringList expected{u"sign-in flag unavailable"_s};
    for (qsizetype key = 0; key < AuthenticationLifecycle::SESSION_KEYS().size(); ++key)
        expected << u"session cleanup unavailable"_s;
    expected << u"install marker unavailable"_s;
    EXPECT_EQ(kinds, expected);
}

TEST(AuthenticationLifecycle, AnAccountOfAsterisksIsSignedOut)
{
    // Both name and job must be exactly "*", so a trailing space, a missing job or an array does
    // not match. Where both spellings of the name exist, "FullName" decides: "Ali" wins over "*".
    const std::pair<QByteArray, bool> cases[] = {
        {R"({"FullName": "*", "Job": "*"})", true},
        {R"({"fullName": "*", "job": "*"})", true},
        {R"({"FullName": "*", "Job": "carpenter"})", false},
        {R"({"FullName": "Ali", "fullName": "*", "job": "*"})", false},
        {R"({"FullName": "* ", "Job": "*"})", false},
        {R"({"FullName": "*"})", false},
        {R"({"FullName": ["*"], "Job": "*"})", false},
    };
    for (const auto &[info, signedOut] : cases)
        EXPECT_EQ(AuthenticationLifecycle::profileRequiresLogin(QJsonDocument::fromJson(info).object()), signedOut)
            << info.toStdString();
    EXPECT_FALSE(AuthenticationLifecycle::profileRequiresLogin(std::nullopt));
}
