#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The four boxes of a one-time code, read from left to right in every layout: what each holds, which one is
// active, and where typing, pasting and deleting move the focus.
class OtpBoxes : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList digits READ digits NOTIFY digitsChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY digitsChanged)
    Q_PROPERTY(int activeIndex READ activeIndex WRITE setActiveIndex NOTIFY activeIndexChanged)

public:
    explicit OtpBoxes(QObject *parent = nullptr);

    QStringList digits() const { return m_digits; }
    // The digits of boxes 0 to 3 in order, empty boxes skipped.
    QString text() const;
    // Keeps the first four digits, fills from box 0 and empties the rest; reports a change also when none happened.
    void setText(const QString &value);
    int activeIndex() const { return m_active; }
    void setActiveIndex(int index);

    // What box i holds after the user's edit; the digits of a paste spill into the boxes after it.
    Q_INVOKABLE void edited(int index, const QString &raw);
    // A backspace in an empty box empties the previous one and moves there.
    Q_INVOKABLE void emptyBackspace(int index);
    // The one hidden input of a phone, which holds the prefix and the active box's digit, after the user's edit.
    Q_INVOKABLE void typed(const QString &raw, const QString &prefix);
    // The first empty box, or the last when all are filled.
    Q_INVOKABLE int firstEmpty() const;

Q_SIGNALS:
    void digitsChanged();
    void activeIndexChanged();
    void focusRequested(int index);

private:
    QStringList m_digits;
    int m_active = 0;
};
