#pragma once

#include "files/ExportFileActions.h"
#include "report/PdfReport.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class OptimizationResult;

// The result viewer's PDF actions: builds the cutting report of the result on show, names it after the project,
// and saves or shares it. The display switches are the viewer's own.
class PdfFileActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool colorMode MEMBER m_colorMode NOTIFY displayChanged)
    Q_PROPERTY(bool showDims MEMBER m_showDims NOTIFY displayChanged)
    Q_PROPERTY(bool showTags MEMBER m_showTags NOTIFY displayChanged)
    // The settings unit, "MM" or "CM".
    Q_PROPERTY(QString unit MEMBER m_unit NOTIFY displayChanged)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    // The folder of the report saved last; "" before the first save.
    Q_PROPERTY(QString savedFolder READ savedFolder NOTIFY saved)

public:
    explicit PdfFileActions(QObject *parent = nullptr);
    ~PdfFileActions() override;

    static ExportFileActions::Kind kind();

    // The result is the document as text or as an object, by default the one on show (PubValue::JSON); the report
    // is named after PubValue::PROJECT_NAME.
    Q_INVOKABLE void exportPdf(const QVariant &result = {});
    Q_INVOKABLE bool sharePdf(const QVariant &result = {});
    // Opens the folder of the last saved report; on failure folderError() tells where to find it.
    Q_INVOKABLE bool openSavedFolder();

    void exportResult(const OptimizationResult *result);
    bool shareResult(const OptimizationResult *result);

    bool isBusy() const { return m_files.isPending(); }
    QString savedFolder() const { return m_savedFolder; }
    static QString fileName();
    // Three lines for support: the step reached, the error, the runtime.
    static QString buildErrorDetails(const QString &phase, const PdfBuildError &error);
    ExportFileActions &files() { return m_files; }

Q_SIGNALS:
    void displayChanged();
    void busyChanged();
    void saved(const QString &file);
    // A text for a toast.
    void saveFailed(const QString &text);
    void shareFailed(const QString &text);
    // The report could not be built: the details to show and copy.
    void buildFailed(const QString &details);
    void folderError(const QString &text);

private:
    std::optional<QByteArray> build(const OptimizationResult *result);

    ExportFileActions m_files;
    bool m_colorMode = true;
    bool m_showDims = true;
    bool m_showTags = true;
    QString m_unit = QStringLiteral("CM");
    QString m_savedFolder;
};
