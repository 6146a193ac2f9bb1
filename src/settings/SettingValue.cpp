/*
 * Holds one number within its range and on its step. Steps and typed text both end in assign(),
 * which snaps, clamps and emits changed() only when the held value moves; adjust() and enter()
 * then add edited(). Loading a value or switching the unit therefore never counts as a user's
 * edit.
 */
#include "SettingValue.h"

#include "core/Numbers.h"
#include "localization/I18n.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

// Keeps 2.3 from turning into 2.3000000000000003 on the way through the step.
double tidy(double value)
{
    return Numbers::rounded(value, 6);
}

} // namespace

SettingValue::SettingValue(double value, double minimum, double maximum, double step, bool area, QObject *parent)
    : QObject(parent)
    , m_minimum(minimum)
    , m_maximum(std::min(maximum, 999.0))
    , m_step(step)
    , m_area(area)
{
    // The starting point if the value given is not finite, since assign() then refuses it.
    m_value = m_minimum;
    assign(value);
}

QString SettingValue::text() const
{
    return display(m_value, m_millimetres && !m_area, I18n::isRTL());
}

bool SettingValue::assign(double value)
{
    if (!std::isfinite(value))
        return false;
    // With minimum 0 and step 0.1, 2.34 is 23.4 steps, rounds to 23 and is held as 2.3. The clamp
    // comes last, so the limits hold even where they lie off the step.
    const double snapped = tidy(m_minimum + Numbers::rounded((value - m_minimum) / m_step, 0) * m_step);
    const double held = std::clamp(snapped, m_minimum, m_maximum);
    if (held == m_value)
        return false;
    m_value = held;
    Q_EMIT changed();
    return true;
}

void SettingValue::useMillimetres(bool millimetres)
{
    if (m_area)
        return;
    m_millimetres = millimetres;
    // A held 2.6 becomes 3 on the way to millimetres and stays 3 on the way back.
    m_step = millimetres ? 1 : 0.1;
    // Assigning snaps to whole numbers in millimetres; in centimetres the value already lies on the finer step.
    if (!assign(m_value))
        Q_EMIT changed();
}

bool SettingValue::adjust(int direction)
{
    // At a limit the clamp returns the held value, so assign() reports no change and edited() is
    // not sent.
    const double next
        = std::clamp(Numbers::rounded(m_value + direction * m_step, m_step >= 1 ? 0 : 1), m_minimum, m_maximum);
    if (!assign(next))
        return false;
    Q_EMIT edited();
    return true;
}

bool SettingValue::enter(const QString &typed)
{
    if (!assign(parse(typed)))
        return false;
    Q_EMIT edited();
    return true;
}

double SettingValue::parse(const QString &text)
{
    QString plain;
    for (const QChar c : text.trimmed()) {
        const char16_t u = c.unicode();
        if (u >= 0x06F0 && u <= 0x06F9)
            plain += QChar(u'0' + (u - 0x06F0));
        else if (u >= 0x0660 && u <= 0x0669)
            plain += QChar(u'0' + (u - 0x0660));
        else if (u == 0x066B || u == 0x060C || u == u',')
            plain += u'.';
        else
            plain += c;
    }
    // "5." and ".5" pass; an empty text, a sign, an exponent or a second point does not.
    static const QRegularExpression number(QStringLiteral("^([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    if (!number.match(plain).hasMatch())
        return std::nan("");
    const double value = plain.toDouble();
    // A very long run of digits passes the pattern but can overflow to infinity.
    return std::isfinite(value) ? value : std::nan("");
}

QString SettingValue::display(double value, bool integerOnly, bool rightToLeft)
{
    QString text = Numbers::toFixed(value, integerOnly ? 0 : 1);
    if (!rightToLeft)
        return text;
    for (QChar &c : text) {
        if (c.isDigit() && c.unicode() < 0x80)
            c = QChar(0x06F0 + (c.unicode() - u'0'));
        else if (c == u'.')
            c = QChar(0x066B);
    }
    return text;
}

double SettingValue::fontSize(double freeWidth, double widthAt15)
{
    // A text 60 wide at 15 points with 46 free gets 15 * 40 / 60 = 10. The inner limits of 1 keep
    // a zero width from dividing.
    return std::min(15.0, std::max(9.0, 15 * std::max(1.0, freeWidth - 6) / std::max(1.0, widthAt15)));
}
