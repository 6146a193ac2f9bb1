/*
 * Exercises SmartInput without a screen: a photo or a recording goes in, a signed JSON request
 * goes to a scripted local server, and the items of the reply become rows of Order_details or a
 * toast that tells why not. Most tests use a fixture with a simulated Android device and a project
 * of two pieces, while the desktop tests build their own device, database and server. Signals are
 * collected in lists and counters, which the tests compare after waiting for the event loop. The
 * project id, the service address and the database instance are global, so they are set before an
 * upload, and the project state and database instance are reset after each test.
 */
#include "editor/SmartInput.h"

#include "../data/Database.h"
#include "TwoPieceProject.h"
#include "core/AtomicFile.h"
#include "editor/PieceModel.h"
#include "editor/SmartPhoto.h"
#include "localization/I18n.h"
#include "support/ScriptedServer.h"
#include "support/TestDevice.h"
#include "support/Testing.h"

#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;
using Reply = ScriptedServer::Reply;

namespace {

const QString &Token = ScriptedServer::Token;
const QByteArray &Refreshed = ScriptedServer::Refreshed;
const QString Image = SmartInput::ImagePath;
const QString Voice = SmartInput::VoicePath;
// Three items can be used and two cannot: one has a width of 0, the other has no height. The item
// of width 72 is the third usable one, and the last test relies on two pieces coming before it.
const QByteArray ThreeAndTwoInvalid = R"({"success": true, "items": [
    {"width": 60, "height": 45, "count": 2, "label": "درب"}, {"width": 80, "height": 30, "count": 1},
    {"width": 0, "height": 40, "count": 2}, {"width": 72, "height": 56, "count": 4}, {"width": 60, "count": 1}]})";

// Whole lists of toasts are compared in many tests, so a message too many fails them as surely as
// a wrong one.
class SmartUpload : public testing::Test
{
protected:
    SmartUpload()
    {
        server.signIn(u"a1"_s, {{u"userId"_s, u"u-17"_s}});
        openTwoPieceProject(file.path(), u"کمد"_s);
        // The project has to be open before the model reads its pieces, and the model must be
        // filled before SmartInput is given it.
        pieces.open();
        smart = std::make_unique<SmartInput>();
        smart->setPieces(&pieces);
        QObject::connect(smart.get(), &SmartInput::toast, [this](const QString &text, double seconds) {
            toasts << text;
            lastHold = seconds;
        });
        // Kept apart from toasts, so that the processing message does not end waitForToast()
        // before the result is there.
        QObject::connect(smart.get(), &SmartInput::persistentToast, [this](const QString &text) { staying << text; });
        QObject::connect(smart.get(), &SmartInput::verificationNeeded, [this] { ++verifications; });
        QObject::connect(smart.get(), &SmartInput::pictureChosen, [this] { ++sheetClosings; });
    }

    ~SmartUpload() override
    {
        // The toast lists are declared after smart and would be destroyed before it, while its
        // connections still write to them. Ending smart here, with the database still open, avoids
        // both.
        smart.reset();
        PubValue::resetProjectState();
        DbTransaction::setInstance(nullptr);
    }

    SimulatedPlatform &phone() { return device.phone(); }
    QStringList rows()
    {
        // Columns are joined by a bar, so an empty label leaves two bars side by side, as in
        // "80|30|1||1". The order by id is the order of insertion, which lets mid(2) skip the
        // project's own two pieces.
        return file.rows(u"SELECT width, height, count, label, productId FROM Order_details ORDER BY id"_s);
    }
    bool waitForToast(qsizetype count = 1)
    {
        // The count is the total since toasts was last cleared, not the number of new ones: a
        // second wait without clearing must ask for 2. It returns at once when enough are there
        // already.
        return QTest::qWaitFor([&] { return toasts.size() >= count; }, 10000);
    }
    QJsonObject sentBody(const QString &path, int at = 0)
    {
        // When no such request has arrived, value() gives an empty one and the result is an empty
        // object, so the checks on it fail instead of crashing.
        return QJsonDocument::fromJson(server.requestsTo(path).value(at).body).object();
    }

