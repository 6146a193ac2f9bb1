/*
 * Checks how I18n looks up, fills and switches its texts, then inspects the Persian and English
 * tables themselves. The I18n tests work on the current locale, which is shared by the whole
 * process and expected to be Persian when a test starts. The table tests bypass I18n: they read
 * the JSON from the resources, once as parsed objects and once as raw bytes, where the way it is
 * written matters. Rules on spelling and direction apply to the Persian table, while keys and
 * placeholders must agree between both.
 */
#include "localization/I18n.h"

#include "core/AtomicFile.h"
#include "support/Testing.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTextLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QByteArray tableFile(const QString &locale)
{
    return AtomicFile::read(":/texts/" + locale + ".json");
}

// A file that is missing or is not valid JSON gives an empty object instead of an error, so a test
// that only loops over the keys would pass on it.
QJsonObject table(const QString &locale)
{
    return QJsonDocument::fromJson(tableFile(locale)).object();
}

// A set ignores order and repeats, as a translation may need either. Only names in Latin letters
// with a small first letter count: {total} is a placeholder, while Persian words in braces are
// plain text.
QSet<QString> placeholders(const QJsonValue &text)
{
    QSet<QString> names;
    for (const auto &match : QRegularExpression(R"(\{[a-z][A-Za-z]*\})").globalMatch(text.toString()))
        names << match.captured();
    return names;
}

} // namespace

TEST(I18n, AnUnknownKeyComesBackButAnEmptyTextCounts)
{
    EXPECT_EQ(I18n::t("no.such.key"), "no.such.key");
    // An empty text that is in the table is returned as it is. Only a missing key comes back as
    // the key itself.
    EXPECT_EQ(I18n::t("settings.corner.description"), "");
}

TEST(I18n, FillsPlaceholdersLiterallyAndOnce)
{
    EXPECT_EQ(I18n::format("tour.progress", {{"current", 2}, {"total", 100000.0}}), "2 از 100000");
    // "$1" and "\1" would mean captured groups in a regular expression's replacement, so they show
    // that values go in unchanged. A placeholder without a value stays visible, and a value
    // without a placeholder is ignored.
    EXPECT_EQ(I18n::format("tour.progress", {{"current", "$1\\1"}, {"other", 1}}), "$1\\1 از {total}");
    // The inserted "{total}" must not be filled in turn, which would give "6 از 6".
    EXPECT_EQ(I18n::format("tour.progress", {{"current", "{total}"}, {"total", 6}}), "{total} از 6");
}

TEST(I18n, EveryLocaleButPersianIsEnglish)
{
    // Puts Persian back however the test is left. Otherwise the tests that run later in the same
    // process would get English texts.
    const QScopeGuard restore([] { I18n::setLocale("fa"); });
    EXPECT_EQ(I18n::digits("12"), "۱۲");
    // Locale names are compared with their case, so "FA" is not Persian and falls back to English.
    I18n::setLocale("FA");
    EXPECT_EQ(I18n::currentLocale(), "en");
    EXPECT_EQ(I18n::format("tour.progress", {{"current", 2}, {"total", 6}}), "2 of 6");
    EXPECT_EQ(I18n::digits("12"), "12");
    EXPECT_EQ(I18n::boldFont2(), "InterBold");
    EXPECT_EQ(I18n::regularFont2(), "Inter");
    EXPECT_EQ(I18n::textAlign(), Qt::AlignLeft);
    // The Persian faces stay for texts that keep them in either direction.
    EXPECT_EQ(I18n::regularFont(), "YekanBakhRegular");
    I18n::setLocale("fa");
    EXPECT_TRUE(I18n::isRTL());
    EXPECT_EQ(I18n::regularFont2(), "YekanBakhRegular");
}

TEST(I18n, AnswersQml)
{
    // The engine is declared first so that it is destroyed last, after the component and the
    // object made with it.
    QQmlEngine engine;
    engine.addImportPath("qrc:/qt/qml");
    QQmlComponent component(&engine);
    component.setData(R"(import QtQml
        import Tavrin.Localization
        QtObject { objectName: I18n.format("tour.progress", {current: 1, total: 2.5}) + I18n.isRTL })",
                      {});
    const std::unique_ptr<QObject> object(component.create());
    // create() returns null when the QML does not compile or the import is not found, and the next
    // line dereferences the object.
    ASSERT_TRUE(object) << component.errorString();
    EXPECT_EQ(object->objectName(), "1 از 2.5true");
}

