#include "workbook/XlsxReader.h"

#include "core/Failure.h"

#include <QHash>
#include <QVarLengthArray>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void invalid()
{
    throw Failure(u"invalid"_s);
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// One linear pass over the markup, so that no tag can make the parse slow: every tag within maxTag characters and
// maxAttributes attributes, at most maxNamespaces namespace declarations in scope, elements at most maxDepth deep,
// and elements, attributes and references of all parts together at most `maxItems`, which `items` counts. Markup
// that is not well formed is refused here as the parse would refuse it.
void checkTags(QStringView text, qint64 &items, qint64 maxItems)
{
    // Each reference to a character or an entity is resolved on its own, at the cost of an element.
    items += text.count(u'&');
    if (items > maxItems)
        invalid();
    const qsizetype size = text.size();
    qsizetype depth = 0;
    // The open elements that declare namespaces: their depth and how many they declare.
    QVarLengthArray<std::pair<qsizetype, int>, 16> declaring;
    int inScope = 0;
    qsizetype at = 0;
    while ((at = text.indexOf(u'<', at)) >= 0) {
        const QStringView rest = text.sliced(at);
        const auto skipPast = [&](QStringView open, QStringView close) {
            const qsizetype end = text.indexOf(close, at + open.size());
            if (end < 0)
                invalid();
            at = end + close.size();
        };
        // The character after "<" tells markup that is no tag; looked at first, as nearly every tag is plain.
        const QChar second = rest.size() > 1 ? rest[1] : QChar();
        if (second == u'!') {
            if (rest.startsWith(u"<!--"))
                skipPast(u"<!--", u"-->");
            else if (rest.startsWith(u"<![CDATA["))
                skipPast(u"<![CDATA[", u"]]>");
            else
                invalid();
            continue;
        }
        if (second == u'?') {
            skipPast(u"<?", u"?>");
            continue;
        }

        const qsizetype start = at;
        const bool closing = second == u'/';
        qsizetype i = at + (closing ? 2 : 1);
        const auto name = [&] {
            const qsizetype from = i;
            while (i < size && !isBlank(text[i]) && text[i] != u'=' && text[i] != u'>' && text[i] != u'/')
                ++i;
            if (i == from)
                invalid();
            return text.sliced(from, i - from);
        };
        const auto skipBlanks = [&] {
            while (i < size && isBlank(text[i]))
                ++i;
        };
        name();
        if (!closing && ++items > maxItems)
            invalid();
        int attributes = 0;
        int namespaces = 0;
        bool empty = false;
        while (true) {
            skipBlanks();
            if (i >= size || i - start > XlsxReader::maxTag)
                invalid();
            if (text[i] == u'>')
                break;
            if (text[i] == u'/' && !closing) {
                if (i + 1 >= size || text[i + 1] != u'>')
                    invalid();
                empty = true;
                ++i;
                break;
            }
            if (closing || ++attributes > XlsxReader::maxAttributes || ++items > maxItems)
                invalid();
            const QStringView attribute = name();
            if (attribute[0] == u'x' && (attribute == u"xmlns" || attribute.startsWith(u"xmlns:")))
                ++namespaces;
            skipBlanks();
            if (i >= size || text[i] != u'=')
                invalid();
            ++i;
            skipBlanks();
            if (i >= size || (text[i] != u'"' && text[i] != u'\''))
                invalid();
            const qsizetype close = text.indexOf(text[i], i + 1);
            if (close < 0)
                invalid();
            i = close + 1;
        }
        at = i + 1;
        if (at - start > XlsxReader::maxTag)
            invalid();

        if (closing) {
            if (depth == 0)
                invalid();
            if (!declaring.isEmpty() && declaring.last().first == depth) {
                inScope -= declaring.last().second;
                declaring.removeLast();
            }
            --depth;
            continue;
        }
        if (inScope + namespaces > XlsxReader::maxNamespaces)
            invalid();
        if (!empty) {
            if (++depth > XlsxReader::maxDepth)
                invalid();
            if (namespaces > 0) {
                declaring.append({depth, namespaces});
                inScope += namespaces;
            }
        }
    }
}

// Reads to the end, so that a fault anywhere in the text counts.
void finish(QXmlStreamReader &reader)
{
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError())
        invalid();
}