    // Declared first, so the simulated device is built before the database, the server and the
    // model, and outlives them.
    TestDevice device{u"android-bazaar"_s};
    Database file;
    ScriptedServer server;
    PieceModel pieces;
    std::unique_ptr<SmartInput> smart;
    QStringList toasts, staying;
    double lastHold = 0;
    int verifications = 0;
    int sheetClosings = 0;
};

QImage page(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    picture.fill(Qt::white);
    return picture;
}

} // namespace

TEST_F(SmartUpload, ACameraPhotoIsSentSignedAndItsPiecesBecomeRows)
{
    // An undecided permission makes takePhoto() ask first; the count of one request below shows
    // that it did.
    phone().cameraDevice.status = MediaPermission::Undecided;
    server.script("POST", Image, {{.body = ThreeAndTwoInvalid}});
    smart->takePhoto();
    ASSERT_TRUE(waitForToast());
    EXPECT_EQ(phone().cameraDevice.permissionRequests, 1);
    EXPECT_EQ(sheetClosings, 1);
    EXPECT_EQ(staying, QStringList{I18n::t(u"newProject.image.processing"_s)});

    ASSERT_EQ(server.requestsTo(Image).size(), 1);
    const ScriptedServer::Request sent = server.requestsTo(Image)[0];
    EXPECT_FALSE(sent.header("X-Signature").isEmpty());
    EXPECT_EQ(sent.header("X-Master"), "20");
    const QJsonObject body = sentBody(Image);
    EXPECT_EQ(body.value(u"format"_s), u"jpeg"_s);
    EXPECT_EQ(body.value(u"language"_s), u"fa"_s);
    EXPECT_EQ(body.value(u"unit"_s).toString(), pieces.unit());
    EXPECT_EQ(body.value(u"input_kind"_s), u"parts_list"_s);
    EXPECT_EQ(body.value(u"project_id"_s).toInteger(), PubValue::PROJECT_ID);
    // The picture is decoded again from the sent text, so the check covers both the JPEG and its
    // base64 form.
    const QImage jpeg = QImage::fromData(QByteArray::fromBase64(body.value(u"image_base64"_s).toString().toLatin1()));
    EXPECT_EQ(jpeg.size(), QSize(1600, 1200)) << "the camera's picture keeps its size";

    // Three of five added, after the two pieces that were there, with the last piece's material.
    EXPECT_EQ(rows().mid(2), (QStringList{u"60|45|2|درب|1"_s, u"80|30|1||1"_s, u"72|56|4||1"_s}));
    EXPECT_EQ(pieces.rows()->rowCount(), 5) << "the grid is read again";
    EXPECT_EQ(
        toasts.last(),
        I18n::format(u"newProject.image.rowsAddedWithInvalid"_s, {{u"added"_s, u"سه"_s}, {u"invalid"_s, u"دو"_s}}));
    // Seconds. This message also tells of skipped items and stays for 3, while the signing faults
    // and the recording start tested below stay for 2.
    EXPECT_EQ(lastHold, 3);
    EXPECT_FALSE(smart->imageProcessing());
}

