/*
 * Reads typed numbers in two ways, as cleaned text for storing and as a double while the user
 * types; input that reads as no number gives zero in both.
 */
#include "editor/PieceText.h"

#include "core/Numbers.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace PieceText {

// Extra decimals are cut, not rounded: "12,38" becomes "12.38" and then "12.3". "1.2.3" is cut at
// its second point to "1.2", and ",5" becomes "0.5".
QString cleanDecimal(const QString &input)
{
    QString text = input;
    text.remove(QRegularExpression(u"\\s"_s));
    if (text.isEmpty())
        return u"0"_s;
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0)
        text[comma] = u'.';
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0) {
        const qsizetype second = text.indexOf(u'.', point + 1);
        if (second >= 0)
            text.truncate(second);
        if (text.startsWith(u'.'))
            text.prepend(u'0');
        const qsizetype at = text.indexOf(u'.');
        text.truncate(at + 2);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    bool ok = false;
    if (!text.contains(u'.')) {
        // Going through an integer turns "007" into "7"; a whole number too big for 64 bits gives
        // "0".
        const qlonglong whole = text.toLongLong(&ok);
        return ok ? QString::number(whole) : u"0"_s;
    }
    // Two commas in a row leave a text such as "1,"; it has no usable size.
    text.toDouble(&ok);
    return ok ? text : u"0"_s;
}

double liveNumber(const QString &input)
{
    QString text = input.trimmed();
    if (text.isEmpty())
        return 0;
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0)
        text[comma] = u'.';
    if (text.endsWith(u'.'))
        text.chop(1);
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

} // namespace PieceText
