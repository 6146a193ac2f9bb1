/*
 * Escapes strings, formats numbers and joins object members into compact JSON text with no
 * document tree in between. An Object grows a single string from the opening brace; names pass
 * through string(), while values are pasted in as given, so they must already be JSON.
 */
#include "optimization/JsonText.h"

#include "core/Numbers.h"

#include <cmath>

using namespace Qt::StringLiterals;

QString JsonText::string(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (const QChar c : text) {
        switch (char16_t(c.unicode())) {
        case u'"':
            out += uR"(\")"_s;
            break;
        case u'\\':
            out += uR"(\\)"_s;
            break;
        case u'\n':
            out += uR"(\n)"_s;
            break;
        case u'\r':
            out += uR"(\r)"_s;
            break;
        case u'\t':
            out += uR"(\t)"_s;
            break;
        case u'\b':
            out += uR"(\b)"_s;
            break;
        case u'\f':
            out += uR"(\f)"_s;
            break;
        default:
            if (c.unicode() < 0x20)
                out += u"\\u%1"_s.arg(uint(c.unicode()), 4, 16, QChar(u'0'));
            else
                out += c;
        }
    }
    out += u'"';
    return out;
}

QString JsonText::number(double value)
{
    return std::isfinite(value) ? Numbers::toText(value) : u"null"_s;
}

JsonText::Object &JsonText::Object::add(QStringView name, const QString &json)
{
    // Before the first member the text is just the brace, so a length above 1 means a comma is
    // due.
    if (m_text.size() > 1)
        m_text += u',';
    m_text += string(name.toString()) + u':' + json;
    return *this;
}
