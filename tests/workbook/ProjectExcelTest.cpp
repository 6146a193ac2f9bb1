/*
 * Checks that project pieces survive the way into and out of XLSX workbooks: headings, numbers and
 * units are recognised, bad rows are named, pieces are stored together or not at all, and an
 * export can be imported again. workbook() builds ordinary input through the program's own writer,
 * while sheetArchive() and workbookArchive() take hand-written XML for styles, logical cells and
 * crowded tags. failureOf() and piecesOf() make the same read and differ in which outcome they
 * expect. Messages and titles follow the process-wide locale, so tests that compare English ones
 * hold an English guard.
 */
#include "workbook/ProjectExcelExport.h"
#include "workbook/ProjectExcelImport.h"

#include "core/AtomicFile.h"
#include "core/Failure.h"
#include "data/Database.h"
#include "localization/I18n.h"
#include "support/Testing.h"
#include "workbook/Archives.h"
#include "workbook/XlsxReader.h"
#include "workbook/XlsxWorkbook.h"

#include <QElapsedTimer>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

// A workbook with these headings over these rows, as another program might write it.
QByteArray workbook(const QStringList &headings, const QList<QVariantList> &rows)
{
    // Each column gets the same field whatever its heading says, so the meaning of a cell rests on
    // the heading text, which the import has to recognise by itself.
    QList<ExportColumn> columns;
    for (const QString &heading : headings)
        columns.append({u"label"_s, heading});
    return XlsxWorkbook::write(columns, rows, false);
}

// An empty result means that the read succeeded, so tests can expect an empty string for valid
// input. Exceptions other than Failure pass through and fail the test.
QString failureOf(const QByteArray &bytes, bool branch = false, const QString &unit = u"MM"_s)
{
    try {
        ProjectExcelImport::read(bytes, branch, unit);
    } catch (const Failure &failure) {
        return failure.message();
    }
    return {};
}

// A refusal is recorded as a test failure and gives an empty list, so the test goes on; callers
// therefore use size() or value(0), or assert the size before indexing.
QList<ImportedPiece> piecesOf(const QByteArray &bytes, bool branch = false, const QString &unit = u"MM"_s)
{
    try {
        return ProjectExcelImport::read(bytes, branch, unit);
    } catch (const Failure &failure) {
        ADD_FAILURE() << failure.message();
        return {};
    }
}

// Rotation and edge bands keep the defaults of ImportedPiece, so comparing with this piece also
// proves that the import left them alone.
ImportedPiece piece(double width, double height, int count, const QString &label = {})
{
    ImportedPiece piece;
    piece.width = width;
    piece.height = height;
    piece.count = count;
    piece.label = label;
    return piece;
}

// How many times longer work on an input four times the size takes, at the best of a few tries so that a busy machine
// counts less: about 4 when the time grows with the size alone, 16 when it grows with its square.
template <typename Make, typename Work>
double growthOfFourTimesTheSize(int size, Make make, Work work)
{
    const auto best = [&](int n) {
        // Built once and before the clock starts, so the cost of making the input does not count.
        const auto input = make(n);
        qint64 fastest = std::numeric_limits<qint64>::max();
        for (int i = 0; i < 7; ++i) {
            QElapsedTimer clock;
            clock.start();
            work(input);
            // The minimum, not the mean: other work on the machine can lengthen a run but not
            // shorten it.
            fastest = std::min(fastest, clock.nsecsElapsed());
        }
        return double(fastest);
    };
    return best(4 * size) / best(size);
}

// Puts the locale back to fa when the test ends, early or not, since other tests here compare
// Persian titles.
struct English
{
    English() { I18n::setLocale(u"en"_s); }
    ~English() { I18n::setLocale(u"fa"_s); }
};

} // namespace

