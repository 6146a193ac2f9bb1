/*
 * Runs VoiceRecorder on a simulated Android phone, feeds its microphone with float samples and
 * checks the WAV bytes, the signals and the error texts. The fixture writes the signals into one
 * list of strings, so a test compares order and count together. Start, speak and stop form one
 * capture; stop returns the WAV, and wavBytes keeps it until the next start or dispose.
 */
#include "editor/VoiceRecorder.h"

#include "core/AtomicFile.h"
#include "support/TestDevice.h"
#include "support/Testing.h"

#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {

class Recorder : public testing::Test
{
protected:
    Recorder()
    {
        QObject::connect(&recorder, &VoiceRecorder::recordingStarted, [this] { events << u"started"_s; });
        QObject::connect(&recorder, &VoiceRecorder::recordingStopped, [this] { events << u"stopped"_s; });
        QObject::connect(&recorder, &VoiceRecorder::error, [this](const QString &text) { events << text; });
    }

    SimulatedPlatform &phone() { return device.phone(); }

    // Declared before the recorder, so the simulated platform exists when the recorder is built
    // and outlives it.
    TestDevice device{u"android-web"_s};
    VoiceRecorder recorder;
    QStringList events;
};

} // namespace

TEST_F(Recorder, RecordsWhatTheMicrophoneHearsIntoAWav)
{
    recorder.start();
    ASSERT_TRUE(recorder.isRecording());
    EXPECT_EQ(phone().mic.askedRate, 16000);
    EXPECT_EQ(phone().mic.askedGain, 70);
    EXPECT_EQ(phone().mic.askedSilenceLevel, 0);
    recorder.start();
    EXPECT_EQ(phone().mic.starts, 1) << "a start while recording changes nothing";
    phone().mic.speak(QList<float>(8000, 0.5f));
    phone().mic.speak(QList<float>(8000, -1.0f));
    const QByteArray wav = recorder.stop();
    EXPECT_FALSE(phone().mic.isListening());
    EXPECT_EQ(events, (QStringList{u"started"_s, u"stopped"_s}));
    // 16000 samples of two bytes each make 32000 bytes, and the header adds 44.
    ASSERT_EQ(wav.size(), 32044) << "one second";
    // The scale differs by sign: 0.5 × 32767 is 16383.5 and loses its fraction, while -1.0 reaches
    // the full -32768 in the next check.
    EXPECT_EQ(qFromLittleEndian<qint16>(wav.constData() + 44), 16383);
    // The second block starts after 8000 samples, 16000 bytes into the data.
    EXPECT_EQ(qFromLittleEndian<qint16>(wav.constData() + 44 + 16000), -32768);
    EXPECT_EQ(recorder.wavBytes(), wav);

    // Nothing spoken: the bare header. A stop while idle does nothing.
    recorder.start();
    EXPECT_TRUE(recorder.wavBytes().isEmpty()) << "a new capture forgets the last WAV";
    const QByteArray empty = recorder.stop();
    EXPECT_EQ(empty.size(), 44);
    // The RIFF size at offset 4 leaves out the first eight bytes, so a bare header of 44 states
    // 36.
    EXPECT_EQ(qFromLittleEndian<quint32>(empty.constData() + 4), 36u);
    events.clear();
    EXPECT_TRUE(recorder.stop().isEmpty());
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(Recorder, AMicrophoneAtAnotherRateIsResampledToTheRateTheHeaderStates)
{
    phone().mic.rate = 48000;
    recorder.start();
    // One second at 48000 Hz; the resampler keeps one sample in three, so 16000 samples or 32000
    // bytes remain. Offsets 24 and 40 hold the header's sample rate and data size.
    phone().mic.speak(QList<float>(48000, 0.25f));
    const QByteArray wav = recorder.stop();
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 24), 16000u);
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 40), 32000u) << "one second at 16000 Hz";
}

TEST_F(Recorder, PermissionsAndMissingMicrophonesEndInAnError)
{
    struct Case
    {
        // The answer counts only while the status is Undecided: the Refused case would be granted
        // if asked, yet expects no request.
        MediaPermission status, answer;
        bool microphone;
        QString failure;
        QStringList events;
        int requests;
    };
    const QList<Case> cases{
        {MediaPermission::Undecided, MediaPermission::Granted, true, {}, {u"started"_s}, 1},
        {MediaPermission::Undecided,
         MediaPermission::Refused,
         true,
         {},
         {u"برای ورود صوتی قطعات، دسترسی میکروفون لازم است."_s},
         1},
        {MediaPermission::Refused,
         MediaPermission::Granted,
         true,
         {},
         {u"دسترسی میکروفون توسط کاربر رد شده است."_s},
         0},
        {MediaPermission::Granted, MediaPermission::Granted, false, {}, {u"میکروفون دستگاه در دسترس نیست."_s}, 0},
        {MediaPermission::Granted, MediaPermission::Granted, true, u"busy"_s, {u"شروع ضبط صدا ناموفق بود: busy"_s}, 0},
    };
    for (const Case &c : cases) {
        device.restart();
        VoiceRecorder fresh;
        QStringList seen;
        QObject::connect(&fresh, &VoiceRecorder::recordingStarted, [&] { seen << u"started"_s; });
        QObject::connect(&fresh, &VoiceRecorder::error, [&](const QString &text) { seen << text; });
        phone().microphoneStatus = c.status;
        phone().microphoneAnswer = c.answer;
        phone().hasMicrophone = c.microphone;
        phone().mic.startFailure = c.failure;
        fresh.start();
        // Runs the event loop for a moment, so that a permission answer delivered later still
        // arrives before the checks.
        QTest::qWait(20);
        EXPECT_EQ(seen, c.events) << c.events.join(u' ');
        EXPECT_EQ(phone().microphoneRequests, c.requests);
        EXPECT_EQ(fresh.isRecording(), c.events == QStringList{u"started"_s});
    }
}

TEST_F(Recorder, DisposeEndsSilentlyAndTheCacheHoldsTheLastWav)
{
    EXPECT_TRUE(recorder.saveToCache().isEmpty()) << "nothing recorded yet";
    EXPECT_FALSE(QFile::exists(device.platform().cacheFolder() + u"/tavrin_voice.wav"_s));
    recorder.start();
    phone().mic.speak({0.1f, 0.2f});
    recorder.stop();
    const QString path = recorder.saveToCache();
    EXPECT_EQ(path, device.platform().cacheFolder() + u"/tavrin_voice.wav"_s);
    EXPECT_EQ(AtomicFile::read(path), recorder.wavBytes());

    recorder.start();
    // Drops the "started" of this capture, so the list shows just what dispose emits.
    events.clear();
    recorder.dispose();
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_FALSE(phone().mic.isListening());
    EXPECT_TRUE(recorder.wavBytes().isEmpty());
    EXPECT_TRUE(events.isEmpty());
}