TEST_F(SmartUpload, ARefusedRefreshWaitsForTheCodeAndThenSendsTheSameBodyAgain)
{
    // Replies are used in order. The first upload gets 401 and its refresh 401, so the code is
    // asked for. After verified() the second upload gets 401, this time the refresh brings new
    // tokens, and the third upload succeeds.
    server.script("POST", Image, {{.status = 401}, {.status = 401}, {.body = R"({"success": true, "items": [
                                                       {"width": 50, "height": 50, "count": 1}]})"}});
    server.script("POST", u"/auth/refresh"_s, {{.status = 401}, {.body = Refreshed}});
    smart->uploadImage(SmartPhoto::encode(page({400, 300})));
    ASSERT_TRUE(QTest::qWaitFor([&] { return verifications == 1; }, 10000));
    // Waiting for the code still counts as uploading, and that is what keeps pickPhoto() from
    // opening the library.
    EXPECT_TRUE(smart->uploading());
    smart->pickPhoto();
    EXPECT_EQ(phone().library.browses, 0) << "no second upload while one waits";

    smart->verified();
    ASSERT_TRUE(waitForToast());
    EXPECT_EQ(toasts, QStringList{I18n::format(u"newProject.image.rowsAdded"_s, {{u"count"_s, u"یک"_s}})});
    const QList<ScriptedServer::Request> sent = server.requestsTo(Image);
    ASSERT_EQ(sent.size(), 3);
    // The body stays the same byte for byte, but each sending needs its own signature, so a repeat
    // cannot reuse the old headers.
    EXPECT_EQ(sent[2].body, sent[0].body);
    EXPECT_EQ(sent[1].body, sent[0].body) << "the code proved the user: the same body again";
    EXPECT_NE(sent[2].header("X-Signature"), sent[1].header("X-Signature"));
    EXPECT_EQ(sent[2].header("Authorization"), "Bearer " + Token.toUtf8()) << "signed anew after the refresh";
    EXPECT_EQ(rows().size(), 3);
    EXPECT_FALSE(smart->uploading());
}

TEST_F(SmartUpload, FailuresOfTheServiceEndTheUploadWithTheirMessage)
{
    struct Case
    {
        QString path;
        QList<Reply> replies;
        QList<Reply> refresh;
        QString key;
        // The new tokens of the refresh cannot be stored.
        bool storeRefuses = false;
    };
    // Status 200 alone is no success: an HTML page and JSON cut off halfway both end as a
    // processing error. An empty list of items and a list without a single usable item have
    // different messages, and for voice a null list counts as empty.
    const QList<Case> cases{
        {Image,
         {{.status = 422, .body = R"({"success": false, "error": "image_too_large"})"}},
         {},
         u"newProject.image.fileTooLarge"_s},
        {Image, {{.status = 200, .body = "<html>502</html>"}}, {}, u"newProject.image.processingError"_s},
        {Image, {{.status = 200, .body = "{\"success\": tru"}}, {}, u"newProject.image.processingError"_s},
        {Image, {{.status = 401}}, {{.status = 500}}, u"newProject.authError"_s},
        {Image, {{.status = 401}}, {{.body = Refreshed}}, u"common.saveError.device"_s, true},
        {Image, {{.body = R"({"success": true, "items": []})"}}, {}, u"newProject.image.noItems"_s},
        {Image,
         {{.body = R"({"success": true, "items": [{"width": 0, "height": 1, "count": 1}]})"}},
         {},
         u"newProject.image.noValidItems"_s},
        {Voice,
         {{.body = R"({"success": false, "error": "transcription_failed"})"}},
         {},
         u"newProject.voice.transcriptionFailed"_s},
        {Voice, {{.body = R"({"success": true, "text": "", "items": null})"}}, {}, u"newProject.voice.noItems"_s},
        {Voice, {{.status = 500, .body = "oops"}}, {}, u"newProject.voice.processingError"_s},
    };
    for (const Case &c : cases) {
        server.script("POST", c.path, c.replies);
        server.script("POST", u"/auth/refresh"_s, c.refresh);
        // Cleared for each case, so the comparison below also proves that exactly one message
        // came.
        toasts.clear();
        if (c.path == Image)
            smart->uploadImage(SmartPhoto::encode(page({40, 30})));
        else
            smart->uploadVoice(QByteArray(100, 'w'));
        // Writes are refused only once the upload has begun. The replies are handled during the
        // wait below, so the refusal meets the storing of the refreshed tokens.
        if (c.storeRefuses)
            device.refuseStoreWrites();
        ASSERT_TRUE(waitForToast()) << c.key;
        if (c.storeRefuses)
            device.allowStoreWrites();
        EXPECT_EQ(toasts, QStringList{I18n::t(c.key)}) << c.key;
        EXPECT_FALSE(smart->uploading()) << c.key;
    }
    // None of the cases above may have added a row to the two pieces.
    EXPECT_EQ(rows().size(), 2);

    // Nobody answers; then the connection's security fails: a TLS handshake with a server that speaks plain HTTP.
    const QString plain = server.url();
    const struct
    {
        QString url;
        QString image, voice;
    } transports[] = {
        {u"http://127.0.0.1:1"_s, u"newProject.image.connectionError"_s, u"newProject.voice.connectionError"_s},
        {QString(plain).replace(u"http:"_s, u"https:"_s), u"newProject.image.securityError"_s,
         u"newProject.voice.securityError"_s},
    };
    for (const auto &t : transports) {
        // Changed while SmartInput is already running, so the address has to be taken anew for an
        // upload and not kept from construction.
        PubValue::baseURL = t.url;
        toasts.clear();
        smart->uploadImage(SmartPhoto::encode(page({40, 30})));
        ASSERT_TRUE(waitForToast()) << t.url;
        EXPECT_FALSE(smart->imageProcessing()) << t.url;
        smart->uploadVoice(QByteArray(100, 'w'));
        // The photo's message is still in the list, so the voice message is the second.
        ASSERT_TRUE(waitForToast(2)) << t.url;
        EXPECT_EQ(toasts, (QStringList{I18n::t(t.image), I18n::t(t.voice)})) << t.url;
    }
}

