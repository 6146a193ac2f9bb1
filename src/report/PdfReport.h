#pragma once

#include "optimization/ResultReading.h"

#include <QByteArray>
#include <QString>
#include <stdexcept>

class OptimizationResult;

// The display switches of the result viewer that the printed report follows, and the length unit it opened with.
struct PdfDisplay
{
    bool colorMode = true;
    bool showDims = true;
    bool showTags = true;
    ResultReading::LengthUnit unit = ResultReading::LengthUnit::Centimetres;
};

// Why a report could not be built: a kind, a number and a message for the error details.
class PdfBuildError : public std::runtime_error
{
public:
    PdfBuildError(QString kind, int code, const QString &message)
        : std::runtime_error(message.toStdString())
        , m_kind(std::move(kind))
        , m_code(code)
    {
    }

    QString kind() const { return m_kind; }
    int code() const { return m_code; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    QString m_kind;
    int m_code = 0;
};

// The A4 cutting report of a result: sheet maps two to a page, or bar maps by material, then the invoice and the
// statistics. Texts follow the current language.
class PdfReport
{
public:
    explicit PdfReport(PdfDisplay display = {})
        : m_display(display)
    {
    }

    // The whole document; throws PdfBuildError and leaves the step that failed in phase().
    QByteArray build(const OptimizationResult *result);
    // The last step reached; "complete" after a build that succeeded.
    const QString &phase() const { return m_phase; }

    // Two decimals at most, thousands grouped with ",", Persian digits in right to left.
    static QString fmtFa(double value);

private:
    PdfDisplay m_display;
    QString m_phase = QStringLiteral("start");
};
