#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class DocumentPickerExtension;

// The iPhone's document picker, over the program's own extension. One pick waits for its one status at a time.
class IOSDocumentPicker : public QObject
{
    Q_OBJECT

public:
    static constexpr auto EXTENSION_ID = "com.nuv.DocumentPicker";
    static constexpr auto SELECT = "documentPickerSelect";
    static constexpr auto CANCEL = "documentPickerCancel";
    static constexpr auto ERROR = "documentPickerError";

    // Without the extension, or when the system refused it, the picker is never supported.
    IOSDocumentPicker();
    ~IOSDocumentPicker() override;

    bool isSupported() const;
    // True when the picker was presented; exactly one of the three signals follows.
    bool browseExcel();
    // A "file://" address, after a selection.
    QString selectedURL() const { return m_selectedURL; }
    // "type", "size", "presentation", "busy", or anything else for a failure to read.
    QString errorCode() const { return m_errorCode; }
    // Gives up the access to the picked file.
    void releaseSelectedFile();
    void dispose();

Q_SIGNALS:
    void selected();
    void cancelled();
    void failed();

private:
    void onStatus(const QString &code, const QString &level);

    std::unique_ptr<DocumentPickerExtension> m_context;
    bool m_active = false;
    bool m_disposed = false;
    QString m_selectedURL;
    QString m_errorCode;
};
