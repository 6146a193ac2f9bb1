#include "ui/inputs/TextRules.h"

#include "core/Numbers.h"
#include "localization/Convert_Numbers.h"

#include <QRegularExpression>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr char16_t ArabicDecimal = u'\u066B';

bool isDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'\u06F0' && u <= u'\u06F9') || (u >= u'\u0660' && u <= u'\u0669');
}

} // namespace

bool TextRules::accepts(Accept accept, QChar c)
{
    const char16_t u = c.unicode();
    switch (accept) {
    case Any:
        return true;
    case Digits:
        return isDigit(c);
    case Decimal:
        return isDigit(c) || u == u'.' || u == u',' || u == ArabicDecimal;
    case Label:
        return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z')
            || (u >= u'\u0600' && u <= u'\u06FF') || u == u' ';
    case SettingNumber:
        return isDigit(c) || u == u'.' || u == u',' || u == ArabicDecimal || u == u'\u060C';
    }
    return false;
}

QString TextRules::pieceLabel(const QString &text)
{
    // It becomes the piece's code on the plan, which no longer text could fit. Blanks around it are no part of it.
    return edit({}, text.trimmed(), -1, Label, PieceLabel).value(u"text"_s).toString().trimmed();
}

bool TextRules::isPieceSize(double size)
{
    // The largest of PieceSize digits; NaN fails every comparison.
    return size > 0 && size <= 99999 && std::isfinite(size);
}

bool TextRules::isPieceCount(double count)
{
    // The largest of PieceCount digits.
    return count > 0 && count <= 9999 && std::floor(count) == count;
}

QVariantMap TextRules::edit(const QString &before, const QString &after, int cursor, Accept accept, int limit)
{
    // The edit replaced the middle of the old text: what is common at both ends stayed.
    // The caret ends the insertion, which tells the place of a character typed beside its twin.
    const qsizetype shorter = std::min(before.size(), after.size());
    const qsizetype tailRoom = cursor >= 0 ? std::min<qsizetype>(shorter, after.size() - cursor) : shorter;
    qsizetype tail = 0;
    while (tail < tailRoom && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    qsizetype head = 0;
    while (head < shorter - tail && before[head] == after[head])
        ++head;

    QString added;
    for (const QChar c : after.mid(head, after.size() - head - tail))
        if (accepts(accept, c))
            added += c;
    const qsizetype kept = before.size() - (before.size() - head - tail);
    if (limit > 0 && kept + added.size() > limit)
        added.truncate(std::max<qsizetype>(0, limit - kept));

    const QString text = after.left(head) + added + after.right(tail);
    return {{u"text"_s, text}, {u"cursor"_s, int(head + added.size())}};
}

QString TextRules::normalized(const QString &text)
{
    QString value = Convert_Numbers::Convert_Persian2English(text);
    value.replace(QChar(ArabicDecimal), u'.');
    return value;
}

QString TextRules::displayed(const QString &value, bool rightToLeft)
{
    return rightToLeft ? Convert_Numbers::Convert_English2Persian(value) : value;
}

QString TextRules::decimal(const QString &text)
{
    QString value = normalized(text);
    value.remove(QRegularExpression(u"\\s"_s));
    if (value.isEmpty())
        return u"0"_s;
    const qsizetype comma = value.indexOf(u',');
    if (comma >= 0)
        value[comma] = u'.';

    const QStringList parts = value.split(u'.');
    QString whole = parts[0];
    // One decimal is kept, and only a digit: a stored size stays a number.
    QString fraction = parts.size() > 1 ? parts[1].left(1) : QString();
    if (!fraction.isEmpty() && !fraction[0].isDigit())
        fraction.clear();
    whole.remove(QRegularExpression(u"[^0-9]"_s));
    whole.remove(QRegularExpression(u"^0+"_s));
    if (whole.isEmpty())
        whole = u"0"_s;
    return fraction.isEmpty() ? whole : whole + u'.' + fraction;
}

QString TextRules::price(const QString &text)
{
    QString digits = normalized(text);
    digits.remove(u',');
    const double value = Numbers::fromText(digits.trimmed());
    if (!std::isfinite(value))
        return u"0"_s;
    return Numbers::grouped(Numbers::toFixed(value, 0));
}

QString TextRules::plainNumber(const QString &text)
{
    QString value = normalized(text);
    value.remove(u',');
    return value;
}

QString TextRules::catalogueName(const QString &text)
{
    // Only the first three Persian yehs become Arabic ones; the rest of a long name keeps what was typed.
    QString name = text;
    for (qsizetype at = 0, changed = 0; changed < 3 && (at = name.indexOf(u'\u06CC', at)) >= 0; ++changed)
        name[at] = u'\u064A';
    return name;
}

QString TextRules::catalogueShown(CatalogueKind kind, const QString &text)
{
    if (kind == CatalogueName)
        return catalogueName(text);
    return kind == CataloguePrice ? price(text) : plainNumber(text);
}

QString TextRules::catalogueCleaned(CatalogueKind kind, const QString &text, const QString &before)
{
    if (kind == CatalogueName)
        return text.isEmpty() ? before : text;
    return kind == CataloguePrice ? price(text) : decimal(text);
}