// A 401 that names a wrong clock or a refused key or signature is mended by no fresh token: the upload ends with
// the message of its code after one request, and the stored tokens stay.
TEST_F(SmartUpload, ASigningFaultEndsTheUploadWithItsMessageAndMakesNoRefreshLoop)
{
    const QString time = I18n::t(u"newProject.deviceTimeError"_s);
    // A clock fault has a message of its own. The other codes share one text with the code added
    // in brackets, so invalid_api_key ends in "(invalid_api_key)".
    const auto signature
        = [](const QString &code) { return I18n::t(u"newProject.authError"_s) + u" ("_s + code + u')'; };
    const struct
    {
        QString path, code, told;
    } cases[] = {
        {Image, u"timestamp_out_of_window"_s, time},
        {Voice, u"timestamp_invalid"_s, time},
        {Image, u"invalid_signature"_s, signature(u"invalid_signature"_s)},
        {Voice, u"invalid_api_key"_s, signature(u"invalid_api_key"_s)},
        {Image, u"replay_detected"_s, signature(u"replay_detected"_s)},
    };
    // This refresh would succeed if it were asked for, so a wrong attempt shows up in the request
    // count and in changed tokens.
    server.script("POST", u"/auth/refresh"_s, {{.body = Refreshed}});
    const QStringList tokenKeys{u"accessToken"_s, u"refresh_token"_s, u"userId"_s};
    const auto tokens = [&] {
        QStringList values;
        // A key without a value is listed as "absent", so a token that gets deleted differs from
        // one that is still there.
        for (const QString &key : tokenKeys)
            values << PubValue::getSecureValue(key).value_or(u"absent"_s);
        return values;
    };
    const QStringList before = tokens();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        server.script("POST", c.path,
                      {{.status = 401, .body = R"({"success": false, "error": ")" + c.code.toUtf8() + "\"}"}});
        // The server's list runs on through all cases, so only the difference counts. Before the
        // last case two photos have been sent, and one more makes 3 - 2 = 1.
        const qsizetype sent = server.requestsTo(c.path).size();
        toasts.clear();
        if (c.path == Image)
            smart->uploadImage(SmartPhoto::encode(page({40, 30})));
        else
            smart->uploadVoice(QByteArray(100, 'w'));
        ASSERT_TRUE(waitForToast()) << server.requestsTo(u"/auth/refresh"_s).size() << " refreshes so far";
        EXPECT_EQ(toasts, QStringList{c.told});
        EXPECT_EQ(lastHold, 2);
        EXPECT_FALSE(smart->uploading());
        EXPECT_EQ(server.requestsTo(c.path).size() - sent, 1);
        EXPECT_EQ(server.requestsTo(u"/auth/refresh"_s).size(), 0);
        // A signing fault must not ask the user for a code either, since that would not mend it.
        EXPECT_EQ(verifications, 0);
        EXPECT_EQ(tokens(), before);
    }
    EXPECT_EQ(rows().size(), 2);
}

