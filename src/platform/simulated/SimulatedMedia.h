#pragma once

#include "platform/MediaDevices.h"

#include <optional>

// The simulated phone's camera, photo library and microphone. The script says what the user answers; the answers
// arrive from the event loop, as a device's would. Each device records how often it was asked.

class SimulatedCamera : public Camera
{
public:
    MediaPermission permission() const override { return status; }
    bool requestPermission(std::function<void(MediaPermission)> answer) override;
    bool capture(std::function<void(const CameraShot &)> answer) override;

    // The script.
    MediaPermission status = MediaPermission::Granted;
    MediaPermission requestAnswer = MediaPermission::Granted;
    bool launches = true;
    // A picture of a written list by default.
    CameraShot shot{CameraShot::Outcome::Taken, {}, {}};

    // The record.
    int permissionRequests = 0;
    int captures = 0;
};

class SimulatedPhotoLibrary : public PhotoLibrary
{
public:
    MediaPermission authorisation() const override { return status; }
    bool requestAuthorisation(std::function<void(MediaPermission)> answer) override;
    bool browse(std::function<void(const LibraryPick &)> answer) override;

    MediaPermission status = MediaPermission::Granted;
    MediaPermission requestAnswer = MediaPermission::Granted;
    // Empty: a cancel.
    LibraryPick pick{LibraryPick::Outcome::Cancelled, {}, {}};

    int authorisationRequests = 0;
    int browses = 0;
};

class SimulatedMicrophone : public Microphone
{
    Q_OBJECT

public:
    bool start(const Settings &settings, QString &error) override;
    void stop() override;
    int sampleRate() const override { return rate; }

    bool isListening() const { return m_listening; }
    // Sound reaches the recorder only while it listens.
    void speak(const QList<float> &sound);

    // The script: the rate the device delivers, whatever is asked, and a failure to start.
    int rate = 16000;
    QString startFailure;
    // Spoken once, soon after each start.
    QList<float> script;

    int starts = 0;
    int askedRate = 0;
    int askedGain = -1;
    int askedSilenceLevel = -1;

private:
    bool m_listening = false;
    int m_generation = 0;
};