// The field names do not follow the words literally. Length and its Persian word طول both mean the
// field width, and عرض, the Persian word for width, means the field height.
TEST(ProjectExcelImport, RecognisesHeadingsInBothLanguages)
{
    // An empty field means an unknown heading. Case, outer spaces, underscores, hyphens, direction
    // marks and the Arabic form of the letter yeh make no difference. A bracket runs to the first
    // closing one: ((cm)wi()dth loses ((cm) and then (), which leaves width. An unclosed bracket
    // stays, so (a)Qty(b becomes Qty(b and matches nothing.
    const std::pair<QString, QString> cases[] = {
        {u"Width (cm)"_s, u"width"_s},
        {u" LENGTH "_s, u"width"_s},
        {u"طول (mm)"_s, u"width"_s},
        {u"عرض"_s, u"height"_s},
        {u"Qty"_s, u"count"_s},
        {u"quantity"_s, u"count"_s},
        {u"تعداد"_s, u"count"_s},
        {u"برچسب"_s, u"label"_s},
        {u"لي\u200cبل"_s, u"label"_s},
        {u"\u200Fچرخش\u200E"_s, u"rotation"_s},
        {u"Rotate"_s, u"rotation"_s},
        {u"Left edge band (mm)"_s, u"edgeLeft"_s},
        {u"left_edge_band"_s, u"edgeLeft"_s},
        {u"Edge-Left"_s, u"edgeLeft"_s},
        {u"نوار لبه چپ (mm)"_s, u"edgeLeft"_s},
        {u"نوار لبه پايين"_s, u"edgeBottom"_s},
        {u"Top edge band"_s, u"edgeTop"_s},
        {u"edge right"_s, u"edgeRight"_s},
        {u"Material"_s, u""_s},
        {u"Width (cm"_s, u""_s},
        {u"((cm)wi()dth"_s, u"width"_s},
        {u"(a)Qty(b"_s, u""_s},
        {u""_s, u""_s},
    };
    for (const auto &[heading, field] : cases)
        EXPECT_EQ(ProjectExcelImport::headerField(heading), field) << heading;
}

TEST(ProjectExcelImport, ReadsAHeadingOfManyBracketsInTimeLinearInItsSize)
{
    // A cell of pairs took seconds for a megabyte, each removed pair moving the rest of the text.
    const auto heading = [](int pairs) { return u"Q"_s + u"()"_s.repeated(pairs) + u"ty"_s; };
    // The result is checked first: with the 1000 pairs removed, Qty remains.
    EXPECT_EQ(ProjectExcelImport::headerField(heading(1000)), u"count"_s);
    // Compares 20000 pairs with 80000. The bound of 8 lies between the 4 of linear work and the 16
    // of quadratic work, with a factor of two to spare on both sides.
    EXPECT_LT(growthOfFourTimesTheSize(20000, heading, ProjectExcelImport::headerField), 8);
}

TEST(ProjectExcelImport, ReadsNumbersInEveryScriptButNoLooseForms)
{
    // NaN stands for text that is no number. A point, a comma or the Persian separator may mark
    // the decimals, but just one of them and with digits on both sides. Signs and grouping are
    // refused, so 1.200,5 is never guessed at.
    const std::pair<QString, double> cases[] = {
        {u"12"_s, 12},      {u"12.5"_s, 12.5},         {u"12,5"_s, 12.5},     {u"۱۲٫۵"_s, 12.5},
        {u"١٢"_s, 12},      {u"1.2E3"_s, 1200},        {u"1e-2"_s, 0.01},     {u"-5"_s, qQNaN()},
        {u".5"_s, qQNaN()}, {u"12."_s, qQNaN()},       {u"1 200"_s, qQNaN()}, {u"1.200,5"_s, qQNaN()},
        {u""_s, qQNaN()},   {u"#INVALID!"_s, qQNaN()},
    };
    // NaN is unequal to itself, so an ordinary comparison would fail the refused cases.
    for (const auto &[text, value] : cases)
        EXPECT_THAT(ProjectExcelImport::number(text), testing::NanSensitiveDoubleEq(value)) << text;
}

