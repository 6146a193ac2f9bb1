/*
 * Holds the code as one string per box, empty or a single digit, and turns each edit into new
 * contents and a next position. edited() and emptyBackspace() serve separate inputs and ask for a
 * focus move by signal, whereas typed() serves one shared input and moves the active index itself.
 * Raw text passes through OtpDigits::normalize before it reaches a box.
 */
#include "OtpBoxes.h"

#include "OtpDigits.h"

OtpBoxes::OtpBoxes(QObject *parent)
    : QObject(parent)
    , m_digits(OtpDigits::Length)
{
}

QString OtpBoxes::text() const
{
    return m_digits.join(QString());
}

void OtpBoxes::setText(const QString &value)
{
    const QString digits = OtpDigits::normalize(value).left(OtpDigits::Length);
    for (int i = 0; i < OtpDigits::Length; ++i)
        m_digits[i] = i < digits.size() ? QString(digits[i]) : QString();
    Q_EMIT digitsChanged();
}

void OtpBoxes::setActiveIndex(int index)
{
    index = std::clamp(index, 0, OtpDigits::Length - 1);
    if (index == m_active)
        return;
    m_active = index;
    Q_EMIT activeIndexChanged();
}

void OtpBoxes::edited(int index, const QString &raw)
{
    if (index < 0 || index >= OtpDigits::Length)
        return;
    const QString digits = OtpDigits::normalize(raw);
    const QString old = m_digits[index];
    // A lone letter in an empty box gives no digit either, but raw differs from old, so
    // digitsChanged still goes out and the input can drop the letter.
    if (digits == old && raw == old)
        return;
    if (digits.size() >= OtpDigits::Length) {
        setText(digits);
        return;
    }
    if (digits.size() >= 2) {
        for (int i = 0; i < digits.size() && index + i < OtpDigits::Length; ++i)
            m_digits[index + i] = digits[i];
    } else {
        m_digits[index] = digits;
    }
    Q_EMIT digitsChanged();
    // With "56" entered in box 1, boxes 1 and 2 are filled and the focus goes to box 3. The min
    // keeps "789" in box 2 from asking for box 5.
    if (!digits.isEmpty() && index < OtpDigits::Length - 1)
        Q_EMIT focusRequested(std::min<int>(OtpDigits::Length - 1, index + digits.size()));
    else if (digits.isEmpty() && index > 0 && !old.isEmpty())
        Q_EMIT focusRequested(index - 1);
}

void OtpBoxes::emptyBackspace(int index)
{
    if (index <= 0 || index >= OtpDigits::Length || !m_digits[index].isEmpty())
        return;
    m_digits[index - 1].clear();
    Q_EMIT digitsChanged();
    Q_EMIT focusRequested(index - 1);
}

void OtpBoxes::typed(const QString &raw, const QString &prefix)
{
    const QString old = m_digits[m_active];
    // The input still holds what it was given, so nothing was edited.
    if (raw == prefix + old)
        return;
    const QString digits = OtpDigits::normalize(raw);
    if (digits.size() >= OtpDigits::Length) {
        for (int i = 0; i < OtpDigits::Length; ++i)
            m_digits[i] = digits[i];
    } else if (!digits.isEmpty()) {
        for (int i = 0; i < digits.size() && m_active + i < OtpDigits::Length; ++i)
            m_digits[m_active + i] = digits[i];
        // The clamp in setActiveIndex() keeps the last box active once it is filled: 3 + 1 becomes
        // 3.
        setActiveIndex(m_active + int(digits.size()));
    } else {
        m_digits[m_active].clear();
        if (m_active > 0) {
            // The prefix itself was deleted: a backspace in an empty box.
            if (old.isEmpty() && raw.isEmpty())
                m_digits[m_active - 1].clear();
            setActiveIndex(m_active - 1);
        }
    }
    Q_EMIT digitsChanged();
}

int OtpBoxes::firstEmpty() const
{
    const int empty = int(m_digits.indexOf(QString()));
    return empty < 0 ? OtpDigits::Length - 1 : empty;
}