TEST_F(SmartUpload, RecognisedPiecesTakeTheMaterialOfTheLastPieceNotOfTheStock)
{
    const qint64 project = PubValue::PROJECT_ID;
    // isSheet = 0 leaves out the project's stock, so this is the material of the newest real
    // piece.
    const qint64 last = file.value(u"SELECT productId FROM Order_details WHERE orderId = %1 AND isSheet = 0 "
                                   u"ORDER BY id DESC LIMIT 1"_s.arg(project))
                            .toLongLong();
    // The stock sheet must have a different material, or the right and the wrong choice would look
    // the same. It is inserted last and so gets the highest id: a lookup that ignored isSheet
    // would pick it.
    const qint64 other = file.value(u"SELECT max(id) FROM Products WHERE id <> %1"_s.arg(last)).toLongLong();
    ASSERT_GT(other, 0);
    // The project's own sheet, added after its pieces, of another material.
    QSqlQuery(DbTransaction::getInstance().connection())
        .exec(u"INSERT INTO Order_details (count, width, height, label, isEnable, isSheet, orderId, productId) "
              u"VALUES (1, 366, 183, '', 1, 1, %1, %2)"_s.arg(project)
                  .arg(other));
    // The items are handed over directly, without recording or upload, because only the choice of
    // material matters here.
    smart->addItems(SmartReply::Source::Voice,
                    QJsonDocument::fromJson(R"([{"width": 5, "height": 6, "count": 1}])").array());
    // The newest row is now the recognised piece, no longer the stock sheet.
    EXPECT_EQ(
        file.value(u"SELECT productId FROM Order_details WHERE orderId = %1 ORDER BY id DESC LIMIT 1"_s.arg(project))
            .toLongLong(),
        last);
}