// The text of the element and of everything inside it, as the reader gives it. The reader stands on the element's
// start and is left on its end. Without recursion, whatever the nesting.
QString elementText(QXmlStreamReader &reader)
{
    QString text;
    int depth = 0; // below the element
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::Characters:
            text += reader.text();
            break;
        case QXmlStreamReader::StartElement:
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            if (depth-- == 0)
                return text;
            break;
        default:
            break;
        }
    }
    invalid();
}

// The texts of the element's t children and, through any depth of r runs, of theirs. The reader stands on the
// element's start and is left on its end. It walks without recursion, so no nesting exhausts the stack.
QString richText(QXmlStreamReader &reader)
{
    QString text;
    int depth = 0; // below the element
    int runs = 0; // how deep the chain of runs from the element reaches
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (depth == runs + 1 && reader.name() == u"r") {
                runs = depth;
            } else if (depth == runs + 1 && reader.name() == u"t") {
                // Blanks at the ends of a run stay: they part the words of neighbouring runs.
                text += elementText(reader);
                --depth;
            } else {
                reader.skipCurrentElement();
                --depth;
            }
            break;
        case QXmlStreamReader::EndElement:
            if (depth == 0)
                return text;
            if (depth == runs)
                --runs;
            --depth;
            break;
        default:
            break;
        }
    }
    invalid();
}

// The capital letters at the start of a reference as a 0-based column, or -1 without any.
int columnOf(QStringView reference)
{
    int column = 0;
    for (const QChar letter : reference) {
        if (letter < u'A' || letter > u'Z')
            break;
        column = column * 26 + (letter.unicode() - 'A' + 1);
        if (column > XlsxReader::maxColumns)
            invalid();
    }
    return column - 1;
}

bool isDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The reader stands on the c element's start and is left on its end.
QString cellValue(QXmlStreamReader &reader, const QStringList &strings)
{
    const QString type = reader.attributes().value("t"_L1).toString();
    QString value;
    bool hasValue = false;
    bool formula = false;
    while (reader.readNextStartElement()) {
        const QStringView name = reader.name();
        if (name == u"v") {
            value = elementText(reader).trimmed();
            hasValue = true;
        } else if (name == u"is") {
            value = richText(reader);
            hasValue = true;
        } else {
            formula = formula || name == u"f";
            reader.skipCurrentElement();
        }
    }
    if (reader.hasError())
        invalid();
    if (type == u"e" || (formula && !hasValue))
        return u"#INVALID!"_s;
    if (type == u"s") {
        if (!isDigits(value) || value.size() > 9 || value.toInt() >= strings.size())
            invalid();
        return strings[value.toInt()];
    }
    return value;
}

// The built-in number formats that show dates, times and percentages.
bool isDateFormat(const QString &id)
{
    bool isNumber = false;
    const int number = id.toInt(&isNumber);
    return isNumber
        && (number == 9 || number == 10 || (number >= 14 && number <= 22) || (number >= 45 && number <= 47));
}

// Whether a format code has a date or time letter, or the percent sign that shows the number a hundred times larger,
// outside its quoted texts, escaped and padding characters and bracketed colours, conditions and locales, or an
// elapsed time in brackets.
bool isDateCode(QStringView code)
{
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"') {
            i = code.indexOf(u'"', i + 1);
        } else if (c == u'[') {
            const qsizetype close = code.indexOf(u']', i + 1);
            // [h], [mm] and [ss] show elapsed time; other bracketed parts are colours, conditions and locales.
            const QStringView inside = close < 0 ? QStringView() : code.sliced(i + 1, close - i - 1);
            if (!inside.isEmpty() && std::all_of(inside.begin(), inside.end(), [&](QChar letter) {
                    return letter.toLower() == inside[0].toLower() && QStringView(u"hHmMsS").contains(letter);
                }))
                return true;
            i = close;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (QStringView(u"yYmMdDhHsS%").contains(c)) {
            return true;
        }
        if (i < 0)
            break;
    }
    return false;
}

} // namespace

