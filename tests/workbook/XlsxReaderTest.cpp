/*
 * Builds small workbooks in memory, reads them through XlsxReader and compares the rows, or the
 * failure message, with what is expected. The markup helpers make single parts, the archive
 * helpers pack them, and rowsOf or failureOf reads the result, so a test states little more than
 * the markup it cares about. The tests of limits are built from the reader's own constants and
 * mostly try a size that fits beside one that is a step too large. Two answers are told apart:
 * "limit" for too many rows and "invalid" for the other refusals tested here.
 */
#include "workbook/XlsxReader.h"

#include "core/AtomicFile.h"
#include "core/Failure.h"
#include "support/Testing.h"
#include "workbook/Archives.h"
#include "workbook/XlsxWorkbook.h"

#include <QElapsedTimer>

using namespace Qt::StringLiterals;

namespace {

// A null string means that the read succeeded, so a comparison with "invalid" or "limit" fails
// when the reader accepts the bytes. Exceptions of other types pass through.
QString failureOf(const QByteArray &bytes)
{
    try {
        XlsxReader(bytes).rows();
    } catch (const Failure &failure) {
        return failure.message();
    }
    return {};
}

// A failure is recorded without ending the test, and the caller gets an empty list. Callers
// therefore assert the size before they index, or use value(), which gives a default for a missing
// row.
QList<WorksheetRow> rowsOf(const QByteArray &bytes)
{
    try {
        return XlsxReader(bytes).rows();
    } catch (const Failure &failure) {
        ADD_FAILURE() << failure.message();
        return {};
    }
}

QMap<int, QString> cells(std::initializer_list<std::pair<int, QString>> values)
{
    QMap<int, QString> map;
    for (const auto &[column, value] : values)
        map.insert(column, value);
    return map;
}

const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const QByteArray relationshipType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// The prefix rel is bound to a made-up namespace, so the tests that reach a sheet through rel:id
// also show that the reader does not insist on the usual namespace for that attribute.
QByteArray workbookWithSheets(const QByteArray &sheets)
{
    return R"(<workbook xmlns=")" + main + R"(" xmlns:rel="x"><sheets>)" + sheets + "</sheets></workbook>";
}

QByteArray relationships(const QByteArray &items)
{
    return R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" + items
        + "</Relationships>";
}

// `more` is pasted inside the tag right behind the closing quote of the target, so it has to start
// with a space.
QByteArray relationship(const QByteArray &id, const QByteArray &type, const QByteArray &target,
                        const QByteArray &more = {})
{
    return R"(<Relationship Id=")" + id + R"(" Type=")" + relationshipType + type + R"(" Target=")" + target + '"'
        + more + "/>";
}

// The text is pasted as markup and not escaped, which lets a test pass in an entity reference. The
// one cell has no reference of its own, so it is read as column 0.
QByteArray sheet(const QByteArray &text)
{
    return R"(<worksheet xmlns=")" + main + R"("><sheetData><row><c t="inlineStr"><is><t>)" + text
        + "</t></is></c></row></sheetData></worksheet>";
}

} // namespace

TEST(XlsxReader, ReadsBackWhatTheWriterWrote)
{
    const QList<ExportColumn> columns{{u"width"_s, u"طول"_s, true}, {u"label"_s, u"لیبل"_s}, {u"count"_s, u"Qty"_s}};
    // The second row holds a null and an empty text, and the third has no values at all. Both
    // still come back with an entry for all three columns, the blanks as empty texts, and the
    // third keeps its row number.
    const QList<QVariantList> values{{56.3, u"  در  کابینت "_s, 2}, {1e21, QVariant(), u""_s}, {}};
    const QList<WorksheetRow> rows = rowsOf(XlsxWorkbook::write(columns, values, true));
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].number, 1);
    EXPECT_EQ(rows[0].values, cells({{0, u"طول"_s}, {1, u"لیبل"_s}, {2, u"Qty"_s}}));
    EXPECT_EQ(rows[1].values, cells({{0, u"56.3"_s}, {1, u"  در  کابینت "_s}, {2, u"2"_s}}));
    EXPECT_EQ(rows[2].values, cells({{0, u"1e+21"_s}, {1, u""_s}, {2, u""_s}}));
    EXPECT_EQ(rows[3].number, 4);
    EXPECT_EQ(rows[3].values, cells({{0, u""_s}, {1, u""_s}, {2, u""_s}}));
}

TEST(XlsxReader, PlacesCellsByTheirReference)
{
    // The digits in a cell's reference do not move it to another row: B3 stays in row 2. A cell
    // without a reference, or with digits alone such as "3", takes the column after the cell
    // before it. Rows and cells are known by their local names, so the prefix x changes nothing.
    const QList<WorksheetRow> rows
        = rowsOf(sheetArchive(R"(<row r="1"><c r="A1"><v>a</v></c><c r="C1"><v> c </v></c></row>)"
                              R"(<row r="2"><c r="B3"><v>b</v></c><c><v>next</v></c><c r="3"><v>after</v></c></row>)"
                              R"(<row><c r="IV9"><v>last</v></c></row>)"
                              R"(<row r="7"/>)"
                              R"(<x:row xmlns:x="other"><x:c r="AA1"><x:v>far</x:v></x:c></x:row>)"
                              R"(<row r="-2"><c r="a1"/></row>)"));
    ASSERT_EQ(rows.size(), 6);
    // A missing or negative row number falls back to the row's position: the prefixed row is the
    // fifth row element, so it is 5 although the one before it is 7. Letters count in base 26 from
    // A = 1, less one at the end: IV is 9 * 26 + 22 - 1 = 255 and AA is 26 + 1 - 1 = 26.
    const std::pair<int, QMap<int, QString>> expected[] = {
        {1, cells({{0, u"a"_s}, {2, u"c"_s}})}, {2, cells({{1, u"b"_s}, {2, u"next"_s}, {3, u"after"_s}})},
        {3, cells({{255, u"last"_s}})},         {7, {}},
        {5, cells({{26, u"far"_s}})},           {6, cells({{0, u""_s}})},
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(rows[i].number, expected[i].first) << i;
        EXPECT_EQ(rows[i].values, expected[i].second) << i;
    }
}

