/*
 * Plays the media devices from scripted fields: a request is counted and its answer posted to the
 * event loop, so a callback never runs inside the call that took it. The microphone instead emits
 * samples while it listens, from its script or through speak().
 */
#include "platform/simulated/SimulatedMedia.h"

#include <QTimer>

namespace {

template <typename Answer, typename Value>
void later(std::function<void(Answer)> answer, Value value)
{
    // The value is captured now, so a script changed before the event loop runs does not alter
    // this answer.
    QTimer::singleShot(0, [answer = std::move(answer), value = std::move(value)] { answer(value); });
}

} // namespace

bool SimulatedCamera::requestPermission(std::function<void(MediaPermission)> answer)
{
    ++permissionRequests;
    if (!launches)
        return false;
    status = requestAnswer;
    later(std::move(answer), requestAnswer);
    return true;
}

bool SimulatedCamera::capture(std::function<void(const CameraShot &)> answer)
{
    if (!launches)
        return false;
    ++captures;
    later(std::move(answer), shot);
    return true;
}

bool SimulatedPhotoLibrary::requestAuthorisation(std::function<void(MediaPermission)> answer)
{
    ++authorisationRequests;
    status = requestAnswer;
    later(std::move(answer), requestAnswer);
    return true;
}

bool SimulatedPhotoLibrary::browse(std::function<void(const LibraryPick &)> answer)
{
    ++browses;
    later(std::move(answer), pick);
    return true;
}

bool SimulatedMicrophone::start(const Settings &settings, QString &error)
{
    ++starts;
    askedRate = settings.preferredRate;
    askedGain = settings.gain;
    askedSilenceLevel = settings.silenceLevel;
    if (!startFailure.isEmpty()) {
        error = startFailure;
        return false;
    }
    m_listening = true;
    const int generation = ++m_generation;
    if (!script.isEmpty())
        QTimer::singleShot(0, this, [this, generation] {
            // Start, stop, start gives generations 1, 2 and 3: the first timer still holds 1 and
            // is dropped, so the script is spoken once although the microphone is listening again.
            if (generation == m_generation)
                speak(script);
        });
    return true;
}

void SimulatedMicrophone::stop()
{
    m_listening = false;
    ++m_generation;
}

void SimulatedMicrophone::speak(const QList<float> &sound)
{
    if (m_listening)
        Q_EMIT samples(sound);
}
