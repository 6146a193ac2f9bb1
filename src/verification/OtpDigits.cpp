/*
 * Reduces text to plain ASCII digits and formats times: foldDigits() maps Persian and Arabic-Indic
 * digits one for one, normalize() and extract() build on it, and clock() shows a countdown.
 */
#include "OtpDigits.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

QString foldDigits(QString text)
{
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar(u'0' + (u - 0x06F0));
        else if (u >= 0x0660 && u <= 0x0669)
            c = QChar(u'0' + (u - 0x0660));
    }
    return text;
}

} // namespace

QString OtpDigits::normalize(const QString &value)
{
    QString digits;
    for (const QChar c : foldDigits(value))
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    return digits;
}

std::optional<QString> OtpDigits::extract(const QString &message)
{
    if (message.isEmpty())
        return std::nullopt;
    // The patterns look for 0 to 9 alone, so the digits are folded first.
    const QString text = foldDigits(message);
    static const QRegularExpression keyword(
        u"(?:code|otp|رمز|کد(?:\\s*(?:تایید|تأیید|ورود))?)\\s*[:：\\-]?\\s*([0-9]{4})(?![0-9])"_s,
        QRegularExpression::CaseInsensitiveOption);
    if (const auto match = keyword.match(text); match.hasMatch())
        return match.captured(1);
    // A digit on either side rules a group out, so 12345 yields neither 1234 nor 2345.
    static const QRegularExpression lone(u"(?:^|[^0-9])([0-9]{4})(?![0-9])"_s);
    if (const auto match = lone.match(text); match.hasMatch())
        return match.captured(1);
    return std::nullopt;
}

QString OtpDigits::clock(int seconds)
{
    const int left = std::max(0, seconds);
    // 125 seconds give "02:05", and a negative count gives "00:00".
    return u"%1:%2"_s.arg(left / 60, 2, 10, QChar(u'0')).arg(left % 60, 2, 10, QChar(u'0'));
}
