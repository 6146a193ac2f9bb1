/*
 * Turns a photo or a voice recording into stored pieces of the current project. Pictures from the
 * camera, the library or the desktop meet in prepare, recordings in uploadVoice, and both go out
 * through send, which keeps one upload in m_upload. onReply closes that upload and passes
 * recognised items to addItems, or holds it until verified or verificationAbandoned is called.
 * Callbacks from the camera and the library test m_alive first, as they may come after this object
 * has gone. Once a picture is marked as processing, each way out has to clear the mark, or it
 * stays set.
 */
#include "editor/SmartInput.h"

#include "core/AtomicFile.h"
#include "core/Failure.h"
#include "data/DbTransaction.h"
#include "editor/PieceModel.h"
#include "editor/SmartPhoto.h"
#include "localization/I18n.h"
#include "platform/Platform.h"
#include "state/PubValue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;
using Source = SmartReply::Source;

namespace {

// Both prefixes end in a dot, because the last part of a key is appended as it is:
// "newProject.image." and "processing" give "newProject.image.processing".
const QString ImageKeys = u"newProject.image."_s;
const QString VoiceKeys = u"newProject.voice."_s;

// The material of the project's last piece; in an empty project, the first of the project's kind.
qint64 materialForNewPieces(DbTransaction &db, qint64 projectId, bool bars)
{
    QList<OrderDetailRow> rows = db.getOrderDetails(projectId).rows();
    // Only pieces: the project's stock rows have materials of their own.
    rows.removeIf([](const OrderDetailRow &row) { return row.isSheet != 0; });
    // The newest piece is found by its highest id, so the order in which the database returns the
    // rows does not matter.
    if (!rows.isEmpty())
        return std::max_element(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.id < b.id; })
            ->productId;
    const int type = int(bars ? ProductType::Profile : ProductType::Sheet);
    for (const ProductRow &product : db.loadProducts().rows())
        if (product.type == type)
            return product.id;
    // Reached only when the project has no pieces and the catalogue has no product of its kind.
    return db.getLastProductId(projectId);
}

} // namespace

SmartInput::SmartInput(QObject *parent)
    : QObject(parent)
    , m_recorder(new VoiceRecorder(this))
    , m_client(SenderPolicy::optimizationJob())
{
    connect(m_recorder, &VoiceRecorder::recordingStarted, this, [this] { say(VoiceKeys + u"recordingStarted"_s, 2); });
    connect(m_recorder, &VoiceRecorder::recordingStopped, this, &SmartInput::onRecordingStopped);
    connect(m_recorder, &VoiceRecorder::error, this, [this](const QString &text) {
        qDebug().noquote() << "[VoiceRecorder]" << text;
        say(VoiceKeys + u"recordingError"_s);
    });
}

SmartInput::~SmartInput()
{
    // The reply callback holds a bare this and makes no m_alive check, so the call is cancelled
    // before anything else is taken down.
    m_call.cancel();
    m_recorder->dispose();
    deleteGalleryCopy();
}

void SmartInput::setPieces(PieceModel *pieces)
{
    if (std::exchange(m_pieces, pieces) != pieces)
        Q_EMIT piecesChanged();
}

void SmartInput::say(const QString &key, double seconds)
{
    Q_EMIT toast(I18n::t(key), seconds);
}

void SmartInput::setImageProcessing(bool busy)
{
    // The old value is compared with the new one, so setting the same state twice signals once.
    if (std::exchange(m_imageProcessing, busy) != busy)
        Q_EMIT busyChanged();
}

// Photo.

void SmartInput::takePhoto()
{
    if (!photoAllowed())
        return;
    Camera *camera = Platform::instance().camera();
    if (!camera) {
        say(ImageKeys + u"cameraUnsupported"_s);
        return;
    }
    if (camera->permission() == MediaPermission::Granted) {
        launchCamera();
        return;
    }
    // The answer may come long after the question, when the editor is closed. The weak pointer
    // expires with this object, and the callback then returns before it touches a member.
    const std::weak_ptr<bool> alive = m_alive;
    const bool asked = camera->requestPermission([this, alive](MediaPermission answer) {
        if (alive.expired())
            return;
        if (answer == MediaPermission::Granted)
            launchCamera();
        else
            say(ImageKeys + u"cameraPermissionDenied"_s);
    });
    // False means that the question could not be put, which the user is told in the same words as
    // a refusal.
    if (!asked)
        say(ImageKeys + u"cameraPermissionDenied"_s);
}

void SmartInput::launchCamera()
{
    // The camera is fetched and tested again, since this may run from a late permission answer and
    // not straight from takePhoto.
    Camera *camera = Platform::instance().camera();
    const std::weak_ptr<bool> alive = m_alive;
    if (!camera || !camera->capture([this, alive](const CameraShot &shot) {
            if (!alive.expired())
                onShot(shot);
        }))
        say(ImageKeys + u"cameraPermissionDenied"_s);
}

