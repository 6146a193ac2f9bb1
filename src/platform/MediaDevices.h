#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

// What the user has decided about a device's camera, microphone or photos. "Only while in use" counts as granted.
enum class MediaPermission { Granted, Undecided, Refused };

// One still picture from the camera, as encoded bytes; a cancel leaves it empty.
struct CameraShot
{
    enum class Outcome { Taken, Cancelled, Failed };

    Outcome outcome = Outcome::Failed;
    QByteArray picture;
    QString error;
};

// One picture picked from the photo library, as a file; a cancel leaves the path empty.
struct LibraryPick
{
    enum class Outcome { Picked, Cancelled, Failed };

    Outcome outcome = Outcome::Failed;
    QString path;
    QString error;
};

// Every answer below comes once, later, from the event loop. A call that returns false sends no answer.
class Camera
{
public:
    virtual ~Camera() = default;
    virtual MediaPermission permission() const = 0;
    virtual bool requestPermission(std::function<void(MediaPermission)> answer) = 0;
    virtual bool capture(std::function<void(const CameraShot &)> answer) = 0;
};

class PhotoLibrary
{
public:
    virtual ~PhotoLibrary() = default;
    virtual MediaPermission authorisation() const = 0;
    virtual bool requestAuthorisation(std::function<void(MediaPermission)> answer) = 0;
    virtual bool browse(std::function<void(const LibraryPick &)> answer) = 0;
};

// Sound from the device's default microphone, as floating-point samples of one channel between -1 and 1.
class Microphone : public QObject
{
    Q_OBJECT

public:
    struct Settings
    {
        // The device may deliver another rate, which sampleRate() tells once started.
        int preferredRate = 16000;
        // 0 to 100.
        int gain = 50;
        // Below this level (0 to 100) the device drops stretches of quiet; 0 keeps everything.
        int silenceLevel = 10;
    };
    // False with the reason when the capture could not begin.
    virtual bool start(const Settings &settings, QString &error) = 0;
    virtual void stop() = 0;
    virtual int sampleRate() const = 0;

Q_SIGNALS:
    void samples(const QList<float> &samples);
};