TEST(ProjectExcelImport, ConvertsUnitsNamedInTheHeadings)
{
    // A unit in a heading governs its own column: for a project in millimetres the 25 becomes 250
    // while 563 stays. Spaces and case inside the brackets do not matter.
    const QByteArray centimetres = workbook({u"Width (cm)"_s, u"Height ( MM )"_s, u"Qty"_s}, {{25, 563, 1}});
    EXPECT_EQ(piecesOf(centimetres, false, u"MM"_s), QList{piece(250, 563, 1)});
    // 563 mm is 56.3 cm exactly, not 56.300000000000004.
    EXPECT_EQ(piecesOf(centimetres, false, u"CM"_s), QList{piece(25, 56.3, 1)});
    // Without a unit in the heading the numbers are taken as already in the project's unit. The
    // text 12.0 passes as a count because its value is whole.
    const QByteArray plain = workbook({u"width"_s, u"height"_s, u"count"_s}, {{25, 12.5, u"12.0"_s}});
    EXPECT_EQ(piecesOf(plain, false, u"CM"_s), QList{piece(25, 12.5, 12)});
}

TEST(ProjectExcelImport, ReadsRotationEdgeBandsAndLabels)
{
    // The last four columns are top, bottom, left and right, and their cells hold a band's
    // thickness. The first row has 2 at the top and left; the last has 4 at the bottom and right.
    // The empty row between them yields no piece.
    const QByteArray bytes = workbook(
        {u"طول"_s, u"عرض"_s, u"تعداد"_s, u"لیبل"_s, u"چرخش"_s, u"نوار لبه بالا"_s, u"نوار لبه پایین"_s,
         u"نوار لبه چپ"_s, u"نوار لبه راست"_s},
        {{60, 40, 2, u"  door  "_s, 1, 2, QVariant(), 2, 0}, {}, {60, 40, u"۳"_s, 12, 0, QVariant(), 4, 0, 4}});
    // edgeSize is not set here because a thickness of 2 is already the default; the second piece
    // has to state its 4.
    ImportedPiece first = piece(60, 40, 2, u"door"_s);
    first.rotation = 1;
    first.edgeTop = first.edgeLeft = 1;
    ImportedPiece second = piece(60, 40, 3, u"12"_s);
    second.rotation = 0;
    // One flag per side and a single shared thickness: blank and 0 both mean no band on that side.
    second.edgeBottom = second.edgeRight = 1;
    second.edgeSize = 4;
    EXPECT_EQ(piecesOf(bytes), (QList{first, second}));

    // A bar project takes width and count alone.
    ImportedPiece bar = piece(60, 0, 2, u"door"_s);
    // The same bytes read for bars: the height is dropped to 0 and rotation and bands return to
    // their defaults, although the columns are there.
    EXPECT_EQ(piecesOf(bytes, true).value(0), bar);
}

TEST(ProjectExcelImport, NamesTheWorksheetRowOfTheFirstBadPiece)
{
    const English english;
    const QStringList headings{u"Width"_s,    u"Height"_s,        u"Qty"_s,
                               u"Rotation"_s, u"Top edge band"_s, u"Left edge band"_s};
    // Each row breaks one rule: a zero width, a blank height, a count that is fractional, zero or
    // too large, a rotation that is blank or neither 0 nor 1, a negative size, two band
    // thicknesses in one piece, a thickness of 3, and a size that is no number. Mixed bands such
    // as 2 and 4 cannot be kept, as a piece has one edgeSize.
    const QVariantList bad[] = {
        {0, 40, 1, 0},     {60, QVariant(), 1, 0},     {60, 40, 2.5, 0},
        {60, 40, 0, 0},    {60, 40, 10000, 0},         {60, 40, 1},
        {60, 40, 1, 2},    {u"-5"_s, 40, 1, 0},        {60, 40, 1, 0, 2, 4},
        {60, 40, 1, 0, 3}, {u"#INVALID!"_s, 40, 1, 0},
    };
    for (const QVariantList &row : bad) {
        // A good piece and a blank row come first: the text names row 4, not the second piece.
        const QByteArray bytes = workbook(headings, {{60, 40, 1, 0}, {}, row});
        EXPECT_EQ(failureOf(bytes), I18n::format(u"excel.importRowError"_s, {{u"row"_s, u"4"_s}}))
            << QVariant(row).toStringList().join(u',');
    }
}