XlsxReader::XlsxReader(QByteArray bytes)
    : m_archive(std::move(bytes))
{
}

QString XlsxReader::xml(const QString &name, Budget &budget) const
{
    // Decoded here, not by the XML reader: given bytes, it guesses other encodings and a declaration scan misses.
    budget.bytes += std::max<qint64>(m_archive.size(name), 0);
    if (budget.bytes > budget.maxBytes)
        invalid();
    QString text = QString::fromUtf8(m_archive.read(name));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Anywhere, in any letter case; found by their "<!", as a search without case is slow on a large part.
    for (qsizetype at = text.indexOf(u"<!"); at >= 0; at = text.indexOf(u"<!", at + 2)) {
        const QStringView declared = QStringView(text).sliced(at + 2);
        if (declared.startsWith(u"DOCTYPE", Qt::CaseInsensitive) || declared.startsWith(u"ENTITY", Qt::CaseInsensitive))
            invalid();
    }
    checkTags(text, budget.items, budget.maxItems);
    return text;
}

std::pair<QString, QString> XlsxReader::partEntries() const
{
    QString id;
    {
        QXmlStreamReader reader(xml(u"xl/workbook.xml"_s, m_budget));
        bool found = false;
        while (!found && reader.readNext() != QXmlStreamReader::Invalid && !reader.atEnd()) {
            if (!reader.isStartElement() || reader.name() != u"sheet")
                continue;
            const QXmlStreamAttributes attributes = reader.attributes();
            const QStringView state = attributes.value("state"_L1);
            if (state == u"hidden" || state == u"veryHidden")
                continue;
            found = true;
            for (const QXmlStreamAttribute &attribute : attributes) {
                if (attribute.name() == u"id") {
                    id = attribute.value().toString();
                    break;
                }
            }
        }
        finish(reader);
        if (!found)
            invalid();
    }

    // The entry that a target names, or none when it leaves the package's folders.
    const auto entry = [](QString target) {
        if (target.contains(u"..") || target.contains(u'\\'))
            return QString();
        if (target.startsWith(u'/'))
            return target.mid(1);
        if (target.startsWith(u"./"))
            target.remove(0, 2);
        return u"xl/"_s + target;
    };
    QString target;
    QString styles;
    bool found = false;
    QXmlStreamReader reader(xml(u"xl/_rels/workbook.xml.rels"_s, m_budget));
    if (reader.readNextStartElement()) {
        while (reader.readNextStartElement()) {
            const QXmlStreamAttributes attributes = reader.attributes();
            const bool external = attributes.value("TargetMode"_L1) == u"External";
            if (attributes.value("Id"_L1) == id) {
                if (external || !attributes.value("Type"_L1).endsWith(u"/worksheet"))
                    invalid();
                target = attributes.value("Target"_L1).toString();
                found = true;
            } else if (!external && styles.isEmpty() && attributes.value("Type"_L1).endsWith(u"/styles")) {
                styles = entry(attributes.value("Target"_L1).toString());
            }
            reader.skipCurrentElement();
        }
    }
    finish(reader);
    const QString sheet = entry(target);
    if (!found || sheet.isEmpty())
        invalid();
    return {sheet, styles};
}

QStringList XlsxReader::sharedStrings() const
{
    const QString name = u"xl/sharedStrings.xml"_s;
    QStringList strings;
    if (!m_archive.contains(name))
        return strings;
    QXmlStreamReader reader(xml(name, m_budget));
    if (reader.readNextStartElement()) {
        while (reader.readNextStartElement()) {
            if (strings.size() == maxSharedStrings)
                invalid();
            strings.append(richText(reader));
        }
    }
    finish(reader);
    return strings;
}