TEST(XlsxReader, ReadsSharedAndRichStrings)
{
    // An entry's index is its position, so the empty one at the end still has to count, as index
    // 4. Runs are joined without a separator, the phonetic text in rPh is dropped, and a comment
    // in the middle of a text does not split it.
    const QByteArray strings = R"(<si><t>Width</t></si>)"
                               R"(<si><r><rPr><b/></rPr><t>Wid</t></r><r><t>th</t></r><rPh><t>ignored</t></rPh></si>)"
                               R"(<si><r><t xml:space="preserve">Left </t></r><r><t>door</t></r></si>)"
                               R"(<si><t>a<!-- note -->b</t><phoneticPr fontId="1"/></si>)"
                               R"(<si/>)";
    const QList<WorksheetRow> rows = rowsOf(
        sheetArchive(R"(<row><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v> 1 </v></c><c r="C1" t="s"><v>2</v></c>)"
                     R"(<c r="D1" t="s"><v>3</v></c><c r="E1" t="s"><v>4</v></c>)"
                     R"(<c r="F1" t="inlineStr"><is><r><t>in</t></r><t>line</t></is></c></row>)",
                     strings));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(
        rows[0].values,
        cells({{0, u"Width"_s}, {1, u"Width"_s}, {2, u"Left door"_s}, {3, u"ab"_s}, {4, u""_s}, {5, u"inline"_s}}));
}

TEST(XlsxReader, ReadsFormulasErrorsAndPlainValues)
{
    // An error and a formula without a stored value both read as #INVALID!, so neither can pass
    // for a number or a blank; a formula with a stored value reads as that value. In the last
    // cell, which has both a value and an inline text, the inline text is taken.
    const QList<WorksheetRow> rows = rowsOf(sheetArchive(R"(<row>)"
                                                         R"(<c t="e"><v>#DIV/0!</v></c>)"
                                                         R"(<c><f>A1*2</f></c>)"
                                                         R"(<c><f>A1*2</f><v>24</v></c>)"
                                                         R"(<c t="b"><v>1</v></c>)"
                                                         R"(<c><v>1.2E-3</v></c>)"
                                                         R"(<c t="str"><f>"x"</f><v>x</v></c>)"
                                                         R"(<c><v>first</v><is><t>second</t></is></c>)"
                                                         R"(</row>)"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].values,
              cells({{0, u"#INVALID!"_s},
                     {1, u"#INVALID!"_s},
                     {2, u"24"_s},
                     {3, u"1"_s},
                     {4, u"1.2E-3"_s},
                     {5, u"x"_s},
                     {6, u"second"_s}}));
}

TEST(XlsxReader, RefusesCellsItCannotPlace)
{
    // IV, column 255, is the last one accepted, so IW and an unplaced cell after IV fall outside.
    // The long references would overflow an integer if their letters or digits were summed without
    // a bound. Five shared strings have the indexes 0 to 4, so 5 is the first one past them.
    const std::pair<const char *, QByteArray> cases[] = {
        {"two cells A1", sheetArchive(R"(<row><c r="A1"/><c r="A1"/></row>)")},
        {"column IW", sheetArchive(R"(<row><c r="IW1"/></row>)")},
        {"after IV", sheetArchive(R"(<row><c r="IV1"/><c/></row>)")},
        {"column past any integer", sheetArchive(R"(<row><c r="ZZZZZZZZZZZZZZZZZZZZZZZZ1"/></row>)")},
        {"row past the sheet", sheetArchive(R"(<row r="1048577"/>)")},
        {"row past any integer", sheetArchive(R"(<row r="99999999999999999999999"/>)")},
        {"shared string 5 of 5", sheetArchive(R"(<row><c t="s"><v>5</v></c></row>)", "<si/><si/><si/><si/><si/>")},
        {"shared string without index", sheetArchive(R"(<row><c t="s"/></row>)", "<si/>")},
        {"shared string -1", sheetArchive(R"(<row><c t="s"><v>-1</v></c></row>)", "<si/>")},
        {"shared string without strings", sheetArchive(R"(<row><c t="s"><v>0</v></c></row>)")},
        {"broken XML", sheetArchive(R"(<row><c><v>1</c></row>)")},
    };
    for (const auto &[label, bytes] : cases)
        EXPECT_EQ(failureOf(bytes), "invalid") << label;
}

TEST(XlsxReader, FindsTheFirstVisibleSheetThroughItsRelationship)
{
    const QByteArray hiddenFirst = workbookWithSheets(R"(<sheet name="a" state="hidden" rel:id="rId1"/>)"
                                                      R"(<sheet name="b" state="veryHidden" rel:id="rId1"/>)"
                                                      R"(<sheet name="c" state="visible" rel:id="rId2"/>)");
    // A target without a leading slash is taken from the xl folder, and one with a slash from the
    // root of the package.
    const QByteArray twoRelationships = relationships(relationship("rId1", "worksheet", "worksheets/sheet1.xml")
                                                      + relationship("rId2", "worksheet", "/xl/worksheets/sheet2.xml"));
    // The cases that give no workbook part rely on workbookArchive to add one whose sheet refers
    // to rId1. When two relationships share that id the last one counts, so the text must be "two"
    // from xl/sheet2.xml and not "one".
    const std::pair<const char *, QList<std::pair<QByteArray, QByteArray>>> cases[] = {
        {"hidden first",
         {{"xl/workbook.xml", hiddenFirst},
          {"xl/_rels/workbook.xml.rels", twoRelationships},
          {"xl/worksheets/sheet1.xml", sheet("one")},
          {"xl/worksheets/sheet2.xml", sheet("two")}}},
        {"from the current folder",
         {{"xl/_rels/workbook.xml.rels", relationships(relationship("rId1", "worksheet", "./worksheets/s.xml"))},
          {"xl/worksheets/s.xml", sheet("two")}}},
        {"the last of two with one id",
         {{"xl/_rels/workbook.xml.rels",
           relationships(relationship("rId1", "worksheet", "worksheets/sheet1.xml")
                         + relationship("rId1", "worksheet", "sheet2.xml"))},
          {"xl/worksheets/sheet1.xml", sheet("one")},
          {"xl/sheet2.xml", sheet("two")}}},
    };
    for (const auto &[label, parts] : cases) {
        const QList<WorksheetRow> rows = rowsOf(workbookArchive(parts));
        ASSERT_EQ(rows.size(), 1) << label;
        EXPECT_EQ(rows[0].values.value(0), u"two"_s) << label;
    }
}

