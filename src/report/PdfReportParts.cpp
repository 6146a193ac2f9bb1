/*
 * Helpers shared by the parts of the report: placing text by reading direction, plain text of JSON
 * values, hatching and section titles. They hold no state and ask I18n for the direction on each
 * call.
 */
#include "report/PdfReportParts.h"

#include "localization/I18n.h"

using namespace Qt::StringLiterals;

namespace PdfReportParts {

QColor rgb(quint32 value)
{
    return QColor((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

QString t(const char *key)
{
    return I18n::t(QString::fromLatin1(key));
}

bool rtl()
{
    return I18n::isRTL();
}

Direction reading()
{
    return rtl() ? Direction::RightToLeft : Direction::LeftToRight;
}

void byDirection(Layer &layer, const QString &text, int size, bool bold, QColor color, double left, double right,
                 double y, bool ownDirection)
{
    // The language picks the anchor and alignment; ownDirection changes only the order in which
    // the text itself is read.
    const Direction direction = ownDirection ? PdfCanvas::directionOf(text) : reading();
    if (rtl())
        layer.phrase(text, size, bold, color, Align::Right, right, y, direction);
    else
        layer.phrase(text, size, bold, color, Align::Left, left, y, direction);
}

QString asText(const QJsonValue &value)
{
    // Fifteen significant digits hide binary noise, so 0.1 + 0.2 prints as 0.3. Null, arrays and
    // objects give an empty text.
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    if (value.isString())
        return value.toString();
    if (value.isBool())
        return value.toBool() ? u"true"_s : u"false"_s;
    return {};
}

QString percentSign()
{
    return rtl() ? u"٪"_s : u"%"_s;
}

void hatch(Layer &layer, double x, double y, double width, double height, QColor color, bool crossed)
{
    if (!(width > 0) || !(height > 0))
        return;
    // t is where a line meets the top edge, extended to the left. In a box 10 wide and 20 high, t
    // = -6 runs from 14 above the bottom at the left edge to 4 above it at the right.
    for (double t = -height; t <= width; t += 7) {
        const double x1 = std::max(0.0, t);
        const double x2 = std::min(width, t + height);
        if (!(x2 > x1))
            continue;
        layer.line(x + x1, y + height - (x1 - t), x + x2, y + height - (x2 - t), color, 0.45);
        if (crossed)
            layer.line(x + x1, y + x1 - t, x + x2, y + x2 - t, color, 0.45);
    }
}

double sectionTitle(Build &build, const QString &title, const QString &subtitle, double top)
{
    byDirection(build.canvas.over(), title, 14, true, Ink, Left, Right, top);
    if (!subtitle.isEmpty())
        byDirection(build.canvas.over(), subtitle, 9, false, QColor(0x94A3B8), Left, Right, top - 19);
    return top - 38;
}

} // namespace PdfReportParts