TEST(ProjectExcelImport, RefusesAFileWithoutItsHeadingsOrPieces)
{
    const English english;
    const QString headings = I18n::t(u"excel.importHeaders"_s);
    // Width and Length name the same field, so the first case fails on a duplicate although Height
    // is there too. Headings are looked for in the first row alone, hence the third case. The
    // empty and limit cases read as a bar project, for which width and count are enough. In the
    // last, maxRows blank rows and the heading make one row too many.
    const std::tuple<QByteArray, bool, QString> cases[] = {
        {workbook({u"Width"_s, u"Length"_s, u"Qty"_s, u"Height"_s}, {{1, 1, 1, 1}}), false, headings},
        {workbook({u"Width"_s, u"Qty"_s}, {{1, 1}}), false, headings},
        {workbook({u"Pieces"_s}, {{u"Width"_s, u"Height"_s, u"Qty"_s}, {1, 1, 1}}), false, headings},
        {workbook({u" "_s}, {}), false, headings},
        {workbook({u"Width"_s, u"Qty"_s}, {{}, {QVariant(), u"  "_s}}), true, I18n::t(u"excel.importEmpty"_s)},
        {"not a workbook", false, I18n::t(u"excel.importInvalid"_s)},
        {workbook({u"Width"_s, u"Qty"_s}, QList<QVariantList>(XlsxReader::maxRows)), true,
         I18n::t(u"excel.importLimit"_s)},
    };
    for (const auto &[bytes, branch, text] : cases)
        EXPECT_EQ(failureOf(bytes, branch), text);
    // Exactly at the limit: one heading, maxRows - 2 blank rows and one piece make maxRows.
    EXPECT_EQ(piecesOf(workbook({u"Width"_s, u"Qty"_s},
                                QList<QVariantList>(XlsxReader::maxRows - 2) + QList<QVariantList>{{1, 1}}),
                       true)
                  .size(),
              1);

    // A label repeated into every cell passes the cap on text.
    QByteArray row = "<row>" + QByteArray(200, 'x').replace("x", R"(<c t="s"><v>0</v></c>)") + "</row>";
    // 90 rows of 200 cells that all point at one shared text of 1000 characters: the file stays
    // small, yet its cells add up to 18 million characters.
    const QByteArray repeated
        = sheetArchive(R"(<row><c t="inlineStr"><is><t>Width</t></is></c></row>)" + row.repeated(90),
                       "<si><t>" + QByteArray(1000, '1') + "</t></si>");
    EXPECT_EQ(failureOf(repeated), I18n::t(u"excel.importInvalid"_s));
}

TEST(ProjectExcelImport, RefusesATagOfTooManyAttributesAsABadFile)
{
    const English english;
    const QByteArray pieces
        = R"(<row><c t="inlineStr"><is><t>Width</t></is></c><c t="inlineStr"><is><t>Qty</t></is></c>)"
          R"(</row><row><c><v>60</v></c><c><v>2</v></c></row>)";
    // An element that nothing reads, as in the file that once kept the window busy for minutes.
    QByteArray crowded = "<ignored";
    // The attribute names run from a0 to a9999 and differ, because a repeated name is an XML error
    // by itself and would cause the refusal for another reason.
    for (int i = 0; i < 10000; ++i)
        crowded += " a" + QByteArray::number(i) + R"(="")";
    crowded += "/>";
    // The same pieces import without the crowded tag, so the refusal below is due to that tag
    // alone.
    EXPECT_EQ(piecesOf(sheetArchive(pieces), true).size(), 1);
    EXPECT_EQ(failureOf(sheetArchive(pieces + crowded), true), I18n::t(u"excel.importInvalid"_s));
}