TEST(XlsxReader, RefusesAWorkbookThatPointsAstray)
{
    const auto rels = [](const QByteArray &items) {
        return QList<std::pair<QByteArray, QByteArray>>{{"xl/_rels/workbook.xml.rels", relationships(items)},
                                                        {"xl/worksheets/sheet1.xml", sheet("one")}};
    };
    const auto book = [](const QByteArray &workbook) {
        return QList<std::pair<QByteArray, QByteArray>>{{"xl/workbook.xml", workbook},
                                                        {"xl/worksheets/sheet1.xml", sheet("one")}};
    };
    // Some of these would lead to the sheet if the reader were lenient: the path through a parent
    // folder resolves to a real part, and the second of the two relationships is an ordinary one.
    // They are refused all the same. The last case has its fault after the sheet is named, so the
    // workbook part has to be read to its end before its sheet is used.
    const std::pair<const char *, QList<std::pair<QByteArray, QByteArray>>> cases[] = {
        {"all sheets hidden", book(workbookWithSheets(R"(<sheet state="hidden" rel:id="rId1"/>)"))},
        {"no sheet", book(workbookWithSheets({}))},
        {"no relationship", book(workbookWithSheets(R"(<sheet rel:id="rId9"/>)"))},
        {"a chart", rels(relationship("rId1", "chartsheet", "worksheets/sheet1.xml"))},
        {"external", rels(relationship("rId1", "worksheet", "worksheets/sheet1.xml", R"( TargetMode="External")"))},
        {"one of two external",
         rels(relationship("rId1", "worksheet", "worksheets/sheet1.xml", R"( TargetMode="External")")
              + relationship("rId1", "worksheet", "worksheets/sheet1.xml"))},
        {"a parent folder", rels(relationship("rId1", "worksheet", "worksheets/../worksheets/sheet1.xml"))},
        {"a backslash", rels(relationship("rId1", "worksheet", "worksheets\\sheet1.xml"))},
        {"a missing target", rels(relationship("rId1", "worksheet", "worksheets/sheet9.xml"))},
        {"a document type", book("<!doctype workbook>" + workbookWithSheets(R"(<sheet rel:id="rId1"/>)"))},
        {"an entity", rels(R"(<!ENTITY x "y">)" + relationship("rId1", "worksheet", "worksheets/sheet1.xml"))},
        {"broken after the sheet", book(workbookWithSheets(R"(<sheet rel:id="rId1"/>)") + "<tail>")},
    };
    for (const auto &[label, parts] : cases)
        EXPECT_EQ(failureOf(workbookArchive(parts)), "invalid") << label;
    // Packed through Archive directly, because workbookArchive would add the workbook whose
    // absence is tested.
    EXPECT_EQ(failureOf(Archive{{{"xl/worksheets/sheet1.xml", sheet("one")}}}.bytes()), "invalid") << "no workbook";
}

TEST(XlsxReader, DecodesEveryPartAsUtf8)
{
    // A declaration that names another encoding changes nothing, and a byte-order mark is allowed.
    const QByteArray declared = R"(<?xml version="1.0" encoding="UTF-16"?>)" + sheet("طول");
    const QByteArray marked = "\xEF\xBB\xBF" + sheet("طول");
    for (const QByteArray &text : {declared, marked}) {
        const QList<WorksheetRow> rows = rowsOf(workbookArchive({{"xl/worksheets/sheet1.xml", text}}));
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].values.value(0), u"طول"_s);
    }
    // As UTF-16 the text could hide a document type from a scan of the bytes.
    const QString hidden = u"<!DOCTYPE x [<!ENTITY a \"b\">]>"_s + QString::fromUtf8(sheet("&a;"));
    const QByteArray utf16(reinterpret_cast<const char *>(hidden.utf16()), hidden.size() * 2);
    // The bytes FF FE announce UTF-16 but are not valid UTF-8, and that has to be enough to refuse
    // the part.
    EXPECT_EQ(failureOf(workbookArchive({{"xl/worksheets/sheet1.xml", "\xFF\xFE" + utf16}})), "invalid");
}

TEST(XlsxReader, CapsRowsCellsStringsAndText)
{
    QByteArray most;
    for (int i = 0; i < XlsxReader::maxRows; ++i)
        most += "<row/>";
    EXPECT_EQ(rowsOf(sheetArchive(most)).size(), XlsxReader::maxRows);
    EXPECT_EQ(failureOf(sheetArchive(most + "<row/>")), "limit");

    QByteArray strings;
    // The <= builds one entry more than the cap, which is refused; chopping the five characters of
    // one empty entry then leaves exactly the cap, which is accepted. No cell refers to the
    // entries, so their number alone counts.
    for (int i = 0; i <= XlsxReader::maxSharedStrings; ++i)
        strings += "<si/>";
    EXPECT_EQ(failureOf(sheetArchive("", strings)), "invalid");
    strings.chop(5);
    EXPECT_EQ(rowsOf(sheetArchive("", strings)).size(), 0);

    // Each x becomes an empty cell. A row of 250 stays within the 256 columns, so repeated
    // maxCells / 250 times it comes up to the cap on cells, and the last row brings the one cell
    // too many.
    QByteArray row = "<row>" + QByteArray(250, 'x').replace("x", "<c/>") + "</row>";
    EXPECT_EQ(failureOf(sheetArchive(row.repeated(XlsxReader::maxCells / 250) + "<row><c/></row>")), "invalid");

    // One long text in every cell passes the cap on text, though the file is small.
    const QByteArray longText = "<si><t>" + QByteArray(1000, 'a') + "</t></si>";
    // A row holds 200 references to 1000 letters, or 200,000 letters. Eighty rows make 16,000,000
    // and are read, ninety make 18,000,000 and are refused, so a shared string counts for each
    // cell that uses it and not once.
    const QByteArray shared = "<row>" + QByteArray(200, 'x').replace("x", R"(<c t="s"><v>0</v></c>)") + "</row>";
    EXPECT_EQ(failureOf(sheetArchive(shared.repeated(90), longText)), "invalid");
    EXPECT_EQ(rowsOf(sheetArchive(shared.repeated(80), longText)).size(), 80);
}