void SmartInput::onShot(const CameraShot &shot)
{
    // photoAllowed is asked a second time because things may have changed while the camera was
    // open. A cancelled shot ends without a message.
    if (shot.outcome == CameraShot::Outcome::Cancelled || !photoAllowed())
        return;
    if (shot.outcome == CameraShot::Outcome::Failed || shot.picture.isEmpty()) {
        qDebug().noquote() << "[SmartInput] the camera failed:" << shot.error;
        say(ImageKeys + u"captureError"_s);
        return;
    }
    Q_EMIT pictureChosen();
    // Set before prepare, which clears it again when the picture cannot be used; the other order
    // would leave it set after a failure.
    setImageProcessing(true);
    Q_EMIT persistentToast(I18n::t(ImageKeys + u"processing"_s));
    prepare(QImage::fromData(shot.picture), false);
}

void SmartInput::pickPhoto()
{
    if (!photoAllowed())
        return;
    Platform &platform = Platform::instance();
    // On such a platform the picture is a fixed file, photo.jpg in the desktop folder, and the
    // library and its permission are not touched.
    if (platform.takesDesktopPhoto()) {
        const QString photo = QDir(platform.desktopFolder()).filePath(u"photo.jpg"_s);
        if (!QFileInfo(photo).isFile())
            say(ImageKeys + u"desktopPhotoNotFound"_s);
        else
            processFile(photo);
        return;
    }
    PhotoLibrary *library = platform.photoLibrary();
    if (!library) {
        say(ImageKeys + u"galleryUnsupported"_s);
        return;
    }
    // Only an undecided permission leads to a question; one already refused is told at once.
    switch (library->authorisation()) {
    case MediaPermission::Granted:
        browseLibrary();
        return;
    case MediaPermission::Undecided: {
        const std::weak_ptr<bool> alive = m_alive;
        const bool asked = library->requestAuthorisation([this, alive](MediaPermission answer) {
            if (alive.expired())
                return;
            if (answer == MediaPermission::Granted)
                browseLibrary();
            else
                say(ImageKeys + u"galleryPermissionDenied"_s);
        });
        if (!asked)
            say(ImageKeys + u"galleryPermissionDenied"_s);
        return;
    }
    case MediaPermission::Refused:
        say(ImageKeys + u"galleryPermissionDenied"_s);
        return;
    }
}

void SmartInput::browseLibrary()
{
    PhotoLibrary *library = Platform::instance().photoLibrary();
    const std::weak_ptr<bool> alive = m_alive;
    if (!library || !library->browse([this, alive](const LibraryPick &pick) {
            if (!alive.expired())
                onPick(pick);
        }))
        say(ImageKeys + u"galleryReadError"_s);
}

void SmartInput::onPick(const LibraryPick &pick)
{
    if (pick.outcome == LibraryPick::Outcome::Cancelled || !photoAllowed())
        return;
    if (pick.outcome == LibraryPick::Outcome::Failed) {
        qDebug().noquote() << "[SmartInput] the photo library failed:" << pick.error;
        say(ImageKeys + u"galleryReadError"_s);
        return;
    }
    // A pick that succeeded without a path is dropped silently.
    if (!pick.path.isEmpty())
        processFile(pick.path);
}

QString SmartInput::galleryCopy() const
{
    // One fixed path means that there is at most one copy, which the next pick replaces. The name
    // has no suffix, so QImage has to tell the format from the content.
    return QDir(Platform::instance().storageFolder()).filePath(u"Tavrin/image-input/gallery_source"_s);
}

void SmartInput::deleteGalleryCopy() const
{
    QFile::remove(galleryCopy());
}

void SmartInput::processFile(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        say(ImageKeys + u"galleryReadError"_s);
        return;
    }
    // The format is judged on the picked path, as the copy has no suffix, and before anything is
    // written.
    if (SmartPhoto::isUnsupportedFormat(path)) {
        say(ImageKeys + u"unsupportedFormat"_s);
        return;
    }
    // A copy of our own, so that the picked file may go away while it is read.
    deleteGalleryCopy();
    QByteArray picture;
    try {
        // picture stays null when the read throws and is filled when only the write does; the
        // handler below tells the two apart by that.
        picture = AtomicFile::read(path);
        AtomicFile::write(galleryCopy(), picture);
    } catch (const Failure &failure) {
        qDebug("[SmartInput] the photo could not be copied: %s", qPrintable(faultOf(failure)));
        // A picture that could not be read says so; a copy that our storage refused says what refused it.
        const bool refused = !picture.isNull() && failure.cause() != Failure::Cause::Unknown;
        say(refused ? Failure::savingKey(failure) : ImageKeys + u"galleryReadError"_s);
        return;
    }
    Q_EMIT pictureChosen();
    setImageProcessing(true);
    Q_EMIT persistentToast(I18n::t(ImageKeys + u"processing"_s));
    // QImage loads the whole file here, so prepare may delete the copy while it still holds the
    // picture.
    prepare(QImage(galleryCopy()), true);
}

