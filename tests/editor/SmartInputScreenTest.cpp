/*
 * Drives the smart input through the QML editor: taps on named items, a simulated camera and
 * microphone, and a scripted server that answers the uploads. Sheets, recording and replies move
 * on in the event loop, so the tests wait for a property, an item or a row count to change before
 * they go on. Results are read from the toast, the database and the server's list of requests.
 * Tests that switch the panel on also take the QML warnings at the end, so an unexpected warning
 * fails them.
 */
#include "ProjectScreen.h"
#include "editor/PieceModel.h"
#include "localization/I18n.h"
#include "state/PubValue.h"
#include "support/ScriptedServer.h"
#include "support/Testing.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

const QByteArray Screen = "import Tavrin.Editor\nNewProjectScreen { showSmartInput: true }\n";

// Comes first among the bases, so that the service outlasts the screen that calls it.
struct WithService
{
    // As a member of SmartScreen it would be destroyed before the ProjectScreen base, whose
    // destructor still calls commitPending on the living screen.
    ScriptedServer server;
};

// The editor with its smart input switched on, on a simulated phone whose camera and microphone answer at once.
class SmartScreen : public WithService, public ProjectScreen
{
public:
    explicit SmartScreen(QSize size = {480, 840})
        : ProjectScreen(u"android-web"_s)
    {
        // The session must be there before open() loads the screen.
        server.signIn(u"a1"_s);
        open(Screen, u"کمد دیواری"_s, size);
    }

    // Takes two steps: the root's smartInput object, then the sheet as a property of that object.
    // A name that does not exist gives null, not an error.
    QObject *sheet(const char *name) { return part("smartInput")->property(name).value<QObject *>(); }
    SimulatedPlatform &phone() { return fixture.device().phone(); }
    // Counts the rows of all projects. The opened project brings two, so recognised pieces show as
    // anything above 2.
    int rows() { return file.value(u"SELECT count(*) FROM Order_details"_s).toInt(); }
};

} // namespace

TEST(SmartInputScreen, APhotoFromTheCameraAddsRowsToTheGrid)
{
    SmartScreen screen;
    QmlFixture &fixture = screen.fixture;
    // The reply is held back 1.5 seconds, so the processing toast is still showing when it is read
    // below.
    screen.server.script("POST", u"/api/v1/image/extract-parts"_s,
                         {{.body = R"({"success": true, "items": [{"width": 600, "height": 400, "count": 2},
                                                                   {"width": 350, "height": 300, "count": 1}]})",
                           .delay = std::chrono::milliseconds(1500)}});
    fixture.click(fixture.item(u"cameraArea"_s));
    QObject *sheet = screen.sheet("imageSheet");
    ASSERT_TRUE(fixture.waitFor([&] { return sheet->property("opened").toBool(); }));
    fixture.click(fixture.item(u"imageCameraButton"_s));
    EXPECT_TRUE(fixture.waitFor([&] { return !sheet->property("visible").toBool(); }))
        << "the picture closes the sheet";
    QObject *toast = screen.part("toast");
    EXPECT_EQ(toast->property("text").toString(), I18n::t(u"newProject.image.processing"_s));
    // Two rows were there and two items arrive, which makes 4. The first item's count of 2 goes
    // into its row and does not make a second one.
    ASSERT_TRUE(fixture.waitFor([&] { return screen.rows() == 4; }, 10000));
    EXPECT_TRUE(fixture.waitFor([&] {
        return toast->property("text").toString()
            == I18n::format(u"newProject.image.rowsAdded"_s, {{u"count"_s, u"دو"_s}});
    }));
    auto *pieces = qobject_cast<PieceModel *>(screen.part("pieces"));
    EXPECT_EQ(pieces->rows()->rowCount(), 4);
    EXPECT_EQ(screen.phone().cameraDevice.captures, 1);
    EXPECT_EQ(fixture.takeWarnings(), QStringList());
}