TEST(XlsxReader, ReadsDeepTextWithoutRecursionAndRefusesDeeperNesting)
{
    // Every element whose text is read: a value, an inline text, a run of one, a shared text and a run of one.
    const auto nested = [](int depth, const QByteArray &inner) {
        return QByteArray("<a>").repeated(depth) + inner + QByteArray("</a>").repeated(depth);
    };
    const auto books = [&](int depth) {
        const QByteArray text = nested(depth, "deep");
        return QList<std::pair<const char *, QByteArray>>{
            {"value", sheetArchive("<row><c><v>" + text + "</v></c></row>")},
            {"inline", sheetArchive(R"(<row><c t="inlineStr"><is><t>)" + text + "</t></is></c></row>")},
            {"inline run", sheetArchive(R"(<row><c t="inlineStr"><is><r><t>)" + text + "</t></r></is></c></row>")},
            {"shared", sheetArchive(R"(<row><c t="s"><v>0</v></c></row>)", "<si><t>" + text + "</t></si>")},
            {"shared run", sheetArchive(R"(<row><c t="s"><v>0</v></c></row>)", "<si><r><t>" + text + "</t></r></si>")},
        };
    };
    // The worksheet's own levels and the cell's leave this much of the bound to the text.
    for (const auto &[element, bytes] : books(XlsxReader::maxDepth - 8)) {
        const QList<WorksheetRow> rows = rowsOf(bytes);
        ASSERT_EQ(rows.size(), 1) << element;
        EXPECT_EQ(rows[0].values.value(0), u"deep"_s) << element;
    }
    // Once ended the program; refused now within a fraction of a second, as one more level than the bound is.
    for (const int depth : {XlsxReader::maxDepth, 60000, 1700000}) {
        // The clock also covers building and packing the archives, so five seconds is a loose
        // bound. At 1,700,000 levels the opening and closing tags alone are 7 * 1,700,000 =
        // 11,900,000 bytes, and work that grew with the square of the depth would pass it by far.
        QElapsedTimer clock;
        clock.start();
        for (const auto &[element, bytes] : books(depth))
            EXPECT_EQ(failureOf(bytes), "invalid") << element << " " << depth;
        EXPECT_LT(clock.elapsed(), 5000) << depth;
    }
    // Anywhere in a part.
    EXPECT_EQ(failureOf(sheetArchive(nested(XlsxReader::maxDepth, {}))), "invalid");
    // Elements that follow the rows are not used, yet their depth counts. The full bound on top of
    // the elements around it is refused; three levels fewer leave room for those and are read.
    EXPECT_EQ(rowsOf(sheetArchive(R"(<row><c><v>1</v></c></row>)" + nested(XlsxReader::maxDepth - 3, {}))).size(), 1);
}

TEST(XlsxReader, ReadsWorkbooksOfOtherPrograms)
{
    // Both files hold the same table; see fixtures/README.md.
    // A formula's cached value when the program wrote one.
    const std::pair<const char *, QString> files[] = {{"calc.xlsx", u"240"_s}, {"python.xlsx", u""_s}};
    for (const auto &[file, formula] : files) {
        const QList<WorksheetRow> rows
            = rowsOf(AtomicFile::read(QString::fromUtf8(TAVRIN_FIXTURES "/") + QString::fromUtf8(file)));
        ASSERT_EQ(rows.size(), 4) << file;
        EXPECT_EQ(rows[0].values, cells({{0, u"طول (cm)"_s}, {1, u"عرض"_s}, {2, u"Qty"_s}, {3, u"Label"_s}})) << file;
        EXPECT_EQ(rows[1].values, cells({{0, u"56.3"_s}, {1, u"40"_s}, {2, u"2"_s}, {3, u"Left door"_s}})) << file;
        EXPECT_EQ(rows[2].values.value(3), u"12"_s) << file;
        // Four rows are read but the last is number 5: the number comes from the sheet, so a gap
        // between rows is kept.
        EXPECT_EQ(rows[3].number, 5) << file;
        EXPECT_EQ(rows[3].values, cells({{0, u"120"_s}, {1, u"60"_s}, {2, u"3"_s}, {3, formula}})) << file;
    }
}

namespace {

// count attributes with distinct names, each namespace declaration when prefixed with "xmlns:".
QByteArray attributes(int count, const QByteArray &prefix = "a")
{
    QByteArray text;
    // The number keeps the names distinct, since a name repeated in one tag is an XML error and
    // would be refused for that and not for the count. A count of 2 gives a0 and a1, each after a
    // space, so the result can follow an element's name directly.
    for (int i = 0; i < count; ++i)
        text += ' ' + prefix + QByteArray::number(i) + R"(="v")";
    return text;
}

// Letters that deflate hardly at all, so that a long text passes the packing ratio rule.
QByteArray scattered(qsizetype size)
{
    QByteArray text(size, 'a');
    // A fixed start makes the same text in every run. The product wraps in 32 unsigned bits, which
    // is well defined, and the letter is taken from the upper half because the low bits of such a
    // generator repeat after a short cycle.
    quint32 state = 1;
    for (char &c : text) {
        state = state * 1103515245 + 12345;
        c = char('a' + (state >> 16) % 26);
    }
    return text;
}

} // namespace

