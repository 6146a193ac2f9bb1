/*
 * Asks Qt which face a family name ends up on, and judges the digits by glyph outline instead of
 * by name. Fonts::install() comes first in the tests that look families up, since QFontInfo
 * answers from the fonts known at that moment; the renaming test works on raw font bytes and does
 * without it. The message test also depends on the current locale, which is shared state, and
 * leaves it at Persian.
 */
#include "ui/theme/Fonts.h"

#include "localization/I18n.h"
#include "support/Testing.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

using namespace Qt::StringLiterals;

namespace {

struct Resolution
{
    const char *asked;
    const char *face;
    int weight;
    // True when the face draws the ASCII 4 and U+06F4 with one and the same outline.
    bool persianDigits;
};

} // namespace

TEST(Fonts, EveryFamilyNameResolvesToItsFace)
{
    Fonts::install();
    const Resolution table[] = {
        {"YekanBakhRegular", "YekanBakhRegular", QFont::Normal, true},
        {"YekanBakhBold", "YekanBakhBold", QFont::Bold, true},
        {"YekanBakhLight", "YekanBakhLight", QFont::Light, true},
        {"YekanBakhFaNum-Bold", "YekanBakhFaNum-Bold", QFont::Bold, true},
        {"Inter", "Inter", QFont::Normal, false},
        {"InterBold", "InterBold", QFont::Bold, false},
        {"InterClassicBold", "InterClassicBold", QFont::Bold, false},
        {"Verdana", "Inter", QFont::Normal, false},
        {"Vazirmatn Light", "Vazirmatn Light", QFont::Light, false},
        {"LatinDigitsRegular", "LatinDigitsRegular", QFont::Normal, false},
        {"LatinDigitsBold", "LatinDigitsBold", QFont::Bold, false},
    };
    for (const Resolution &row : table) {
        const QFont font(QString::fromLatin1(row.asked), 14);
        const QRawFont raw = QRawFont::fromFont(font);
        EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(row.face)) << row.asked;
        const QString face = QFontInfo(font).family();
        // Takes the weight of the face's first style. The tolerance of 100 is inclusive, so a Bold
        // row (700) accepts 600 to 800.
        EXPECT_NEAR(QFontDatabase::weight(face, QFontDatabase::styles(face).value(0)), row.weight, 100) << row.asked;
        // The Farsi-digit cut draws "4" as "۴".
        const auto glyphs = raw.glyphIndexesForString(u"4\u06F4"_qs);
        ASSERT_EQ(glyphs.size(), 2);
        // Index 0 means that the font has no glyph for the character, so a face without U+06F4
        // counts as false before any outlines are compared.
        EXPECT_EQ(glyphs[1] && raw.pathForGlyph(glyphs[0]) == raw.pathForGlyph(glyphs[1]), row.persianDigits)
            << row.asked;
    }
}

TEST(Fonts, RenamingKeepsEveryGlyphAndRefusesWhatIsNoFont)
{
    QFile file(":/fonts/Inter-Regular.otf");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray font = file.readAll();
    const QRawFont original(font, 20);
    const QRawFont copy(Fonts::renamed(font, "Somebody Else"), 20);
    ASSERT_TRUE(copy.isValid());
    EXPECT_EQ(copy.familyName(), "Somebody Else");
    EXPECT_EQ(copy.glyphIndexesForString("Tavrin 123"), original.glyphIndexesForString("Tavrin 123"));
    EXPECT_TRUE(Fonts::renamed("not a font", "X").isEmpty());
    // Forty bytes hold the 12-byte font header, one 16-byte table record and part of a second, so
    // the data starts like a font and then breaks off.
    EXPECT_TRUE(Fonts::renamed(font.left(40), "X").isEmpty());
}

// A path inside a Persian message stays in its order, its leading slash first at the left, and its face draws the
// digits it holds as Latin ones.
TEST(Fonts, APathInAPersianMessageKeepsItsOrderAndItsDigits)
{
    Fonts::install();
    I18n::setLocale(u"fa"_s);
    const QString folder = u"/home/user/Documents/Tavrin/2026"_s;
    for (const bool marked : {true, false}) {
        const QString message
            = I18n::format(u"duzova.pdfSaved.openError"_s, {{u"path"_s, marked ? I18n::path(folder) : folder}});
        const QFont font(I18n::messageFont(message, true), 14);
        EXPECT_EQ(QFontInfo(font).family(), marked ? u"LatinDigitsBold"_s : u"YekanBakhBold"_s);
        // As a text item lays it out: its lines joined by line separators, read right to left.
        QString text = message;
        text.replace(u'\n', QChar::LineSeparator);
        QTextLayout layout(text, font);
        QTextOption option;
        option.setTextDirection(Qt::RightToLeft);
        layout.setTextOption(option);
        layout.beginLayout();
        while (layout.createLine().isValid()) {}
        layout.endLayout();
        const int slash = int(text.indexOf(u'/'));
        // An empty run list yields default values here, so a character without glyphs reads as x =
        // 0.
        const auto xOf = [&](int at) { return layout.glyphRuns(at, 1).value(0).positions().value(0).x(); };
        // A slash has no strong direction of its own: unmarked, it takes the right-to-left order
        // and lands to the right of the letter after it.
        EXPECT_EQ(xOf(slash) < xOf(slash + 1), marked) << "the slash stands first, at the left";
        const QRawFont raw = QRawFont::fromFont(font);
        const auto glyphs = raw.glyphIndexesForString(u"2\u06F2"_s);
        EXPECT_EQ(raw.pathForGlyph(glyphs[0]) != raw.pathForGlyph(glyphs[1]), marked) << "its own digits";
    }
    EXPECT_EQ(I18n::messageFont(u"بدون مسیر"_s), u"YekanBakhRegular"_s);
    I18n::setLocale(u"en"_s);
    // The locale picks the family: a marked path that took LatinDigitsBold in Persian takes
    // InterBold in English.
    EXPECT_EQ(I18n::messageFont(I18n::path(u"/tmp/1"_s), true), u"InterBold"_s);
    I18n::setLocale(u"fa"_s);
}