TEST_F(SmartUpload, ASpokenListIsRecordedUploadedAndAdded)
{
    phone().microphoneStatus = MediaPermission::Undecided;
    phone().mic.rate = 44100;
    // 44100 samples at a rate of 44100 make exactly one second, on which the size of the file
    // below is based.
    phone().mic.script = QList<float>(44100, 0.1f);
    server.script("POST", Voice, {{.body = R"({"success": true, "text": "شصت در چهل، دو تا",
                                               "items": [{"width": 600, "height": 400, "count": 2}]})"}});
    // The same call serves both taps on the card: true means that the sheet should open, false
    // that a running recording was stopped.
    ASSERT_TRUE(smart->voiceTriggered()) << "the voice sheet opens";
    smart->startRecording();
    ASSERT_TRUE(QTest::qWaitFor([&] { return smart->recorder()->isRecording(); }, 5000));
    ASSERT_TRUE(waitForToast());
    EXPECT_EQ(toasts.last(), I18n::t(u"newProject.voice.recordingStarted"_s));
    EXPECT_EQ(lastHold, 2);
    QTest::qWait(20);
    EXPECT_FALSE(smart->voiceTriggered()) << "the card stops the recording";
    ASSERT_TRUE(waitForToast(2));

    EXPECT_EQ(staying, QStringList{I18n::t(u"newProject.voice.processing"_s)});
    const QJsonObject body = sentBody(Voice);
    // QJsonObject returns its keys sorted, so the expected list is alphabetical. Unlike the
    // photo's body, this one has no input_kind.
    EXPECT_EQ(body.keys(), (QStringList{u"audio_base64"_s, u"format"_s, u"language"_s, u"project_id"_s, u"unit"_s}));
    const QByteArray wav = QByteArray::fromBase64(body.value(u"audio_base64"_s).toString().toLatin1());
    // A header of 44 bytes, then 16000 samples of 2 bytes each: 44 + 32000 = 32044.
    EXPECT_EQ(wav.size(), 44 + 32000) << "one second, resampled to 16000 Hz";
    // What is sent is the same, byte for byte, as the recording kept in the cache folder.
    EXPECT_EQ(wav, AtomicFile::read(device.platform().cacheFolder() + u"/tavrin_voice.wav"_s));
    EXPECT_EQ(rows().last(), u"600|400|2||1"_s);
    EXPECT_EQ(toasts.last(), I18n::format(u"newProject.voice.rowsAdded"_s, {{u"count"_s, u"یک"_s}}));
}

TEST_F(SmartUpload, OversizedInputIsRefusedBeforeAnythingIsSent)
{
    smart->uploadVoice(QByteArray(6400044, 'w'));
    // One byte above the limit is already refused.
    smart->uploadImage(QByteArray(SmartPhoto::MaxBytes + 1, 'j'));
    // Both refusals come during the calls themselves, so no wait is needed before comparing.
    EXPECT_EQ(toasts,
              (QStringList{I18n::t(u"newProject.voice.fileTooLarge"_s), I18n::t(u"newProject.image.fileTooLarge"_s)}));
    // Gives a request sent by mistake the time to arrive; without the wait an empty list would
    // prove little.
    QTest::qWait(50);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_FALSE(smart->imageProcessing());
}

TEST_F(SmartUpload, LibraryPicturesAreCheckedCopiedAndTheCopyRemoved)
{
    const QString folder = device.platform().documentsFolder();
    const QString heic = folder + u"/IMG_1.HEIC"_s;
    // Both bad files hold the same text, yet their messages differ: the name ending in .HEIC is
    // refused as a format, while the .jpg passes that check and fails on reading.
    AtomicFile::write(heic, "not a picture");
    phone().library.pick = {LibraryPick::Outcome::Picked, heic, {}};
    smart->pickPhoto();
    ASSERT_TRUE(waitForToast());
    EXPECT_EQ(toasts, QStringList{I18n::t(u"newProject.image.unsupportedFormat"_s)});
    EXPECT_EQ(sheetClosings, 0) << "the photo sheet stays open";

    const QString broken = folder + u"/broken.jpg"_s;
    AtomicFile::write(broken, "not a picture");
    phone().library.pick.path = broken;
    smart->pickPhoto();
    ASSERT_TRUE(waitForToast(2));
    EXPECT_EQ(toasts.last(), I18n::t(u"newProject.image.galleryReadError"_s));

    const QString big = folder + u"/big.png"_s;
    page({4000, 3000}).save(big);
    phone().library.pick.path = big;
    phone().library.status = MediaPermission::Undecided;
    server.script("POST", Image, {{.body = R"({"success": true, "items": [{"width": 9, "height": 9, "count": 1}]})"}});
    smart->pickPhoto();
    ASSERT_TRUE(waitForToast(3));
    EXPECT_EQ(phone().library.authorisationRequests, 1);
    const QJsonObject body = sentBody(Image);
    const QImage sent = QImage::fromData(QByteArray::fromBase64(body.value(u"image_base64"_s).toString().toLatin1()));
    // The picture of 4000 by 3000 is reduced by the factor 0.45, which keeps its proportions: 4000
    // becomes 1800 and 3000 becomes 1350.
    EXPECT_EQ(sent.size(), QSize(1800, 1350));
    EXPECT_FALSE(QFile::exists(device.platform().storageFolder() + u"/Tavrin/image-input/gallery_source"_s));

    // A copy that the application's storage refuses is told by what refused it: a file stands where its folder goes.
    const QString copies = device.platform().storageFolder() + u"/Tavrin/image-input"_s;
    // rmdir() removes only an empty folder, so this step also depends on the earlier copy being
    // gone. The file written next takes the folder's name, and the folder cannot be made again.
    QDir().rmdir(copies);
    AtomicFile::write(copies, "in the way");
    smart->pickPhoto();
    ASSERT_TRUE(waitForToast(4));
    EXPECT_EQ(toasts.last(), I18n::t(u"common.saveError.device"_s));
    // The blocking file goes away again, so that it plays no part in the refusals that follow.
    QFile::remove(copies);

    // A refused library and a missing camera say so.
    toasts.clear();
    phone().library.status = MediaPermission::Refused;
    smart->pickPhoto();
    phone().hasCamera = false;
    smart->takePhoto();
    // Both refusals come at once and in the order of the calls, so the list is compared without
    // waiting.
    EXPECT_EQ(toasts,
              (QStringList{I18n::t(u"newProject.image.galleryPermissionDenied"_s),
                           I18n::t(u"newProject.image.cameraUnsupported"_s)}));
}

TEST_F(SmartUpload, AnEmptyProjectTakesTheDefaultMaterialOfItsKind)
{
    struct Case
    {
        ProjectKind kind;
        ProductType type;
    };
    // A sheet project takes a sheet and a bar project a profile, so one fixed default for both
    // would fail one of the turns.
    for (const auto [kind, type] :
         {Case{ProjectKind::Sheets, ProductType::Sheet}, Case{ProjectKind::Bars, ProductType::Profile}}) {
        DbTransaction &db = DbTransaction::getInstance();
        db.addOrder({0, u"خالی"_s, QString(), u"None"_s, int(kind)});
        // The new project must be the current one before the model is opened again, or the item
        // would be added to the previous project.
        PubValue::PROJECT_ID = db.getLastOrderId();
        pieces.open();
        smart->addItems(SmartReply::Source::Voice,
                        QJsonDocument::fromJson(R"([{"width": 5, "height": 6, "count": 1}])").array());
        // With no piece to copy the material from, the product of the fitting type with the lowest
        // id is expected.
        const qint64 first = file.value(u"SELECT min(id) FROM Products WHERE type = %1"_s.arg(int(type))).toLongLong();
        EXPECT_EQ(file.value(u"SELECT productId FROM Order_details WHERE orderId = %1"_s.arg(PubValue::PROJECT_ID))
                      .toLongLong(),
                  first)
            << int(kind);
    }
}

TEST_F(SmartUpload, LeavingTheEditorDuringAnUploadAddsNothing)
{
    server.script("POST", Image, {{.body = ThreeAndTwoInvalid, .delay = std::chrono::milliseconds(300)}});
    smart->uploadImage(SmartPhoto::encode(page({40, 30})));
    // Waits until the request has reached the server, so that SmartInput is destroyed with an
    // upload really under way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 5000));
    smart.reset();
    // Longer than the 300 ms delay of the reply, so a late answer would have had time to add rows
    // or raise a toast.
    QTest::qWait(600);
    EXPECT_EQ(rows().size(), 2);
    EXPECT_TRUE(toasts.isEmpty());
}

TEST(SmartDesktopUpload, TheDesktopSendsThePhotoOnItsDesktopAndHasNoCamera)
{
    // The fixture is always an Android device, so the desktop tests build their own objects and
    // have to set the service address themselves.
    TestDevice device({}, TestDevice::Windows);
    Database file;
    ScriptedServer server;
    PubValue::baseURL = server.url();
    openTwoPieceProject(file.path(), u"میز"_s);
    server.script("POST", Image,
                  {{.body = R"({"success": true, "items": [{"width": 30, "height": 20, "count": 1}]})"}});
    QStringList toasts;
    {
        // The inner block ends SmartInput before the project state and the database instance are
        // reset. It is given no PieceModel here, and the added row is announced all the same.
        SmartInput smart;
        QObject::connect(&smart, &SmartInput::toast, [&](const QString &text) { toasts << text; });
        smart.takePhoto();
        smart.pickPhoto();
        // The desktop folder holds no photo yet, so the first pick reports that none was found.
        // The second pick, after the file is saved, uploads it.
        EXPECT_EQ(toasts,
                  (QStringList{I18n::t(u"newProject.image.cameraUnsupported"_s),
                               I18n::t(u"newProject.image.desktopPhotoNotFound"_s)}));
        ASSERT_TRUE(page({1000, 800}).save(device.platform().desktopFolder() + u"/photo.jpg"_s));
        smart.pickPhoto();
        // Two refusals are in the list already, so the result of the upload is the third message.
        ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 3; }, 10000));
        EXPECT_EQ(toasts.last(), I18n::format(u"newProject.image.rowsAdded"_s, {{u"count"_s, u"یک"_s}}));
        const QJsonObject body = QJsonDocument::fromJson(server.requestsTo(Image).value(0).body).object();
        EXPECT_EQ(QImage::fromData(QByteArray::fromBase64(body.value(u"image_base64"_s).toString().toLatin1())).size(),
                  QSize(1000, 800));
    }
    PubValue::resetProjectState();
    DbTransaction::setInstance(nullptr);
}

