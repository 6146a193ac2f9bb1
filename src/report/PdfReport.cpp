/*
 * Turns an optimization result into the bytes of a PDF. build sets m_phase before each step and
 * hands it by reference to the drawing functions, so after a throw it names the step that was
 * under way. The kind of the first page decides for the whole result whether bars or sheets are
 * drawn. A y coordinate then passes from the invoice to the statistics to the box of unplaced
 * pieces.
 */
#include "report/PdfReport.h"

#include "core/Numbers.h"
#include "localization/I18n.h"
#include "optimization/OptimizationResult.h"
#include "report/PdfCanvas.h"
#include "report/PdfReportParts.h"

#include <cmath>

using namespace Qt::StringLiterals;

QString PdfReport::fmtFa(double value)
{
    // NaN and infinities print as 0.
    if (!std::isfinite(value))
        value = 0;
    QString text = Numbers::toFixed(value, 2);
    // Without a point the zeros are part of the number: 100 must not shrink to 1.
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    // A tiny negative value can round to "-0.00", which the trimming leaves as "-0".
    if (text == u"-0"_s)
        text = u"0"_s;
    const qsizetype point = text.indexOf(u'.');
    const qsizetype digitsStart = text.startsWith(u'-') ? 1 : 0;
    // Groups from the right, so earlier insertions do not shift the places still to come:
    // "1234567.5" gets commas at 4 and then 1, giving "1,234,567.5". Stopping above digitsStart
    // keeps "-123" from becoming "-,123".
    for (qsizetype i = (point < 0 ? text.size() : point) - 3; i > digitsStart; i -= 3)
        text.insert(i, u',');
    return I18n::digits(text);
}

QByteArray PdfReport::build(const OptimizationResult *result)
{
    m_phase = u"validate"_s;
    if (!result)
        throw PdfBuildError(u"InvalidArgument"_s, 1, u"Optimization result is missing"_s);
    m_phase = u"writer"_s;
    PdfCanvas canvas(u"Tavrin"_s);
    m_phase = u"font"_s;
    if (!PdfCanvas::fontIsLoaded())
        throw PdfBuildError(u"FontError"_s, 4, u"The report font cannot be loaded"_s);
    m_phase = u"content"_s;
    PdfReportParts::Build report{canvas, m_display, m_phase};
    const QList<ResultPage> &pages = result->pages();
    if (!pages.isEmpty() && pages.first().isOneDimensional) {
        m_phase = u"branch-groups"_s;
        for (const BarMaterialGroup &group : groupOneDimensionalPages(pages))
            PdfReportParts::drawBarGroup(report, group.pages);
    } else {
        for (qsizetype i = 0; i < pages.size(); ++i)
            PdfReportParts::drawSheetMap(report, pages[i], int(i));
    }
    m_phase = u"summary"_s;
    // The totals follow the maps; a result without a summary ends with its maps.
    if (result->summary()) {
        // The invoice is drawn first, as the argument, and the y it returns is where the
        // statistics begin.
        const double y = PdfReportParts::drawStatistics(report, *result, PdfReportParts::drawInvoice(report, *result));
        PdfReportParts::drawUnplacedPieces(
            report, ResultReading::summaryNumber(result->summary()->json, {u"CountUnplacedParts"}, 0), y);
    }
    m_phase = u"finalize"_s;
    QByteArray bytes;
    try {
        bytes = canvas.finish();
    } catch (const std::runtime_error &error) {
        throw PdfBuildError(u"WriterError"_s, 2, QString::fromUtf8(error.what()));
    }
    if (bytes.isEmpty())
        throw PdfBuildError(u"EmptyExport"_s, 3, u"Empty PDF export"_s);
    m_phase = u"complete"_s;
    return bytes;
}
