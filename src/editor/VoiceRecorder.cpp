/*
 * Takes a recording from the permission question to a finished WAV: start checks or asks for the
 * permission, begin opens the device, onSamples gathers the sound in memory, and stop converts it
 * all at once. The finished WAV stays readable until the next begin or dispose. Problems on the
 * way to a recording are reported through the error signal as Persian text for the user.
 */
#include "editor/VoiceRecorder.h"

#include "core/AtomicFile.h"
#include "core/Failure.h"
#include "editor/WavAudio.h"
#include "platform/Platform.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

const QString Refused = u"دسترسی میکروفون توسط کاربر رد شده است."_s;
const QString Needed = u"برای ورود صوتی قطعات، دسترسی میکروفون لازم است."_s;
const QString NoMicrophone = u"میکروفون دستگاه در دسترس نیست."_s;
const QString StartFailed = u"شروع ضبط صدا ناموفق بود: "_s;

} // namespace

VoiceRecorder::VoiceRecorder(QObject *parent)
    : QObject(parent)
{
}

VoiceRecorder::~VoiceRecorder()
{
    dispose();
}

void VoiceRecorder::start()
{
    // A second call while the permission question is still open would ask again and could begin
    // twice.
    if (m_recording || m_asking)
        return;
    Platform &platform = Platform::instance();
    switch (platform.microphonePermission()) {
    case MediaPermission::Granted:
        begin();
        return;
    case MediaPermission::Undecided: {
        // The callback holds only a weak copy: dispose replaces the token, so a late answer finds
        // it expired even if the recorder itself still exists.
        const std::weak_ptr<bool> alive = m_alive;
        m_asking = platform.requestMicrophonePermission([this, alive](MediaPermission answer) {
            if (alive.expired())
                return;
            m_asking = false;
            if (answer == MediaPermission::Granted)
                begin();
            else
                Q_EMIT error(Needed);
        });
        if (!m_asking)
            Q_EMIT error(Needed);
        return;
    }
    case MediaPermission::Refused:
        Q_EMIT error(Refused);
        return;
    }
}

void VoiceRecorder::begin()
{
    Microphone *microphone = Platform::instance().microphone();
    if (!microphone) {
        Q_EMIT error(NoMicrophone);
        return;
    }
    m_microphone = microphone;
    // The previous recording is dropped before the device is tried, so after a failed start
    // wavBytes and saveToCache have nothing old to offer.
    m_samples.clear();
    m_wav.clear();
    QString failure;
    // Loud enough for speech, and no stretch of quiet dropped.
    if (!microphone->start({.preferredRate = WavAudio::SampleRate, .gain = 70, .silenceLevel = 0}, failure)) {
        setRecording(false);
        Q_EMIT error(StartFailed + failure);
        return;
    }
    // Read after the start, since the rate asked for is only a preference; stop needs the real one
    // to resample correctly.
    m_rate = microphone->sampleRate();
    // A connection still standing from an earlier start would append each block twice.
    disconnect(m_listening);
    m_listening = connect(microphone, &Microphone::samples, this, &VoiceRecorder::onSamples);
    setRecording(true);
    Q_EMIT recordingStarted();
}

void VoiceRecorder::onSamples(const QList<float> &samples)
{
    if (m_recording)
        m_samples.append(samples);
}

QByteArray VoiceRecorder::stop()
{
    if (!m_recording)
        return {};
    disconnect(m_listening);
    if (m_microphone)
        m_microphone->stop();
    setRecording(false);
    m_wav = WavAudio::wrap(WavAudio::toPcm16(WavAudio::resample(m_samples, m_rate, WavAudio::SampleRate)));
    m_samples.clear();
    // Sent last, with the flag down and the WAV in place, so a slot can read wavBytes at once.
    Q_EMIT recordingStopped();
    return m_wav;
}

QString VoiceRecorder::saveToCache(const QString &fileName) const
{
    if (m_wav.isEmpty())
        return {};
    const QString folder = Platform::instance().cacheFolder();
    const QString path = QDir(folder).filePath(fileName);
    try {
        QDir().mkpath(folder);
        AtomicFile::write(path, m_wav);
    } catch (const std::exception &failure) {
        qDebug("[VoiceRecorder] the cache file could not be written: %s", qPrintable(faultOf(failure)));
        return {};
    }
    return path;
}

void VoiceRecorder::dispose()
{
    disconnect(m_listening);
    if (m_recording && m_microphone)
        m_microphone->stop();
    m_microphone = nullptr;
    // A new token, not an empty pointer: the old one expires for a pending answer, and a later
    // start has a live one to hand out.
    m_alive = std::make_shared<bool>(true);
    m_asking = false;
    m_samples = {};
    m_wav = {};
    setRecording(false);
}

void VoiceRecorder::setRecording(bool recording)
{
    // Emits only on a real change, so callers may set the same value again.
    if (std::exchange(m_recording, recording) != recording)
        Q_EMIT recordingChanged();
}