TEST(ProjectExcelImport, RefusesASizeCountOrBandShownAsADateTimePercentOrLogical)
{
    const English english;
    const QString row2 = I18n::format(u"excel.importRowError"_s, {{u"row"_s, u"2"_s}});
    // A file of another program whose width reads 2024-01-05 and, further down, whose count reads 0:00.
    EXPECT_EQ(failureOf(AtomicFile::read(QString::fromUtf8(TAVRIN_FIXTURES "/dates.xlsx"))), row2);

    // Style 1 is the built-in short date, style 2 a number in millimetres, style 3 the built-in percentage, style 4 a
    // percentage of the workbook's own, style 5 a number followed by a quoted percent sign; b is a logical value.
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    // A cell's s counts from 0 into cellXfs, whose numFmtId leads to the format. For example s=4
    // is the fifth xf, with numFmtId 165 and so 0.0%, a percentage; s=5 leads to 166, where the
    // percent sign is quoted text and the cell remains a plain number.
    const QByteArray styles = R"(<styleSheet xmlns=")" + main
        + R"("><numFmts><numFmt numFmtId="164" formatCode="0&quot; mm&quot;"/>)"
          R"(<numFmt numFmtId="165" formatCode="0.0%"/><numFmt numFmtId="166" formatCode="0&quot;%&quot;"/></numFmts>)"
          R"(<cellXfs><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="9"/>)"
          R"(<xf numFmtId="165"/><xf numFmtId="166"/></cellXfs></styleSheet>)";
    // Replaces the default relationships, which name no styles part. rId1 has to stay the
    // worksheet's id, because the default workbook.xml refers to its sheet by it.
    const QByteArray relationships
        = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
          R"(<Relationship Id="rId1" Target="worksheets/sheet1.xml" )"
          R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet"/>)"
          R"(<Relationship Id="rId2" Target="styles.xml" )"
          R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles"/></Relationships>)";
    QByteArray headings = "<row>";
    for (const char *heading : {"Width", "Height", "Qty", "Label", "Top edge band"})
        headings += QByteArray(R"(<c t="inlineStr"><is><t>)") + heading + "</t></is></c>";
    headings += "</row>";
    // Takes five characters, one for each cell in heading order. A digit writes the value 2 in
    // that style, and b writes a logical 1. Both values would do as a width, height or count, and
    // 2 as a band too, so a refusal comes from how the cell is shown and not from its number.
    const auto book = [&](const QByteArray &styleOf) {
        QByteArray row = "<row>";
        for (int i = 0; i < 5; ++i)
            row += styleOf[i] == 'b' ? QByteArray(R"(<c t="b"><v>1</v></c>)")
                                     : R"(<c s=")" + styleOf.mid(i, 1) + R"("><v>2</v></c>)";
        const QByteArray sheet
            = R"(<worksheet xmlns=")" + main + R"("><sheetData>)" + headings + row + "</row></sheetData></worksheet>";
        return workbookArchive({{"xl/_rels/workbook.xml.rels", relationships},
                                {"xl/styles.xml", styles},
                                {"xl/worksheets/sheet1.xml", sheet}});
    };
    // The style of each cell: width, height, count, label, top edge band.
    const std::pair<QByteArray, bool> cases[] = {
        {"00000", true},  {"22222", true},  {"00010", true},  {"10000", false}, {"01000", false}, {"00100", false},
        {"00001", false}, {"55555", true},  {"30000", false}, {"04000", false}, {"00300", false}, {"00004", false},
        {"b0000", false}, {"0b000", false}, {"00b00", false}, {"000b0", true},
    };
    // Just the label is free of the rule: 00010 and 000b0 import, while the same date or logical
    // cell in another column refuses row 2, the first below the headings.
    for (const auto &[styleOf, valid] : cases) {
        if (valid) {
            EXPECT_EQ(piecesOf(book(styleOf)).size(), 1) << styleOf.constData();
        } else {
            EXPECT_EQ(failureOf(book(styleOf)), row2) << styleOf.constData();
        }
    }
}