void SmartInput::prepare(const QImage &picture, bool fromGallery)
{
    // An empty result stands for a picture that could not be decoded. The copy is deleted either
    // way; after a camera shot there is normally none, and removing a missing file does nothing.
    const QByteArray jpeg = SmartPhoto::encode(picture);
    deleteGalleryCopy();
    if (jpeg.isEmpty()) {
        qDebug("[SmartInput] the picture could not be decoded");
        setImageProcessing(false);
        say(ImageKeys + (fromGallery ? u"galleryReadError"_s : u"captureError"_s));
        return;
    }
    uploadImage(jpeg);
}

void SmartInput::uploadImage(const QByteArray &jpeg)
{
    // The limit applies to the JPEG itself. The body sent is about a third larger, as base64
    // writes 4 characters for every 3 bytes.
    if (jpeg.size() > SmartPhoto::MaxBytes) {
        setImageProcessing(false);
        say(ImageKeys + u"fileTooLarge"_s);
        return;
    }
    const QJsonObject body{{u"image_base64"_s, QString::fromLatin1(jpeg.toBase64())},
                           {u"format"_s, u"jpeg"_s},
                           {u"language"_s, I18n::currentLocale()},
                           {u"unit"_s, m_pieces ? m_pieces->unit() : u"MM"_s},
                           {u"project_id"_s, PubValue::PROJECT_ID},
                           {u"input_kind"_s, u"parts_list"_s}};
    send({Source::Image, ImagePath, QJsonDocument(body).toJson(QJsonDocument::Compact)});
}

// Voice.

bool SmartInput::voiceTriggered()
{
    // A second press ends the recording, and the sound then goes on through onRecordingStopped.
    // True only tells the caller that a recording may begin; nothing is started here.
    if (m_recorder->isRecording()) {
        m_recorder->stop();
        return false;
    }
    return idle();
}

void SmartInput::startRecording()
{
    // Checked again, because an upload may have begun since voiceTriggered gave its answer.
    if (idle() && !m_recorder->isRecording())
        m_recorder->start();
}

void SmartInput::onRecordingStopped()
{
    Q_EMIT persistentToast(I18n::t(VoiceKeys + u"processing"_s));
    // The upload works from these bytes in memory; the cached file is not read back here.
    const QByteArray wav = m_recorder->wavBytes();
    if (wav.isEmpty()) {
        say(VoiceKeys + u"fileNotCreated"_s, 2);
        return;
    }
    qDebug().noquote() << "[SmartInput] recording kept at" << m_recorder->saveToCache();
    uploadVoice(wav);
}

void SmartInput::uploadVoice(const QByteArray &wav)
{
    if (wav.size() > MaxWavBytes) {
        say(VoiceKeys + u"fileTooLarge"_s, 2);
        return;
    }
    // A photo upload may have begun while the user spoke.
    if (uploading()) {
        say(VoiceKeys + u"processingError"_s);
        return;
    }
    const QJsonObject body{{u"audio_base64"_s, QString::fromLatin1(wav.toBase64())},
                           {u"format"_s, u"wav"_s},
                           {u"language"_s, u"fa"_s},
                           {u"unit"_s, m_pieces ? m_pieces->unit() : u"MM"_s},
                           {u"project_id"_s, PubValue::PROJECT_ID}};
    send({Source::Voice, VoicePath, QJsonDocument(body).toJson(QJsonDocument::Compact)});
}

// Sending.

void SmartInput::send(Upload upload)
{
    // The upload is taken by value, so verified can pass m_upload itself. An earlier call is
    // cancelled first, since its reply would otherwise be read with the source of the new upload.
    m_call.cancel();
    m_upload = std::move(upload);
    m_awaitingVerification = false;
    m_uploading = true;
    qDebug(">> Sending POST:%s", qPrintable(m_upload.path));
    // The client signs each attempt anew, a replay after a refresh as well.
    // Recognition is worked out before the service answers, as a job is.
    m_call = m_client.send({.method = "POST",
                            .path = m_upload.path,
                            .body = m_upload.body,
                            .silenceLimit = ServiceRequest::JobSilenceLimit,
                            .deadline = ServiceRequest::JobDeadline},
                           [this](const ServiceReply &reply) { onReply(reply); });
    Q_EMIT busyChanged();
}

