#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

class IOSDocumentPicker;

// Lets the user choose a workbook and reads it whole, a piece per turn of the event loop so that the screen keeps
// drawing. One pick or read at a time; each accepted one answers once, unless the picker is disposed first.
class ExcelFilePicker
{
public:
    // Empty bytes when the user cancelled.
    using Picked = std::function<void(const QByteArray &bytes)>;
    using Failed = std::function<void(const QString &text)>;

    static constexpr qint64 maximumBytes = 20 * 1024 * 1024;
    // Read in one turn of the event loop.
    static constexpr qint64 chunkBytes = 256 * 1024;

    ExcelFilePicker();
    ~ExcelFilePicker();
    // False when a pick or read is under way or the picker is disposed.
    bool browse(Picked onPicked, Failed onError);
    // Reads a chosen file under the same limits; false when a read is under way or the picker is disposed.
    bool loadSelectedFile(const QString &path, Picked onPicked, Failed onError);
    bool isActive() const { return bool(m_onPicked); }
    bool isReading() const { return m_file.isOpen(); }
    void dispose();

private:
    void browseOnIOS();
    void openDialog();
    void dialogFailed(const QString &name, int code);
    void selected(const QString &path);
    void readChunk();
    void showNative();
    void recoverNative();
    // Every answer ends here: the dialog, the stream and the iPhone's picker go, then the answer is given.
    void finish(const QByteArray &bytes, const QString &error);

    Picked m_onPicked;
    Failed m_onError;
    bool m_disposed = false;
    // This picker set the shared flag that a system dialog is in front.
    bool m_nativeActive = false;
    // The chooser opens at most once in a pick.
    bool m_dialogOpened = false;
    quint64 m_pick = 0;
    QFile m_file;
    QByteArray m_buffer;
    QTimer m_reader;
    std::unique_ptr<IOSDocumentPicker> m_iosPicker;
    std::unique_ptr<IOSDocumentPicker> m_spentPicker;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