TEST(ProjectExcelImport, HoldsEachFieldToItsTypedLimits)
{
    const English english;
    // A label takes what a paste into the editor's label input would keep: its characters, eight at most.
    const std::pair<QString, QString> labels[] = {
        {u"  Door 12  "_s, u"Door 12"_s},    {u"D-1/2 #A"_s, u"D12 A"_s},
        {u"کابینت بالایی"_s, u"کابینت ب"_s}, {u"x"_s.repeated(2000000), u"xxxxxxxx"_s},
        {u"abcdefg  hij"_s, u"abcdefg"_s},
    };
    // Leading spaces go before the cut and trailing ones after it: eight characters of abcdefg
    // hij end in a space, which is then dropped and leaves seven. Characters that the input would
    // not take are left out, so D-1/2 #A becomes D12 A.
    for (const auto &[cell, label] : labels) {
        const QByteArray bytes = workbook({u"Width"_s, u"Height"_s, u"Qty"_s, u"Label"_s}, {{60, 40, 1, cell}});
        EXPECT_EQ(piecesOf(bytes).value(0).label, label) << cell.left(20);
    }

    // A size holds what five typed characters hold, in the project's unit after the heading's.
    const QString row2 = I18n::format(u"excel.importRowError"_s, {{u"row"_s, u"2"_s}});
    // The limit applies after conversion: 9999.9 cm is 99999 mm and passes, while 10000 cm is
    // 100000 mm and does not. It concerns the value too, not just its length, as 99999.5 is
    // refused.
    const std::tuple<QString, QVariantList, bool> sizes[] = {
        {u"Width"_s, {99999, 40, 1}, true},       {u"Width"_s, {100000, 40, 1}, false},
        {u"Width"_s, {60, 99999.5, 1}, false},    {u"Width (cm)"_s, {9999.9, 40, 1}, true},
        {u"Width (cm)"_s, {10000, 40, 1}, false}, {u"Width"_s, {1e300, 40, 1}, false},
    };
    for (const auto &[heading, row, valid] : sizes) {
        const QByteArray bytes = workbook({heading, u"Height"_s, u"Qty"_s}, {row});
        EXPECT_EQ(failureOf(bytes, false, u"MM"_s), valid ? QString() : row2) << heading << row[0].toDouble();
    }

    // A stored label of any length leaves the export as a cell that a spreadsheet program can hold.
    ExportPieceRow stored;
    // Set on the stored row directly, past the eight characters to which the import holds a label.
    stored.piece.width = 60;
    stored.piece.count = 1;
    stored.piece.label = u"y"_s.repeated(40000);
    const QByteArray exported = ProjectExcelExport::build(
        {stored}, {{u"width"_s, u"Width"_s, true}, {u"count"_s, u"Qty"_s, true}, {u"label"_s, u"Label"_s}}, false);
    // Row 1 is the piece below the headings and column 2 its label, cut from 40000 characters to
    // 32767.
    EXPECT_EQ(XlsxReader(exported).rows().value(1).values.value(2).size(), 32767);
}

