#pragma once

#include "platform/MediaDevices.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <memory>

// Records the microphone into memory and wraps the recording as a 16000 Hz mono 16-bit WAV when it stops. It asks
// for the microphone itself. Sound that the device delivers at another rate is resampled, so the header tells the
// truth. Destroying it ends a recording without an event.
class VoiceRecorder : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isRecording READ isRecording NOTIFY recordingChanged)

public:
    static inline const QString DefaultCacheName = QStringLiteral("tavrin_voice.wav");

    explicit VoiceRecorder(QObject *parent = nullptr);
    ~VoiceRecorder() override;

    bool isRecording() const { return m_recording; }
    // Empty before the first stop and after dispose.
    QByteArray wavBytes() const { return m_wav; }

    // Does nothing while recording.
    Q_INVOKABLE void start();
    // Empty, and nothing happens, when not recording.
    Q_INVOKABLE QByteArray stop();
    // The path written, replacing a file of that name in the cache folder; empty when there is no WAV.
    QString saveToCache(const QString &fileName = DefaultCacheName) const;
    // Lets go of the microphone and both buffers, without an event.
    Q_INVOKABLE void dispose();

Q_SIGNALS:
    void recordingStarted();
    void recordingStopped();
    void error(const QString &text);
    void recordingChanged();

private:
    void begin();
    void onSamples(const QList<float> &samples);
    void setRecording(bool recording);

    QPointer<Microphone> m_microphone;
    QMetaObject::Connection m_listening;
    // Guards the permission answer, which may come after dispose.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // At the rate the microphone delivers.
    QList<float> m_samples;
    int m_rate = 0;
    QByteArray m_wav;
    bool m_recording = false;
    bool m_asking = false;
};