QList<bool> XlsxReader::dateStyles(const QString &entry) const
{
    // Styles that cannot be read leave the numbers as written, as a reader that never looks at them would: they
    // change how a number is shown, never what the sheet holds. They have a share of their own, so that styles which
    // fail, however far they got, leave the other parts all that those may take.
    if (entry.isEmpty() || !m_archive.contains(entry) || m_archive.size(entry) > maxStyleBytes)
        return {};
    try {
        return readDateStyles(entry);
    } catch (const Failure &) {
        return {};
    }
}

QList<bool> XlsxReader::readDateStyles(const QString &entry) const
{
    QList<bool> dates;
    // Each code is looked at once, however many formats use it.
    QHash<QString, bool> codes;
    QStringList formats;
    Budget budget{.maxBytes = maxStyleBytes, .maxItems = maxStyleItems};
    QXmlStreamReader reader(xml(entry, budget));
    if (reader.readNextStartElement()) {
        while (reader.readNextStartElement()) {
            const QString list = reader.name().toString();
            if (list != u"numFmts" && list != u"cellXfs") {
                reader.skipCurrentElement();
                continue;
            }
            while (reader.readNextStartElement()) {
                const QXmlStreamAttributes attributes = reader.attributes();
                if (list == u"numFmts" && reader.name() == u"numFmt")
                    codes.insert(attributes.value("numFmtId"_L1).toString(),
                                 isDateCode(attributes.value("formatCode"_L1)));
                else if (list == u"cellXfs" && reader.name() == u"xf")
                    formats.append(attributes.value("numFmtId"_L1).toString());
                reader.skipCurrentElement();
            }
        }
    }
    finish(reader);
    dates.reserve(formats.size());
    for (const QString &format : formats)
        dates.append(isDateFormat(format) || codes.value(format));
    return dates;
}

QList<WorksheetRow> XlsxReader::rows() const
{
    m_budget = {};
    const auto [sheet, styles] = partEntries();
    const QStringList strings = sharedStrings();
    const QList<bool> dates = dateStyles(styles);

    QList<WorksheetRow> rows;
    int cells = 0;
    qint64 text = 0;
    QXmlStreamReader reader(xml(sheet, m_budget));
    while (reader.readNext() != QXmlStreamReader::Invalid && !reader.atEnd()) {
        if (!reader.isStartElement() || reader.name() != u"row")
            continue;
        WorksheetRow row;
        const QStringView number = reader.attributes().value("r"_L1);
        if (isDigits(number) && (number.size() > 7 || number.toInt() > maxRowNumber))
            invalid();
        row.number = number.toInt() > 0 ? number.toInt() : int(rows.size()) + 1;

        int column = -1;
        while (reader.readNextStartElement()) {
            if (reader.name() != u"c") {
                reader.skipCurrentElement();
                continue;
            }
            if (++cells > maxCells)
                invalid();
            const int given = columnOf(reader.attributes().value("r"_L1));
            column = given >= 0 ? given : column + 1;
            if (column >= maxColumns || row.values.contains(column))
                invalid();
            const QXmlStreamAttributes attributes = reader.attributes();
            const QStringView type = attributes.value("t"_L1);
            const QStringView style = attributes.value("s"_L1);
            const bool date = (type.isEmpty() || type == u"n") && isDigits(style) && style.size() <= 9
                && style.toInt() < dates.size() && dates[style.toInt()];
            // A logical value reads 0 or 1 but shows FALSE or TRUE.
            const bool logical = type == u"b";
            const QString value = cellValue(reader, strings);
            if ((date || logical) && value != u"#INVALID!" && !value.isEmpty())
                row.shownAsOther.insert(column);
            text += value.size();
            if (text > maxText)
                invalid();
            row.values.insert(column, value);
        }
        if (reader.hasError())
            invalid();
        rows.append(std::move(row));
        if (rows.size() > maxRows)
            throw Failure(u"limit"_s);
    }
    finish(reader);
    return rows;
}