void SmartInput::onReply(const ServiceReply &reply)
{
    const QString keys = SmartReply::family(m_upload.source);
    switch (reply.outcome) {
    case ServiceReply::Outcome::Replied: {
        qDebug("[HTTPStatus] %d", reply.status);
        const SmartReply::Answer answer = SmartReply::read(m_upload.source, reply.status, reply.body);
        // The upload is closed before the items are stored, so the busy state ends even when the
        // database refuses them. The source stays readable in m_upload afterwards.
        endUpload();
        if (answer.hasItems)
            addItems(m_upload.source, answer.items);
        else
            Q_EMIT toast(answer.text, answer.holdMs / 1000.0);
        return;
    }
    case ServiceReply::Outcome::TransportFailed:
        endUpload();
        say(keys + (reply.insecure ? u"securityError"_s : u"connectionError"_s));
        return;
    case ServiceReply::Outcome::RefreshFailed:
        endUpload();
        // A full disk in the editor's own words.
        if (reply.savingKey.isEmpty())
            say(u"newProject.authError"_s);
        else
            say(reply.savingKey == Failure::savingKey(Failure::Cause::NoSpace) ? u"newProject.saveError"_s
                                                                               : reply.savingKey);
        return;
    case ServiceReply::Outcome::VerificationNeeded:
        // The upload is not ended: m_uploading stays true and m_upload keeps the body for verified
        // to send again.
        m_awaitingVerification = true;
        Q_EMIT busyChanged();
        Q_EMIT verificationNeeded();
        return;
    }
}

void SmartInput::endUpload()
{
    m_awaitingVerification = false;
    m_uploading = false;
    // Only a picture sets the processing mark, so a voice upload leaves it alone.
    if (m_upload.source == Source::Image)
        setImageProcessing(false);
    Q_EMIT busyChanged();
}

void SmartInput::verified()
{
    // Ignored unless an upload is waiting. send clears the flag, so a second call does not send
    // the same body twice.
    if (m_awaitingVerification)
        send(m_upload);
}

void SmartInput::verificationAbandoned()
{
    if (m_awaitingVerification)
        endUpload();
}

// Rows.

void SmartInput::addItems(Source source, const QJsonArray &items)
{
    // An empty list gets its own message and leaves the database alone, while a list of invalid
    // items goes on and ends in a toast with their count.
    if (items.isEmpty()) {
        say(SmartReply::family(source) + u"noItems"_s);
        return;
    }
    const SmartReply::Items reading = SmartReply::readItems(items);
    int added = 0;
    // The cause of a refused write where one is known; the processing error otherwise.
    QString refused;
    try {
        DbTransaction &db = DbTransaction::getInstance();
        const qint64 project = PubValue::PROJECT_ID;
        // Typed text is written first, since the reload below reads the rows from the database
        // again. It also comes before the material is chosen, which looks at the stored pieces.
        if (m_pieces)
            m_pieces->commitPending();
        const qint64 material = materialForNewPieces(db, project, m_pieces && m_pieces->bars());
        int rotation = int(PieceRotation::Fixed);
        try {
            if (ProductRow::rotates(db.getTypeRotateId(material)))
                rotation = int(PieceRotation::Rotatable);
        } catch (const Failure &) {
            // A material that is gone leaves the pieces fixed.
        }
        // The pieces are stored whole or not at all, as the message then says.
        db.transaction([&] {
            for (const SmartReply::Piece &piece : reading.valid) {
                OrderDetailRow row;
                row.orderId = project;
                row.width = piece.width;
                row.height = piece.height;
                row.count = piece.count;
                row.label = piece.label;
                row.productId = material;
                row.typeRotate = rotation;
                db.addOrderDetails(row);
            }
        });
        // Set only once the transaction has returned. After a refusal it stays 0, and the grid is
        // not reloaded.
        added = int(reading.valid.size());
    } catch (const Failure &failure) {
        qDebug("[SmartInput] the pieces could not be stored: %s", failure.what());
        refused = failure.cause() == Failure::Cause::Unknown ? SmartReply::family(source) + u"processingError"_s
                                                             : Failure::savingKey(failure);
    }
    // Without a piece model the pieces are still stored and told in the toast, but there is no
    // grid to reload and rowsAdded is not sent.
    if (m_pieces && added > 0) {
        m_pieces->reload();
        Q_EMIT rowsAdded();
    }
    // Pieces that could not be stored are no invalid ones: the count would mislead.
    if (!refused.isEmpty())
        say(refused);
    else
        Q_EMIT toast(SmartReply::addedText(source, added, reading.invalid, I18n::isRTL()), 3);
}
