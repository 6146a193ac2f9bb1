#include "ui/theme/Fonts.h"

#include "support/Testing.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainterPath>
#include <QRawFont>

namespace {

struct Resolution
{
    const char *asked;
    const char *face;
    int weight;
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
    };
    for (const Resolution &row : table) {
        const QFont font(QString::fromLatin1(row.asked), 14);
        const QRawFont raw = QRawFont::fromFont(font);
        EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(row.face)) << row.asked;
        const QString face = QFontInfo(font).family();
        EXPECT_NEAR(QFontDatabase::weight(face, QFontDatabase::styles(face).value(0)), row.weight, 100) << row.asked;
        // The Farsi-digit cut draws "4" as "۴".
        const auto glyphs = raw.glyphIndexesForString(u"4\u06F4"_qs);
        ASSERT_EQ(glyphs.size(), 2);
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
    EXPECT_TRUE(Fonts::renamed(font.left(40), "X").isEmpty());
}