TEST(XlsxReader, RefusesTagsThatWouldMakeTheParseSlowInEveryPart)
{
    // Qt's reader is quadratic in the attributes of a tag and the namespaces in scope; none of these is a use of
    // the element, so the bound holds for markup the reader would skip.
    const int most = XlsxReader::maxAttributes;
    const QByteArray crowded = "<x" + attributes(most + 1) + "/>";
    // The first two pass the number of attributes; the third has a single attribute but passes the
    // length of a tag. The last two pass the sum of the namespaces in scope: 1 + 32 + 32 and 1 +
    // 40 + 24 are both 65. In the last, an element without declarations lies between, so the count
    // has to follow the nesting.
    const QByteArray bounds[] = {
        crowded,
        "<x" + attributes(20000) + "/>",
        "<x a=\"" + scattered(XlsxReader::maxTag) + "\"/>",
        // With the root's own declaration, one more than the scope may hold.
        "<x" + attributes(32, "xmlns:p") + "><y" + attributes(32, "xmlns:q") + "/></x>",
        "<x" + attributes(40, "xmlns:p") + "><y><z" + attributes(24, "xmlns:q") + "></z></y></x>",
    };
    for (const QByteArray &tag : bounds) {
        SCOPED_TRACE(tag.left(80).toStdString());
        // The tag stands behind the row, string, sheet or relationship that the reader needs. A
        // reader that stopped looking once it had found those would accept the file.
        const std::pair<const char *, QByteArray> parts[] = {
            {"worksheet", sheetArchive(R"(<row><c><v>1</v></c></row>)" + tag)},
            {"shared strings", sheetArchive({}, "<si><t>a</t></si>" + tag)},
            {"workbook",
             workbookArchive({{"xl/workbook.xml", workbookWithSheets(R"(<sheet rel:id="rId1"/>)" + tag)},
                              {"xl/worksheets/sheet1.xml", sheet("one")}})},
            {"relationships",
             workbookArchive({{"xl/_rels/workbook.xml.rels",
                               relationships(relationship("rId1", "worksheet", "worksheets/sheet1.xml") + tag)},
                              {"xl/worksheets/sheet1.xml", sheet("one")}})},
            {"styles",
             workbookArchive({{"xl/_rels/workbook.xml.rels",
                               relationships(relationship("rId1", "worksheet", "worksheets/sheet1.xml")
                                             + relationship("rId2", "styles", "styles.xml"))},
                              {"xl/styles.xml", R"(<styleSheet xmlns=")" + main + R"(">)" + tag + "</styleSheet>"},
                              {"xl/worksheets/sheet1.xml", sheet("one")}})},
        };
        for (const auto &[part, bytes] : parts) {
            // Styles that the look at the tags refuses are not parsed; the sheet's numbers are then as written.
            if (part == std::string_view("styles"))
                EXPECT_EQ(rowsOf(bytes).value(0).values.value(0), u"one"_s);
            else
                EXPECT_EQ(failureOf(bytes), "invalid") << part;
        }
    }

    // Markup that the parse refuses is refused by the look at the tags as well.
    for (const QByteArray &broken : {QByteArray("<!-- open"), QByteArray("<x a=\"open/>"), QByteArray("<x a/>"),
                                     QByteArray("</x></x>"), QByteArray("<x></x a=\"1\">")})
        EXPECT_EQ(failureOf(sheetArchive(broken)), "invalid") << broken.constData();
}

TEST(XlsxReader, CapsWhatItParsesInAll)
{
    // Each part stays within the size of an entry; together the worksheet and the shared strings pass what is parsed.
    const qint64 half = XlsxReader::maxParsed / 2;
    const auto book = [&](qint64 sheetText, qint64 stringsText) {
        // Comments add bytes to parse without adding elements or text. Their letters pack badly,
        // so the ratio rule is not what refuses the file, and they hold no hyphen that could end
        // the comment early. The local name hides the helper sheet().
        const QByteArray sheet = R"(<worksheet xmlns=")" + main + R"("><sheetData><row><c t="s"><v>0</v></c></row>)"
            + "<!--" + scattered(sheetText) + "--></sheetData></worksheet>";
        const QByteArray strings
            = R"(<sst xmlns=")" + main + R"("><si><t>Width</t></si><!--)" + scattered(stringsText) + "--></sst>";
        Archive archive;
        for (const auto &[name, content] :
             {std::pair<QByteArray, QByteArray>{"xl/workbook.xml", workbookWithSheets(R"(<sheet rel:id="rId1"/>)")},
              {"xl/_rels/workbook.xml.rels", relationships(relationship("rId1", "worksheet", "worksheets/s.xml"))},
              {"xl/worksheets/s.xml", sheet},
              {"xl/sharedStrings.xml", strings}})
            archive.entries.append({name, content});
        return archive.bytes();
    };
    // The 4096 bytes held back make room for the markup around the comments and for the two small
    // parts. Without them the comments alone come to about maxParsed, and the markup passes it.
    EXPECT_EQ(rowsOf(book(half, half - 4096)).value(0).values.value(0), u"Width"_s);
    EXPECT_EQ(failureOf(book(half, half)), "invalid");
}