// A wrapped message never leaves a path's leading "/" alone on a line, even when the first folder is too long for
// a line of its own.
TEST(I18n, APathsLeadingSlashKeepsToItsFolder)
{
    const QString message = I18n::format(
        u"excel.saved"_s, {{u"path"_s, I18n::path(u"/WorkshopDocumentsOfNasimAzadi/Tavrin/Cut list.xlsx"_s)}});
    QFont font;
    font.setPixelSize(13);
    for (int width = 100; width <= 400; width += 2) {
        QTextLayout layout(message, font);
        QTextOption option(Qt::AlignHCenter);
        // Breaks between words where it can and inside a word where it must. A folder wider than
        // the line is therefore split, which is the case that could strand the slash before it.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTextDirection(Qt::RightToLeft);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // The line's start and length index into message, and they are known only after
            // setLineWidth has filled the line.
            QString shown = message.mid(line.textStart(), line.textLength());
            // These are invisible: the start and end of a left-to-right run and the word joiner.
            // Left in, they would make a lone slash differ from "/" and hide the fault.
            shown.remove(QChar(0x202A)).remove(QChar(0x202C)).remove(QChar(0x2060));
            EXPECT_NE(shown.trimmed(), u"/"_s) << width;
        }
        layout.endLayout();
    }
}

TEST(TextTables, HoldTheSameKeysAndPlaceholders)
{
    const QJsonObject persian = table("fa");
    const QJsonObject english = table("en");
    // Two tables that both failed to load would have equal keys, so an empty one is ruled out
    // first.
    ASSERT_FALSE(persian.isEmpty());
    ASSERT_EQ(persian.keys(), english.keys());
    for (const QString &key : persian.keys())
        EXPECT_EQ(placeholders(persian[key]), placeholders(english[key])) << key;
}

TEST(TextTables, AFileExtensionInAPersianTextKeepsItsDotInFront)
{
    // Between Persian words the dot of ".xlsx" takes the right-to-left side and shows as "xlsx."; a left-to-right
    // mark before it holds it to the extension.
    const QRegularExpression bare(uR"((?<![\x{200E}A-Za-z0-9])\.[A-Za-z]{2,4}\b)"_s);
    const QJsonObject persian = table("fa");
    for (const QString &key : persian.keys())
        EXPECT_FALSE(bare.match(persian[key].toString()).hasMatch()) << key.toStdString();
}

TEST(TextTables, APersianCommaStandsAfterItsWord)
{
    // "پایین ،کناره": a comma after the blank clings to the next word and shows on its far side.
    const QRegularExpression stray(uR"(\s\x{060C}(?=\S))"_s);
    const QJsonObject persian = table("fa");
    for (const QString &key : persian.keys())
        EXPECT_FALSE(stray.match(persian[key].toString()).hasMatch()) << key.toStdString();
}

TEST(TextTables, HaveATextForEveryKey)
{
    const QJsonObject persian = table("fa");
    const QJsonObject english = table("en");
    for (const QString &key : persian.keys()) {
        // toString() gives an empty text for a number or an object, so the type is checked
        // separately from the content.
        EXPECT_TRUE(persian[key].isString()) << key;
        EXPECT_TRUE(!persian[key].toString().isEmpty() || key == "settings.corner.description") << key;
        EXPECT_TRUE(!english[key].toString().isEmpty() || key == "settings.corner.description"
                    || key == "newProject.validation.pieceTooLargeSuffix")
            << key;
    }
}

// These keys are put together by the screens, so no lookup in the code names them whole.
TEST(TextTables, HoldEveryBuiltKey)
{
    QStringList keys;
    for (int page = 1; page <= 3; ++page)
        keys << u"guide.step%1.title"_s.arg(page) << u"guide.step%1.description"_s.arg(page);
    for (int step = 1; step <= 6; ++step)
        keys << u"tour.step%1"_s.arg(step);
    for (int stage = 1; stage <= 3; ++stage)
        keys << u"newProject.loading.step%1Title"_s.arg(stage) << u"newProject.loading.step%1Description"_s.arg(stage);
    for (const char *kind :
         {"firstSuccess", "inactive", "profile", "bug", "feedback", "infrastructure", "update", "other"})
        keys << u"notifications.rule."_s + kind;
    for (const char *side : {"top", "bottom", "left", "right"})
        keys << u"newProject.edgeBand."_s + side;
    for (const char *family : {"image", "voice"}) {
        for (const char *text : {"noItems", "noValidItems", "rowsAdded", "rowsAddedWithInvalid", "processingError"})
            keys << u"newProject.%1.%2"_s.arg(family, text);
    }
    const QJsonObject persian = table("fa");
    const QJsonObject english = table("en");
    for (const QString &key : keys)
        EXPECT_TRUE(persian.contains(key) && english.contains(key)) << key;
    // The first numbers past the loops must be absent. A step added to the tables fails here until
    // the loops above cover it.
    EXPECT_FALSE(persian.contains("guide.step4.title") || persian.contains("tour.step7"));
}