TEST(SmartInputScreen, TheVoiceCardRecordsAndStopsAndBackClosesTheSheets)
{
    SmartScreen screen;
    QmlFixture &fixture = screen.fixture;
    screen.server.script("POST", u"/api/v1/voice/transcribe"_s,
                         {{.body = R"({"success": false, "error": "transcription_failed"})"}});
    // The signal is named by string because the root is known here only as a QObject, so no member
    // pointer to the signal can be taken.
    QSignalSpy left(fixture.root(), SIGNAL(dispatched(QString)));
    QObject *voice = screen.sheet("voiceSheet");
    fixture.click(fixture.item(u"voiceArea"_s));
    ASSERT_TRUE(fixture.waitFor([&] { return voice->property("opened").toBool(); }));
    QMetaObject::invokeMethod(fixture.root(), "back");
    EXPECT_TRUE(fixture.waitFor([&] { return !voice->property("visible").toBool(); }));
    EXPECT_EQ(left.size(), 0) << "back closes the sheet, the editor stays";

    fixture.click(fixture.item(u"voiceArea"_s));
    ASSERT_TRUE(fixture.waitFor([&] { return voice->property("opened").toBool(); }));
    fixture.click(fixture.item(u"voiceStartButton"_s));
    ASSERT_TRUE(fixture.waitFor([&] { return fixture.find(u"voiceRecordingDisc"_s) != nullptr; }));
    EXPECT_FALSE(fixture.find(u"voiceIcon"_s)) << "the microphone gives way to the recording disc";
    ASSERT_TRUE(fixture.waitFor([&] { return !voice->property("visible").toBool(); }));
    // The sound must arrive while recording runs. The next tap on the same voiceArea then stops
    // the recording, where the earlier taps opened the sheet.
    screen.phone().mic.speak(QList<float>(1600, 0.2f));
    fixture.click(fixture.item(u"voiceArea"_s));
    ASSERT_TRUE(fixture.waitFor([&] { return fixture.find(u"voiceIcon"_s) != nullptr; }));
    QObject *toast = screen.part("toast");
    EXPECT_TRUE(fixture.waitFor(
        [&] { return toast->property("text").toString() == I18n::t(u"newProject.voice.transcriptionFailed"_s); },
        10000));
    EXPECT_EQ(screen.server.requestsTo(u"/api/v1/voice/transcribe"_s).size(), 1);
    // A failed transcription leaves the two original pieces alone.
    EXPECT_EQ(screen.rows(), 2);
    EXPECT_EQ(fixture.takeWarnings(), QStringList());
}

TEST(SmartInputScreen, LooksRightAtPhoneAndDesktopSizes)
{
    for (const QSize size : {QSize(360, 640), QSize(1280, 800)}) {
        // Built anew for each size, so the destructor resets the project state before the next
        // turn opens its own database.
        SmartScreen screen(size);
        QmlFixture &fixture = screen.fixture;
        const QString tag = u"%1x%2"_s.arg(size.width()).arg(size.height());
        fixture.wait(120);
        fixture.screenshot(u"editor-smart-panel-"_s + tag);
        for (const char *name : {"imageSheet", "voiceSheet"}) {
            QObject *sheet = screen.sheet(name);
            QMetaObject::invokeMethod(sheet, "show");
            ASSERT_TRUE(fixture.waitFor([&] { return sheet->property("opened").toBool(); }));
            fixture.wait(100);
            fixture.screenshot(u"editor-smart-"_s + QString::fromLatin1(name) + u'-' + tag);
            // The argument goes as a QVariant, the type the meta-object system gives to untyped
            // parameters of QML functions.
            QMetaObject::invokeMethod(sheet, "dismiss", Q_ARG(QVariant, 0));
            ASSERT_TRUE(fixture.waitFor([&] { return !sheet->property("visible").toBool(); }));
        }
        // Recording is started on the controller directly, so no sheet covers the panel in the
        // screenshot.
        QMetaObject::invokeMethod(screen.part("smartInput")->property("controller").value<QObject *>(),
                                  "startRecording");
        ASSERT_TRUE(fixture.waitFor([&] { return fixture.find(u"voiceRecordingDisc"_s) != nullptr; }));
        fixture.wait(300);
        fixture.screenshot(u"editor-smart-recording-"_s + tag);
        EXPECT_EQ(fixture.takeWarnings(), QStringList());
    }
}

TEST(SmartInputScreen, IsBuiltHiddenUnlessSwitchedOn)
{
    // Set up without ProjectScreen, so the two resets at the end do what its destructor does
    // elsewhere. The checks are EXPECTs, which do not return early, so the resets are reached even
    // when one fails.
    Database file;
    openTwoPieceProject(file.path(), u"کمد"_s);
    QmlFixture fixture;
    fixture.load("import Tavrin.Editor\nNewProjectScreen { }\n");
    EXPECT_FALSE(fixture.find(u"smartPanel"_s));
    EXPECT_TRUE(fixture.root()->property("smartInput").value<QObject *>()) << "the recorder is there all the same";
    PubValue::resetProjectState();
    DbTransaction::setInstance(nullptr);
}