TEST(ProjectExcelImport, StoresAllPiecesOrNone)
{
    Database database;
    DbTransaction &db = database.open();
    db.addOrder({0, u"Kitchen"_s, u"1403/02/10"_s, u"None"_s, int(ProjectKind::Sheets)});
    const qint64 order = db.getLastOrderId();
    // Differs from the plain piece in rotation, band and thickness, so the rows below show which
    // values come from the piece and which from the material.
    ImportedPiece turned = piece(60, 40, 2, u"door"_s);
    turned.rotation = 0;
    turned.edgeTop = 1;
    turned.edgeSize = 4;
    const QList<ImportedPiece> pieces{piece(60, 40, 1), turned};

    // 1 is a sheet that may turn, 5 one that may not, 11 a profile.
    ProjectExcelImport::append(db, pieces, 1, order, false);
    ProjectExcelImport::append(db, pieces.mid(0, 1), 5, order, false);
    // typeRotate joins piece and material. A piece that says nothing about rotation gets 3 on
    // material 1 and 0 on material 5, and the turned piece, whose rotation is 0, gets 0 even on
    // material 1.
    const QString columns = u"SELECT width, height, count, label, typeRotate, edgeTop, edgeSize, productId "
                            "FROM Order_details WHERE orderId = %1 ORDER BY id"_s.arg(order);
    EXPECT_THAT(database.rows(columns),
                testing::ElementsAre("60|40|1||3|0|2|1", "60|40|2|door|0|1|4|1", "60|40|1||0|0|2|5"));

    // Into a bar project only the length, count and label go.
    db.addOrder({0, u"Rails"_s, u"1403/02/10"_s, u"None"_s, int(ProjectKind::Bars)});
    const qint64 bars = db.getLastOrderId();
    // mid(1) passes on the piece that has a height, a band and a thickness of 4, so the 0, 0 and 2
    // read back show that these were left out and not merely absent.
    ProjectExcelImport::append(db, pieces.mid(1), 11, bars, true);
    EXPECT_THAT(database.rows(u"SELECT width, height, count, label, typeRotate, edgeTop, edgeSize, productId "
                              "FROM Order_details WHERE orderId = %1"_s.arg(bars)),
                testing::ElementsAre("60|0|2|door|0|0|2|11"));

    // Neither a refused material nor a failure in the middle changes the project.
    database.exec(u"CREATE TRIGGER refuse BEFORE INSERT ON Order_details WHEN NEW.label = 'door' "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    // Taken once the trigger is in place, so the comparison at the end covers the refused imports
    // alone.
    const QStringList before = database.dump();
    // In turn: a profile for a sheet project, a sheet for a bar project, no pieces at all, the id
    // 0 and an id that does not exist. All five get the same message.
    const std::tuple<QList<ImportedPiece>, qint64, bool> refused[]
        = {{pieces, 11, false}, {pieces, 1, true}, {{}, 1, false}, {pieces, 0, false}, {pieces, 999, false}};
    for (const auto &[rows, product, branch] : refused) {
        EXPECT_THAT([&] { ProjectExcelImport::append(db, rows, product, order, branch); },
                    testing::ThrowsMessage<Failure>(testing::StrEq("Invalid import product")))
            << product;
    }
    // The unlabelled piece comes first and passes the trigger, then the one labelled door is
    // refused. The unchanged dump thus proves that the first insert was taken back.
    EXPECT_THROW(ProjectExcelImport::append(db, pieces, 1, order, false), Failure);
    EXPECT_EQ(database.dump(), before);
}

TEST(ProjectExcelExport, BuildsTheColumnsThatTheGridShows)
{
    {
        // The guard ends with this block, so the titles compared further down are Persian again.
        const English english;
        QStringList titles;
        for (const ExportColumn &column : ProjectExcelExport::columns(false, true, false, false, u"MM"_s))
            titles.append(column.title);
        EXPECT_EQ(titles, (QStringList{u"Width (mm)"_s, u"Height (mm)"_s, u"Qty"_s, u"Label"_s}));
    }
    QStringList titles, fields;
    for (const ExportColumn &column : ProjectExcelExport::columns(false, true, true, true, u"CM"_s)) {
        titles.append(column.title);
        fields.append(column.field);
        // Ties the two directions together: a title changed in the export without the import
        // knowing it would fail here.
        EXPECT_EQ(ProjectExcelImport::headerField(column.title), column.field);
    }
    // The project's unit appears with the sizes only; band thickness is in millimetres even when
    // the sizes are in centimetres.
    EXPECT_EQ(titles,
              (QStringList{u"طول (cm)"_s, u"عرض (cm)"_s, u"تعداد"_s, u"لیبل"_s, u"چرخش"_s, u"نوار لبه چپ (mm)"_s,
                           u"نوار لبه راست (mm)"_s, u"نوار لبه بالا (mm)"_s, u"نوار لبه پایین (mm)"_s}));
    // A bar project has width and count alone here, although rotation and bands are asked for.
    EXPECT_EQ(ProjectExcelExport::columns(true, false, true, true, u"MM"_s).size(), 2);
}

TEST(ProjectExcelExport, WritesWhatTheImportReadsBack)
{
    OrderDetailRow stored;
    stored.width = 60;
    stored.height = 40;
    stored.count = 2;
    stored.label = u"007"_s;
    stored.typeRotate = 3;
    stored.edgeTop = stored.edgeLeft = 1;
    stored.edgeSize = 4;
    OrderDetailRow disabled = stored;
    disabled.isEnable = 0;
    OrderDetailRow plain;
    plain.width = 30;
    plain.height = 20;
    plain.count = 1;
    // The texts after a piece stand for its width, height, count and label. One that is given
    // takes the place of the stored value, and a null one leaves the stored value in force.
    const QList<ExportPieceRow> rows{
        {stored, u"12,5"_s, {}, u"۱۲"_s, {}},
        {disabled},
        {plain, {}, {}, {}, u""_s},
        {plain, u" "_s, u"abc"_s},
    };
    const QList<ExportColumn> columns = ProjectExcelExport::columns(false, true, true, true, u"CM"_s);
    const QList<WorksheetRow> sheet = XlsxReader(ProjectExcelExport::build(rows, columns, true)).rows();
    // The headings and three pieces: the disabled one leaves no gap behind.
    ASSERT_EQ(sheet.size(), 4);
    // The comma and the Persian digits come out as 12.5 and 12, the height falls back to the
    // stored 40, and 007 keeps its zeros because the label stays text. typeRotate 3 is written as
    // 1, and the bands follow as left, right, top and bottom.
    EXPECT_EQ(sheet[1].values.values(),
              (QStringList{u"12.5"_s, u"40"_s, u"12"_s, u"007"_s, u"1"_s, u"4"_s, u"0"_s, u"4"_s, u"0"_s}));
    EXPECT_EQ(sheet[2].values.values(),
              (QStringList{u"30"_s, u"20"_s, u"1"_s, u""_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
    // A given text of spaces gives an empty cell and not the stored 30, and abc is passed on as it
    // stands. The import would refuse such a row, so the round trip below takes just the first
    // three.
    EXPECT_EQ(sheet[3].values.value(0), u""_s);
    EXPECT_EQ(sheet[3].values.value(1), u"abc"_s);

    // Into a project in millimetres the sizes come back converted.
    const QByteArray good = ProjectExcelExport::build(rows.mid(0, 3), columns, true);
    // The headings carry cm, so for a project in millimetres 12.5 becomes 125 and 40 becomes 400.
    const QList<ImportedPiece> pieces = piecesOf(good, false, u"MM"_s);
    ASSERT_EQ(pieces.size(), 2);
    EXPECT_EQ(pieces[0].width, 125);
    EXPECT_EQ(pieces[0].height, 400);
    EXPECT_EQ(pieces[0].label, u"007"_s);
    EXPECT_EQ(pieces[0].rotation, 1);
    // One for each of the two sides and 4 for the thickness make 6.
    EXPECT_EQ(pieces[0].edgeLeft + pieces[0].edgeTop + pieces[0].edgeSize, 6);

    // The editor's empty last row stays behind, so that the workbook imports again.
    const QByteArray withEmptyRow = ProjectExcelExport::build({{plain}, {OrderDetailRow{}}}, columns, true);
    EXPECT_EQ(XlsxReader(withEmptyRow).rows().size(), 2);
    EXPECT_EQ(piecesOf(withEmptyRow, false, u"CM"_s).size(), 1);

    // A disabled piece never leaves; with all disabled only the headings remain.
    EXPECT_EQ(XlsxReader(ProjectExcelExport::build({{disabled}}, columns, false)).rows().size(), 1);
}

TEST(ProjectExcelExport, MakesASafeFileName)
{
    // Outer spaces and trailing dots go, and a name with nothing left gets the fixed default. A
    // character that a file name may not hold becomes a hyphen, one for one. The name is cut at
    // 120 characters before the extension is added, and not trimmed again: 119 letters, a space
    // and y lose the y and keep the space.
    const std::pair<QString, QString> cases[] = {
        {u" Kitchen: A/B? "_s, u"Kitchen- A-B-.xlsx"_s},
        {u"Plan..."_s, u"Plan.xlsx"_s},
        {u" . . "_s, u"Tavrin.xlsx"_s},
        {QString(), u"Tavrin.xlsx"_s},
        {u"a\tb|c\"d<e>f*g\\h"_s, u"a-b-c-d-e-f-g-h.xlsx"_s},
        {QString(130, u'ک'), QString(120, u'ک') + u".xlsx"_s},
        {QString(119, u'x') + u" y"_s, QString(119, u'x') + u" .xlsx"_s},
    };
    for (const auto &[name, file] : cases)
        EXPECT_EQ(ProjectExcelExport::fileName(name), file) << name;
}