// The parse takes its time by the element and the attribute: a megabyte of tiny tags costs as much as ten of text.
// So their number is bounded in all parts together, and the time stays linear in the size of what is accepted.
TEST(XlsxReader, CountsElementsAndAttributesSoThatItsTimeIsLinearInItsSize)
{
    // Twenty thousand pieces of every column, at their widest, reach the row limit before any other bound.
    QList<ExportColumn> columns;
    for (const char *field :
         {"width", "height", "count", "label", "rotation", "edgeLeft", "edgeRight", "edgeTop", "edgeBottom"})
        columns.append({QString::fromLatin1(field), QString::fromLatin1(field), true});
    const QVariantList widest{99999, 99999, 9999, u"کابینت۱۲"_s, 1, 4, 4, 4, 4};
    // 20,000 rows of nine cells are 180,000 cells. The answer must be "limit" and not "invalid",
    // so the caps on cells, items and bytes have to stay wide enough not to be met first; lowering
    // one of them can break this.
    EXPECT_EQ(failureOf(XlsxWorkbook::write(columns, QList<QVariantList>(20000, widest), false)), "limit");

    // The workbook, its relationships and the sheet's start take twenty elements and attributes; the rest is tags
    // that nothing reads, of one or two each, or references to characters between them.
    const std::pair<QByteArray, qint64> kinds[] = {{"<x/>", 1}, {R"(<x a=""/>)", 2}, {"&#65;", 1}};
    for (const auto &[markup, items] : kinds) {
        const auto book = [&](qint64 times) {
            return workbookArchive({{"xl/worksheets/sheet1.xml",
                                     R"(<worksheet xmlns=")" + main + R"("><sheetData><row><c><v>7</v></c></row>)"
                                         + markup.repeated(times) + "</sheetData></worksheet>"}},
                                   false);
        };
        // The division rounds down, so one more than fit passes the bound. If maxItems were 120, a
        // tag without attributes would fit 100 times, and one with an attribute, counted as two
        // items, 50 times.
        const qint64 fit = (XlsxReader::maxItems - 20) / items;
        EXPECT_EQ(rowsOf(book(fit)).value(0).values.value(0), u"7"_s) << markup.constData();
        EXPECT_EQ(failureOf(book(fit + 1)), "invalid") << markup.constData();
    }
}

TEST(XlsxReader, ReadsTagsUpToTheirBounds)
{
    // With a bound of 64, the root's 1, the 32 of x and the 31 of y are all in scope at once and
    // make 64; after x has closed, the root's 1 and the 63 of z make 64 again. A count that did
    // not drop x and y on closing would refuse z.
    const int most = XlsxReader::maxNamespaces;
    const QByteArray wide = "<x" + attributes(XlsxReader::maxAttributes) + "/>";
    // The markup around the value is nine characters, so the tag is maxTag - 7 long, just inside
    // the bound.
    const QByteArray longTag = "<x a=\"" + scattered(XlsxReader::maxTag - 16) + "\"/>";
    // Declarations leave the scope with their element; the root declares one.
    const QByteArray siblings = "<x" + attributes(most / 2, "xmlns:p") + "><y" + attributes(most / 2 - 1, "xmlns:q")
        + "/></x><z" + attributes(most - 1, "xmlns:r") + "/>";
    // Nothing in comments, sections of characters, instructions and values counts as a tag.
    const QByteArray hidden = "<!-- <x" + attributes(200) + "> --><![CDATA[<x" + attributes(200) + ">]]><?x"
        + attributes(200) + "?>" + R"(<x a='say "b=1>"' b="1>2"/>)";
    for (const QByteArray &markup : {wide, longTag, siblings, hidden}) {
        const QList<WorksheetRow> rows = rowsOf(sheetArchive(R"(<row><c><v>7</v></c></row>)" + markup));
        ASSERT_EQ(rows.size(), 1) << markup.left(80).constData();
        EXPECT_EQ(rows[0].values.value(0), u"7"_s);
    }
}

TEST(XlsxReader, ReadsTheRootsAndRowsThatSpreadsheetProgramsWrite)
{
    // A worksheet as the common desktop spreadsheet program writes it, with its many namespaces and row attributes.
    const QByteArray sheet = R"(<worksheet xmlns=")" + main
        + R"(" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
          R"(xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" mc:Ignorable="x14ac xr xr2 xr3" )"
          R"(xmlns:x14ac="http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac" )"
          R"(xmlns:xr="http://schemas.microsoft.com/office/spreadsheetml/2014/revision" )"
          R"(xmlns:xr2="http://schemas.microsoft.com/office/spreadsheetml/2015/revision2" )"
          R"(xmlns:xr3="http://schemas.microsoft.com/office/spreadsheetml/2016/revision3" )"
          R"(xr:uid="{00000000-0001-0000-0000-000000000000}"><dimension ref="A1:B1"/>)"
          R"(<sheetViews><sheetView tabSelected="1" rightToLeft="1" zoomScale="120" zoomScaleNormal="120" )"
          R"(workbookViewId="0"><selection activeCell="B1" sqref="B1"/></sheetView></sheetViews>)"
          R"(<sheetFormatPr defaultRowHeight="15" x14ac:dyDescent="0.25"/><sheetData>)"
          R"(<row r="1" spans="1:2" ht="18" customHeight="1" x14ac:dyDescent="0.25">)"
          R"(<c r="A1" s="1" t="s"><v>0</v></c><c r="B1" s="2"><v>12.5</v></c></row></sheetData>)"
          R"(<pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/>)"
          R"(<pageSetup paperSize="9" orientation="portrait" horizontalDpi="300" verticalDpi="300" r:id="rId1"/>)"
          R"(</worksheet>)";
    // The root alone declares seven namespaces, so maxNamespaces cannot go below that without
    // refusing such a file. The cells name styles 1 and 2 though no styles are given here, and
    // their values are read all the same.
    const QList<WorksheetRow> rows = rowsOf(
        workbookArchive({{"xl/worksheets/sheet1.xml", sheet},
                         {"xl/sharedStrings.xml",
                          R"(<sst xmlns=")" + main + R"(" count="1" uniqueCount="1"><si><t>Width</t></si></sst>)"}}));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].values, cells({{0, u"Width"_s}, {1, u"12.5"_s}}));
}