// Only Windows reads the desktop's photo; a Linux desktop has no photo library.
TEST(SmartDesktopUpload, ALinuxDesktopHasNoGalleryAndLeavesThePhotoOnItsDesktop)
{
    TestDevice device({}, TestDevice::Linux);
    Database file;
    ScriptedServer server;
    PubValue::baseURL = server.url();
    openTwoPieceProject(file.path(), u"میز"_s);
    // The photo is there on purpose: the refusal must come from the platform and not from a file
    // that was not found.
    ASSERT_TRUE(page({1000, 800}).save(device.platform().desktopFolder() + u"/photo.jpg"_s));
    QStringList toasts, staying;
    int chosen = 0;
    {
        SmartInput smart;
        QObject::connect(&smart, &SmartInput::toast, [&](const QString &text) { toasts << text; });
        QObject::connect(&smart, &SmartInput::persistentToast, [&](const QString &text) { staying << text; });
        QObject::connect(&smart, &SmartInput::pictureChosen, [&] { ++chosen; });
        smart.pickPhoto();
        // Leaves time for an upload started by mistake to show itself in the checks below.
        QTest::qWait(300);
        EXPECT_EQ(toasts, QStringList{I18n::t(u"newProject.image.galleryUnsupported"_s)});
        EXPECT_TRUE(staying.isEmpty());
        EXPECT_EQ(chosen, 0);
        EXPECT_FALSE(smart.imageProcessing());
        EXPECT_TRUE(server.requests().isEmpty());
    }
    PubValue::resetProjectState();
    DbTransaction::setInstance(nullptr);
}

