#pragma once

#include "editor/SmartReply.h"
#include "editor/VoiceRecorder.h"
#include "service/SignedClient.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class PieceModel;
struct CameraShot;
struct LibraryPick;

// Adds pieces from a photo of a written list or from a spoken list: takes the picture or the recording, uploads it
// through the editor's sender and stores each recognised piece as a new row. One upload at a time; destroying it
// drops the upload in flight and its answer.
class SmartInput : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PieceModel *pieces READ pieces WRITE setPieces NOTIFY piecesChanged)
    Q_PROPERTY(VoiceRecorder *recorder READ recorder CONSTANT)
    Q_PROPERTY(bool imageProcessing READ imageProcessing NOTIFY busyChanged)
    Q_PROPERTY(bool uploading READ uploading NOTIFY busyChanged)

public:
    static inline const QString ImagePath = QStringLiteral("/api/v1/image/extract-parts");
    static inline const QString VoicePath = QStringLiteral("/api/v1/voice/transcribe");
    static constexpr qsizetype MaxWavBytes = 5 * 1024 * 1024;

    explicit SmartInput(QObject *parent = nullptr);
    ~SmartInput() override;

    PieceModel *pieces() const { return m_pieces; }
    void setPieces(PieceModel *pieces);
    VoiceRecorder *recorder() const { return m_recorder; }
    bool imageProcessing() const { return m_imageProcessing; }
    bool uploading() const { return m_uploading; }

    // The photo sheet's buttons; both do nothing while a photo is processed or an upload is under way.
    Q_INVOKABLE void takePhoto();
    Q_INVOKABLE void pickPhoto();
    // The voice card: true when the voice sheet should open; while recording it stops the recording instead.
    Q_INVOKABLE bool voiceTriggered();
    // The voice sheet's start button.
    Q_INVOKABLE void startRecording();
    // The code sheet proved the user again, or closed without it.
    Q_INVOKABLE void verified();
    Q_INVOKABLE void verificationAbandoned();

    void uploadImage(const QByteArray &jpeg);
    void uploadVoice(const QByteArray &wav);
    // Stores the valid items as rows and says how many.
    void addItems(SmartReply::Source source, const QJsonArray &items);

Q_SIGNALS:
    void piecesChanged();
    void busyChanged();
    void toast(const QString &text, double seconds);
    // Stays until the next toast.
    void persistentToast(const QString &text);
    // A picture was chosen: the photo sheet closes.
    void pictureChosen();
    void rowsAdded();
    void verificationNeeded();

private:
    struct Upload
    {
        SmartReply::Source source = SmartReply::Source::Image;
        QString path;
        QByteArray body;
    };

    // A photo waits while the user speaks, so that the two uploads never overlap.
    bool idle() const { return !m_imageProcessing && !uploading(); }
    bool photoAllowed() const { return idle() && !m_recorder->isRecording(); }
    void launchCamera();
    void onShot(const CameraShot &shot);
    void browseLibrary();
    void onPick(const LibraryPick &pick);
    void processFile(const QString &path);
    void prepare(const QImage &picture, bool fromGallery);
    void send(Upload upload);
    void onReply(const ServiceReply &reply);
    void endUpload();
    void setImageProcessing(bool busy);
    void say(const QString &key, double seconds = 3);
    void onRecordingStopped();
    QString galleryCopy() const;
    void deleteGalleryCopy() const;

    QPointer<PieceModel> m_pieces;
    VoiceRecorder *m_recorder;
    SignedClient m_client;
    ServiceCall m_call;
    Upload m_upload;
    // Answers of the camera and the library that come after destruction find it expired.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_imageProcessing = false;
    bool m_awaitingVerification = false;
    // From the send until the answer, across a refresh and a re-verification.
    bool m_uploading = false;
};
