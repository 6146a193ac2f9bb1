#pragma once

#include <QString>
#include <optional>

// Writes JSON text member by member, in the order of the calls, so that equal documents give equal bytes.
class JsonText
{
public:
    static QString string(const QString &text);
    // Shortest decimal form, never with an exponent below 1e21; null for what is no finite number.
    static QString number(double value);
    static QString number(qint64 value) { return QString::number(value); }
    static QString number(int value) { return QString::number(value); }
    static QString number(const std::optional<double> &value)
    {
        return value ? number(*value) : QStringLiteral("null");
    }
    static QString boolean(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
    // A null text is written as null.
    static QString nullableString(const QString &text) { return text.isNull() ? QStringLiteral("null") : string(text); }

    // Members of an object as they are added.
    class Object
    {
    public:
        Object &add(QStringView name, const QString &json);
        QString text() const { return m_text + u'}'; }

    private:
        QString m_text = QStringLiteral("{");
    };
};