// Storage reports its failures by these keys, and the screens show their texts.
TEST(TextTables, HoldTheKeysThatStorageThrows)
{
    // I18n::t returns an unknown key unchanged, so a key missing here would show up on the screen
    // in place of a message.
    const QJsonObject persian = table("fa");
    const QJsonObject english = table("en");
    for (const char *key :
         {"startup.error.store", "startup.error.storeKey", "duzova.inventory.invalid",
          "duzova.inventory.alreadyRegistered", "duzova.inventory.changed", "duzova.inventory.remnantLabel"})
        EXPECT_TRUE(persian.contains(key) && english.contains(key)) << key;
}

TEST(TextTables, KeepBlanksAndMarks)
{
    const struct
    {
        const char *locale;
        const char *key;
        QString text;
    } cases[] = {
        {"fa", "newProject.validation.pieceTooLargePrefix", "قطعه "},
        {"fa", "newProject.validation.pieceTooLargeSuffix", u" بزرگ\u200cتر است"_s},
        {"en", "newProject.validation.pieceTooLargeSuffix", ""},
        {"en", "newProject.validation.pieceTooLargeMiddle", " is larger than sheet "},
        {"fa", "excel.importSuccess", u"\u200f{count} ردیف از اکسل به پروژه اضافه شد.\u200f"_s},
        {"fa", "duzova.pdfSaved.message",
         u"گزارش بهینه\u200cسازی شما با موفقیت روی دستگاه شما ذخیره شد.\nمی\u200cتوانید از طریق گزینه زیر پوشه محل "
         u"ذخیره را باز کنید."_s},
        {"fa", "pages.column.price", "قیمت هر\nمتر مربع"},
        // Nothing is filled into it, so its three phrases show their braces.
        {"fa", "pages.help.price",
         u"قیمت برای صفحات براساس {یک متر مربع} و برای شاخه\u200cها براساس {یک مترطول} و به {تومان} می\u200cباشد"_s},
        {"en", "pages.help.price", "Sheet prices are per square meter and profile prices are per linear meter."},
    };
    // The comparison is exact because the blanks at the ends matter: the prefix, middle and suffix
    // form one sentence around other values, and without those blanks the words would run
    // together.
    for (const auto &[locale, key, text] : cases)
        EXPECT_EQ(table(locale)[key].toString(), text) << locale << " " << key;
}

// A lost joiner runs two parts of a word together; these are the forms that it leaves.
TEST(TextTables, KeepTheJoinersOfPersianWords)
{
    // Whole words are compared, so a listed form inside a longer word is not reported.
    const QSet<QString> runTogether = {
        "میشود",    "میشوند",   "نمیشود",     "میتوانید", "میتواند",   "میکند",   "میباشد",    "انتخابشده",
        "ارسالشده", "تعیینشده", "بهینهسازی",  "مرتبسازی", "ذخیرهسازی", "شاخهها",  "پروژهها",   "فایلها",
        "اعلانها",  "اندازهها", "اندازهگیری", "ستونهای",  "ردیفهای",   "کوچکتر",  "بزرگتر",    "قطعهای",
        "پروژهای",  "همهچیز",   "پیشنویس",    "جابهجا",   "یکبار",     "میلیمتر", "فایلمنیجر", "قابلاستفاده",
    };
    const QJsonObject persian = table("fa");
    for (const QString &key : persian.keys()) {
        QString word;
        // The added blank ends the last word. Without it, a word at the very end of a text would
        // not be checked.
        for (const QChar unit : persian[key].toString() + u' ') {
            if (unit.isLetter()) {
                word += unit;
                continue;
            }
            EXPECT_FALSE(runTogether.contains(word)) << key << ": " << word;
            word.clear();
        }
    }
}

// Sorted, one key a line, and the invisible marks written as escapes, so that a change reads well in a diff.
TEST(TextTables, AreWrittenForReview)
{
    for (const char *locale : {"fa", "en"}) {
        const QList<QByteArray> lines = tableFile(locale).split('\n');
        QByteArrayList keys;
        // Leaves out the opening brace, the closing brace and the empty piece after the final line
        // break. A file with two keys splits into five pieces, of which mid(1, 2) keeps the two in
        // the middle.
        for (const QByteArray &line : lines.mid(1, lines.size() - 3)) {
            ASSERT_TRUE(line.startsWith("    \"")) << line.toStdString();
            // The key starts after four blanks and a quote, at index 5, and runs to the next
            // quote. In a line that begins with "ab" as its key, that quote is at 7, so two
            // characters are taken.
            keys << line.mid(5, line.indexOf('"', 5) - 5);
        }
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << locale;
        // Parsing keeps one entry per key, so a key written twice gives more lines than entries.
        // Sorting alone would let it pass, as equal neighbours count as sorted.
        EXPECT_EQ(keys.size(), table(locale).size()) << locale;
        // The raw bytes are searched here, since parsing turns an escape into the mark itself and
        // the two could no longer be told apart.
        for (const char *mark : {"\u200c", "\u200f", "\u202a", "\u202c"})
            EXPECT_FALSE(tableFile(locale).contains(mark)) << locale;
    }
}
