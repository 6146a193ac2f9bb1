#pragma once

#include <QObject>
#include <QVariant>

// The iPhone's own document-picker extension, as the system hands it to us: named calls with one answer each, and
// statuses that arrive later with a code and a level text.
class DocumentPickerExtension : public QObject
{
    Q_OBJECT

public:
    // "isSupported", "browseExcel", "releaseSelectedFile". Throws std::runtime_error when the call failed.
    virtual QVariant call(const QString &function) = 0;

Q_SIGNALS:
    void status(const QString &code, const QString &level);
};