// The recognised pieces are stored whole or not at all, and a refusal is told by what refused it where that is known.
TEST_F(SmartUpload, RecognisedPiecesAreStoredWholeOrNotAtAllAndARefusalNamesItsCause)
{
    const QSqlDatabase connection = DbTransaction::getInstance().connection();
    const struct
    {
        const char *name;
        std::function<void()> refuse, allow;
        QString told;
    } cases[] = {
        {"the database refuses a piece part of the way",
         [&] {
             // Width 72 belongs to the third usable item, so two pieces have been inserted when
             // the trigger fires. ABORT undoes only the failing statement, so those two disappear
             // only if the whole addition is rolled back.
             file.exec("CREATE TRIGGER refuse BEFORE INSERT ON Order_details WHEN new.width = 72 "
                       "BEGIN SELECT RAISE(ABORT, 'no'); END");
         },
         [&] { file.exec("DROP TRIGGER refuse"); }, u"newProject.image.processingError"_s},
        {"the database may not be written", [&] { QSqlQuery(connection).exec(u"PRAGMA query_only = 1"_s); },
         [&] { QSqlQuery(connection).exec(u"PRAGMA query_only = 0"_s); }, u"common.saveError.readOnly"_s},
    };
    const QStringList before = rows();
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        toasts.clear();
        test.refuse();
        smart->addItems(SmartReply::Source::Image,
                        QJsonDocument::fromJson(ThreeAndTwoInvalid).object()["items"].toArray());
        // Writing is allowed again before the checks, so the next case starts from a working
        // database whatever they find.
        test.allow();
        // Compares the contents and not just the number of rows, so a changed piece would be
        // noticed too.
        EXPECT_EQ(rows(), before);
        EXPECT_EQ(toasts, QStringList{I18n::t(test.told)});
    }
}
