/*
 * Looks up displayed texts and picks digits, direction and fonts from one process-wide language
 * flag. The text tables are read from the resources on first use and then kept, so switching the
 * language only changes which table is consulted. Text helpers and font choice are linked: the
 * mark that wraps a left-to-right run is also what the message font looks for.
 */
#include "localization/I18n.h"

#include "core/AtomicFile.h"
#include "core/Numbers.h"
#include "localization/Convert_Numbers.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

using Table = QHash<QString, QString>;

bool s_persian = true;

Table loadTable(const QString &locale)
{
    const QJsonObject entries = QJsonDocument::fromJson(AtomicFile::read(u":/texts/%1.json"_s.arg(locale))).object();
    Table table;
    // A value that is not a JSON string is stored as an empty text, which then counts as found and
    // stops the fallback.
    for (auto entry = entries.begin(); entry != entries.end(); ++entry)
        table.insert(entry.key(), entry->toString());
    return table;
}

} // namespace

QString I18n::currentLocale()
{
    return s_persian ? u"fa"_s : u"en"_s;
}

void I18n::setLocale(const QString &locale)
{
    // The match is exact: any other text, even "FA", selects English.
    s_persian = locale == u"fa";
}

QString I18n::t(const QString &key)
{
    static const Table persian = loadTable(u"fa"_s);
    // The Persian table is searched in either language, but its entry is used only while Persian
    // is selected.
    if (const auto entry = persian.find(key); s_persian && entry != persian.end())
        return *entry;
    static const Table english = loadTable(u"en"_s);
    return english.value(key, key);
}

QString I18n::format(const QString &key, const QVariantMap &values)
{
    static const QRegularExpression placeholder(uR"(\{([A-Za-z]+)\})"_s);
    const QString text = t(key);
    QString filled;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(text)) {
        const auto value = values.find(match.captured(1));
        // An unknown name is not copied past, so its placeholder stays visible: "{a} of {b}" with
        // only a = 3 gives "3 of {b}". Inserted values are not searched for placeholders again.
        if (value == values.end())
            continue;
        filled += text.sliced(copied, match.capturedStart() - copied);
        filled += value->typeId() == QMetaType::Double ? Numbers::toText(value->toDouble()) : value->toString();
        copied = match.capturedEnd();
    }
    return filled + text.sliced(copied);
}

QString I18n::digits(const QString &text)
{
    return isRTL() ? Convert_Numbers::Convert_English2Persian(text) : text;
}

QString I18n::leftToRight(const QString &text)
{
    // The embedding must be closed by its pop mark, or the direction would run on into the rest of
    // the paragraph.
    constexpr QChar embedding(0x202A);
    constexpr QChar popFormatting(0x202C);
    return embedding + text + popFormatting;
}

// The result is for display only: the added invisible characters make it a different path from the
// one passed in.
QString I18n::path(const QString &path)
{
    // A line may break after any "/", which left the root's alone on a line: a word joiner ties it to the first
    // folder.
    QString tied = path;
    if (tied.startsWith(u'/'))
        tied.insert(1, QChar(0x2060));
    return leftToRight(tied);
}

QString I18n::messageFont(const QString &message, bool bold)
{
    // This is the opening mark that leftToRight() adds, so a message built without it gets the
    // normal face.
    if (isRTL() && message.contains(QChar(0x202A)))
        return bold ? u"LatinDigitsBold"_s : u"LatinDigitsRegular"_s;
    return bold ? boldFont2() : regularFont2();
}

bool I18n::isRTL()
{
    return s_persian;
}

Qt::Alignment I18n::textAlign()
{
    return isRTL() ? Qt::AlignRight : Qt::AlignLeft;
}

QString I18n::regularFont()
{
    return u"YekanBakhRegular"_s;
}

QString I18n::boldFont()
{
    return u"YekanBakhBold"_s;
}

QString I18n::regularFont2()
{
    return isRTL() ? regularFont() : u"Inter"_s;
}

QString I18n::boldFont2()
{
    return isRTL() ? boldFont() : u"InterBold"_s;
}