TEST(XlsxReader, MarksNumbersShownAsDatesTimesPercentagesOrLogicalValues)
{
    // The codes go into an attribute, so quotes and the less-than sign are written as entities.
    // Letters make a date unless they are quoted, escaped by a backslash, or part of a colour: in
    // 168 the mm is quoted text, while in 174 the h is quoted but the mm outside the quotes makes
    // a time.
    const struct
    {
        int id;
        const char *code;
        // True when the cell has to appear in shownAsOther, which takes in percentages such as 9,
        // 10 and 175 as well as dates and times.
        bool date;
    } formats[] = {
        {0, nullptr, false},
        {2, nullptr, false},
        {13, nullptr, false},
        {14, nullptr, true},
        {18, nullptr, true},
        {22, nullptr, true},
        {23, nullptr, false},
        {45, nullptr, true},
        {47, nullptr, true},
        {49, nullptr, false},
        {164, "yyyy\\-mm\\-dd", true},
        {165, "YYYY/MM/DD", true},
        {166, "[$-F800]dddd\\,\\ mmmm\\ dd", true},
        {167, "[h]:mm:ss", true},
        {168, "0.0&quot; mm&quot;", false},
        {169, "[Red][&lt;=100]0.00;[Blue]0", false},
        {170, "#,##0\\m_s* \\d", false},
        {171, "0.00E+00", false},
        {172, "General", false},
        {173, "@", false},
        {174, "0&quot;h&quot; mm", true},
        {9, nullptr, true},
        {10, nullptr, true},
        {175, "0.0%", true},
        {176, "0&quot;%&quot;", false},
        {177, "0\\%", false},
    };
    QByteArray numFmts = "<numFmts>";
    QByteArray cellXfs = "<cellXfs>";
    QByteArray row = "<row>";
    // Cell i uses style i, which is an index into cellXfs and not a format number: style 3 is the
    // fourth xf and names format 14. An entry without a code gets no numFmt, so the reader has to
    // know that format by its number.
    for (int i = 0; i < int(std::size(formats)); ++i) {
        if (formats[i].code)
            numFmts += R"(<numFmt numFmtId=")" + QByteArray::number(formats[i].id) + R"(" formatCode=")"
                + formats[i].code + R"("/>)";
        cellXfs += R"(<xf numFmtId=")" + QByteArray::number(formats[i].id) + R"(" fontId="0" fillId="0"/>)";
        row += R"(<c s=")" + QByteArray::number(i) + R"("><v>45296</v></c>)";
    }
    // Only numbers count: texts, empty cells and errors in a date style do not.
    const int date = 3;
    // These nine cells follow the 26 of the loop, in columns 26 to 34. Style 99 lies past the end
    // of cellXfs, and its number is left unmarked. Of the nine, columns 26, 27, 33 and 34 are
    // expected.
    row += R"(<c s="3" t="n"><v>1</v></c><c s="3"><f>A1</f><v>2</v></c><c s="3" t="s"><v>0</v></c>)"
           R"(<c s="3" t="str"><v>x</v></c><c s="3"/><c s="3" t="e"><v>#N/A</v></c><c s="99"><v>1</v></c>)"
           R"(<c t="b"><v>1</v></c><c t="b"><f>A1=1</f><v>0</v></c></row>)";
    const QByteArray styles = R"(<styleSheet xmlns=")" + main + R"(">)" + numFmts + "</numFmts><fonts/>" + cellXfs
        + "</cellXfs></styleSheet>";
    // The unusual name looks.xml shows that the styles are found through their relationship and
    // not by a fixed file name.
    const QByteArray withStyles = relationships(relationship("rId1", "worksheet", "worksheets/sheet1.xml")
                                                + relationship("rId2", "styles", "/xl/looks.xml"));
    const QByteArray worksheet = R"(<worksheet xmlns=")" + main + R"("><sheetData>)" + row + "</sheetData></worksheet>";
    const QByteArray strings = R"(<sst xmlns=")" + main + R"("><si><t>a</t></si></sst>)";

    QSet<int> expected;
    for (int i = 0; i < int(std::size(formats)); ++i) {
        if (formats[i].date)
            expected.insert(i);
    }
    const int after = int(std::size(formats));
    // The number and the formula in a date style, and the two logical values.
    expected += {after, after + 1, after + 7, after + 8};
    const QList<WorksheetRow> rows = rowsOf(workbookArchive({{"xl/_rels/workbook.xml.rels", withStyles},
                                                             {"xl/looks.xml", styles},
                                                             {"xl/worksheets/sheet1.xml", worksheet},
                                                             {"xl/sharedStrings.xml", strings}}));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].shownAsOther, expected);
    EXPECT_EQ(rows[0].values.value(date), u"45296"_s);

    // Without a styles relationship no number is a date; logical values are still what they are.
    const QList<WorksheetRow> plain = rowsOf(workbookArchive(
        {{"xl/looks.xml", styles}, {"xl/worksheets/sheet1.xml", worksheet}, {"xl/sharedStrings.xml", strings}}));
    ASSERT_EQ(plain.size(), 1);
    EXPECT_EQ(plain[0].shownAsOther, (QSet<int>{after + 7, after + 8}));
}

