/*
 * Registers the bundled fonts under the family names that the texts use, and ends the program when
 * one cannot be loaded. install() passes each file to add(), which registers it as it is or first
 * sends it through renamed(). That leaves the glyph data alone: it appends a name table built by
 * nameTable() and points the font's own directory entry to it.
 */
#include "ui/theme/Fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {

// Each named family is one face, so a family name alone chooses the weight.
struct Face
{
    const char *file;
    const char *family;
};

// A file may stand here under several families: Inter-Bold.otf is loaded for InterBold and again
// for InterClassicBold, each time as a renamed copy.
constexpr Face Faces[] = {
    {"Vazirmatn-FD-Regular.ttf", "YekanBakhRegular"},
    {"Vazirmatn-FD-Bold.ttf", "YekanBakhBold"},
    {"Vazirmatn-FD-Light.ttf", "YekanBakhLight"},
    {"Vazirmatn-FD-Regular.ttf", "YekanBakhFaNum-Regular"},
    {"Vazirmatn-FD-Bold.ttf", "YekanBakhFaNum-Bold"},
    {"Inter-Bold.otf", "InterBold"},
    {"Inter-Regular.otf", "InterClassic"},
    {"Inter-Bold.otf", "InterClassicBold"},
    // The same letters with Latin digits, for paths and file names inside Persian messages.
    {"Vazirmatn-Regular.ttf", "LatinDigitsRegular"},
    {"Vazirmatn-Bold.ttf", "LatinDigitsBold"},
};

constexpr auto ReportFamily = "Vazirmatn Light";

quint16 u16(const QByteArray &data, qsizetype at)
{
    return qFromBigEndian<quint16>(data.constData() + at);
}

void put16(QByteArray &data, quint16 value)
{
    const quint16 big = qToBigEndian(value);
    data.append(reinterpret_cast<const char *>(&big), 2);
}

void put32At(QByteArray &data, qsizetype at, quint32 value)
{
    qToBigEndian(value, data.data() + at);
}

// A name table with the family, subfamily, full and PostScript names, for Windows and Unicode platforms.
QByteArray nameTable(const QString &family)
{
    // A PostScript name may hold no spaces, so "Vazirmatn Light" becomes "VazirmatnLight" in name
    // 6 alone.
    QString postScript = family;
    postScript.remove(u' ');
    const QList<std::pair<quint16, QString>> names = {{1, family}, {2, u"Regular"_s}, {4, family}, {6, postScript}};

    QByteArray strings;
    QByteArray records;
    for (const auto &[id, text] : names) {
        QByteArray utf16;
        for (const QChar c : text)
            put16(utf16, c.unicode());
        // Each name gets two records of 12 bytes, and its text is stored once for each. The offset
        // is taken before the text is appended, so it points to the start of that text.
        for (const auto [platform, encoding, language] : {std::array<quint16, 3>{0, 3, 0}, {3, 1, 0x409}}) {
            put16(records, platform);
            put16(records, encoding);
            put16(records, language);
            put16(records, id);
            put16(records, quint16(utf16.size()));
            put16(records, quint16(strings.size()));
            strings += utf16;
        }
    }
    QByteArray table;
    const auto count = quint16(records.size() / 12);
    put16(table, 0);
    put16(table, count);
    // The strings begin after the 6-byte header and the records: four names for two platforms make
    // 8 records, so they start at 6 + 96 = 102.
    put16(table, quint16(6 + records.size()));
    return table + records + strings;
}

void add(const QString &path, const QString &family = {})
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The font %s is missing", qPrintable(path));
    const QByteArray data = file.readAll();
    // renamed() returns nothing for data that it cannot rename, which then fails here like an
    // unreadable font.
    if (QFontDatabase::addApplicationFontFromData(family.isEmpty() ? data : Fonts::renamed(data, family)) < 0)
        qFatal("The font %s cannot be read", qPrintable(path));
}

} // namespace

QByteArray Fonts::renamed(const QByteArray &font, const QString &family)
{
    if (font.size() < 12)
        return {};
    const quint16 tables = u16(font, 4);
    QByteArray copy = font;
    for (int i = 0; i < tables; ++i) {
        // The directory follows the 12-byte header with 16 bytes for each table, so the third
        // entry starts at 12 + 32 = 44.
        const qsizetype entry = 12 + 16 * i;
        if (entry + 16 > font.size())
            return {};
        if (font.mid(entry, 4) != "name")
            continue;
        // The new table goes at the end; readers find it through the directory.
        while (copy.size() % 4)
            copy.append('\0');
        const QByteArray table = nameTable(family);
        // Bytes 8 and 12 of the entry hold the table's offset and length. The offset is the size
        // of the copy after the padding and before the append, so it is a multiple of four.
        put32At(copy, entry + 8, quint32(copy.size()));
        put32At(copy, entry + 12, quint32(table.size()));
        copy += table;
        return copy;
    }
    return {};
}

void Fonts::install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;

    add(u":/fonts/Inter-Regular.otf"_s);
    add(u":/fonts/Inter-Bold.otf"_s);
    add(u":/fonts/Vazirmatn-Light.ttf"_s, QString::fromLatin1(ReportFamily));
    for (const Face &face : Faces)
        add(u":/fonts/"_s + QString::fromLatin1(face.file), QString::fromLatin1(face.family));
    QFont::insertSubstitution(u"Verdana"_s, u"Inter"_s);
}

QString Fonts::reportFamily()
{
    return QString::fromLatin1(ReportFamily);
}