namespace {

// A workbook whose relationships name these styles, and whose one cell shows 1.5 in cell format 1.
// `sheetBytes` of comment make the sheet take that much more of what may be parsed.
QByteArray styledBook(const QByteArray &target, const QByteArray &styles, std::optional<quint32> stylesCrc = {},
                      qint64 sheetBytes = 0)
{
    const QByteArray rels = relationships(relationship("rId1", "worksheet", "worksheets/sheet1.xml")
                                          + relationship("rId2", "styles", target));
    // The four characters that open the comment and the three that close it are part of
    // sheetBytes, hence the 7. A size above 0 has to be at least 7 for the count to come out.
    const QByteArray comment = sheetBytes > 0 ? "<!--" + QByteArray(sheetBytes - 7, 'x') + "-->" : QByteArray();
    const QByteArray worksheet = R"(<worksheet xmlns=")" + main + R"(">)" + comment
        + R"(<sheetData><row><c s="1"><v>1.5</v></c></row></sheetData></worksheet>)";
    // The styles are the last entry, where last() reaches them to set a checksum, so a new part
    // has to go before them. With stylesCrc unset the entry stays readable; a wrong value makes
    // the styles unreadable.
    Archive archive;
    archive.entries = {{"xl/workbook.xml", workbookWithSheets(R"(<sheet rel:id="rId1"/>)")},
                       {"xl/_rels/workbook.xml.rels", rels},
                       {"xl/worksheets/sheet1.xml", worksheet},
                       {"xl/styles.xml", styles}};
    archive.entries.last().crc = stylesCrc;
    return archive.bytes();
}

// Cell format 0 is plain and cell format 1 uses the given code; the cell of styledBook names
// format 1.
QByteArray stylesOf(const QByteArray &code)
{
    return R"(<styleSheet xmlns=")" + main + R"("><numFmts><numFmt numFmtId="164" formatCode=")" + code
        + R"("/></numFmts><cellXfs><xf numFmtId="0"/><xf numFmtId="164"/></cellXfs></styleSheet>)";
}

} // namespace

TEST(XlsxReader, MarksNumbersShownInElapsedFormats)
{
    // Brackets stand for an elapsed time when they hold one of the letters h, m or s, once or
    // repeated, in either case. Other content, such as a colour, a locale or the mixed hm, does
    // not, though Red has a d that would count outside brackets.
    const std::pair<const char *, bool> codes[] = {
        {"[h]", true},       {"[mm]", true},        {"[ss]", true},         {"[HH]", true},
        {"[s].00", true},    {"[h]:mm", true},      {"[Red]0", false},      {"[hm]", false},
        {"[>=100]0", false}, {"[$-409]0.0", false}, {"[Blue][<1]0", false}, {"[]0", false},
    };
    for (const auto &[code, elapsed] : codes) {
        const QList<WorksheetRow> rows = rowsOf(styledBook("styles.xml", stylesOf(code)));
        ASSERT_EQ(rows.size(), 1) << code;
        EXPECT_EQ(rows[0].shownAsOther.contains(0), elapsed) << code;
        EXPECT_EQ(rows[0].values.value(0), u"1.5"_s) << code;
    }
}

TEST(XlsxReader, TakesTheNumbersAsWrittenUnderUnreadableStyles)
{
    const QByteArray time = stylesOf("h:mm");
    // Makes sure that these styles do mark the cell when they can be read. Without this, the cases
    // below, which expect no mark, could pass for the wrong reason.
    ASSERT_TRUE(rowsOf(styledBook("styles.xml", time)).value(0).shownAsOther.contains(0));
    // Styles of nearly all that may be parsed, then as many references and as many elements as all parts may hold.
    const QByteArray large = "<!--" + QByteArray(XlsxReader::maxParsed - 2 * 1024 * 1024, 'x') + "-->" + time;
    // The 13 bytes cut off are the closing tag of the root, so the filler lies behind the complete
    // formats. A reader that kept the formats it had read before the failure would still mark the
    // cell.
    const QByteArray references = time.left(time.size() - 13) + QByteArray(XlsxReader::maxItems, '&') + "</styleSheet>";
    const QByteArray elements = time.left(time.size() - 13) + QByteArray("<a/>").repeated(XlsxReader::maxItems);
    // Styles that fail at their end, after a sheet has taken nearly all that the other parts may.
    const QByteArray cut = time + "<!--" + QByteArray(XlsxReader::maxStyleBytes - time.size() - 100, 'x');
    // The first case puts 3 MiB of sheet beside styles of a little over maxParsed - 2 MiB, which
    // passes maxParsed by about 1 MiB in all. In the fourth the styles stay 96 bytes under
    // maxStyleBytes and end in an open comment, so their fault shows at the very end.
    const QByteArray unreadable[] = {
        styledBook("styles.xml", large, {}, 3 * 1024 * 1024),
        styledBook("styles.xml", references),
        styledBook("styles.xml", elements),
        styledBook("styles.xml", cut, {}, XlsxReader::maxParsed - 4096),
        // A target that leaves the package's folders, though it comes back to the styles.
        styledBook("../xl/styles.xml", time),
        // A part cut short, one that is no markup, and one whose content fails its checksum.
        styledBook("styles.xml", time.left(time.size() - 20)),
        styledBook("styles.xml", "not markup"),
        styledBook("styles.xml", time, 1),
        // A part that is not there.
        styledBook("missing.xml", time),
    };
    for (const QByteArray &bytes : unreadable) {
        // The loop variable refers to the array's own element, so the difference of the addresses
        // is the index of the case; with a copy it would mean nothing.
        SCOPED_TRACE(&bytes - unreadable);
        const QList<WorksheetRow> rows = rowsOf(bytes);
        EXPECT_EQ(rows.size(), 1);
        EXPECT_TRUE(rows.value(0).shownAsOther.isEmpty());
        EXPECT_EQ(rows.value(0).values.value(0), u"1.5"_s);
    }
}

TEST(XlsxReader, SeesTheDatesAndTimesOfAnotherProgram)
{
    // See fixtures/README.md.
    const QList<WorksheetRow> rows = rowsOf(AtomicFile::read(QString::fromUtf8(TAVRIN_FIXTURES "/dates.xlsx")));
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[1].values, cells({{0, u"45296"_s}, {1, u"40"_s}, {2, u"2"_s}}));
    // The set holds columns: column 0 of this row and column 2 of the next are shown as something
    // other than plain numbers. Their values stay the stored numbers, as marking does not convert
    // them.
    EXPECT_EQ(rows[1].shownAsOther, QSet<int>{0});
    EXPECT_EQ(rows[2].values.value(2), u"3"_s);
    EXPECT_EQ(rows[2].shownAsOther, QSet<int>{2});
    EXPECT_TRUE(rows[3].shownAsOther.isEmpty());
}
