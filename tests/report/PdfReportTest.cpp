#include "report/PdfReport.h"
#include "data/Database.h"
#include "localization/I18n.h"
#include "optimization/BranchDisplayLayout.h"
#include "optimization/LayoutDrawing.h"
#include "optimization/OptimizationResult.h"
#include "report/PdfCanvas.h"
#include "viewer/PlanFixtures.h"

#include "support/Testing.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

QJsonObject object(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

QJsonObject sheetPage(const QString &code)
{
    QJsonObject page = object(R"({"Width": 2800, "Height": 2070, "Count": 1,
        "Pieces": [{"TopX": 0, "TopY": 0, "BottomX": 800, "BottomY": 600, "Width": 800, "Height": 600,
                    "Code": "A1", "Color": "#abc", "BoundTop": {"Value": 4}}],
        "WeastRects": [{"X": 800, "Y": 0, "Width": 2000, "Height": 2070}],
        "ScrapRects": [{"X": 0, "Y": 600, "Width": 800, "Height": 1470}],
        "Lines": [{"X1": 800, "Y1": 0, "X2": 800, "Y2": 2070}],
        "report": {"AreaSheet": 5.796, "AreaParts": 12.3456, "PercentParts": 8.28, "CountParts": 1}})");
    page[u"Code"_s] = code;
    return page;
}

QJsonObject barPage(const QString &code, double count = 1)
{
    QJsonObject page = object(R"({"IsOneDimensional": true, "IdProduct": 7, "Name": "Profile 40", "Length": 6000,
        "Pieces": [{"X1": 0, "X2": 2500, "Code": "P1"}, {"X1": 2505, "X2": 2510, "Code": "tiny"}],
        "WeastRects": [{"X": 2515, "Width": 3000}], "ScrapRects": [{"X": 5515, "Width": 485}],
        "Lines": [{"X1": 2500}, {"X1": 2505}],
        "report": {"CountCuts": 2, "LengthSheet": 6000, "CountParts": 2, "LengthParts": 2505,
                   "LengthWeasts": 3000, "LengthScraps": 485}})");
    page[u"Code"_s] = code;
    page[u"Count"_s] = count;
    return page;
}

OptimizationResult resultOf(const QJsonArray &pages, const QJsonValue &summary = {})
{
    QJsonObject document{{u"Pages"_s, pages}};
    if (summary.isObject())
        document[u"Summery"_s] = summary;
    return OptimizationResult(document);
}

QJsonObject summaryWithRows(int rows)
{
    QJsonArray list;
    for (int i = 0; i < rows; ++i)
        list.append(QJsonObject{{u"Name"_s, u"Row %1"_s.arg(i + 1)},
                                {u"NetArea"_s, 1.5},
                                {u"Area"_s, 2},
                                {u"UnitPrice"_s, 1000},
                                {u"Price"_s, 2000}});
    return QJsonObject{{u"Rows"_s, list}, {u"AreaParts"_s, 12.5}, {u"CountSheets"_s, 3}};
}

QString tool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A built report on disk, read back as a printer would see it.
struct Pdf
{
    QTemporaryDir folder;
    QString path;

    explicit Pdf(const QByteArray &bytes)
        : path(folder.filePath(u"report.pdf"_s))
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }

    int pages() const
    {
        return QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(tool(u"pdfinfo"_s, {path})).captured(1).toInt();
    }
    QString info() const { return tool(u"pdfinfo"_s, {path}); }
    // Renders every page as NAME-N.png, and keeps the document as NAME.pdf, in the folder that TAVRIN_SCREENSHOTS
    // names, when it is set.
    void pictures(const QString &name) const
    {
        const QString folder = qEnvironmentVariable("TAVRIN_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        tool(u"pdftoppm"_s, {u"-r"_s, u"80"_s, u"-png"_s, path, QDir(folder).filePath(name)});
        QFile::remove(QDir(folder).filePath(name + u".pdf"_s));
        QFile::copy(path, QDir(folder).filePath(name + u".pdf"_s));
    }
    QString fonts() const { return tool(u"pdffonts"_s, {path}); }
    // The text of one page, from 1.
    QString text(int page) const
    {
        const QString n = QString::number(page);
        // Latin ligatures read back as their letters.
        return tool(u"pdftotext"_s, {u"-layout"_s, u"-f"_s, n, u"-l"_s, n, path, u"-"_s}).replace(u"ﬁ"_s, u"fi"_s);
    }
    // The left edge of the first word that reads so, on the page; -1 when it is absent.
    double wordLeft(int page, const QString &word) const { return wordBox(page, word).left(); }
    QRectF wordBox(int page, const QString &word) const
    {
        const QString n = QString::number(page);
        const QString html = tool(u"pdftotext"_s, {u"-bbox"_s, u"-f"_s, n, u"-l"_s, n, path, u"-"_s});
        const QRegularExpression pattern(
            u"<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">"_s
            + QRegularExpression::escape(word) + u"</word>"_s);
        const QRegularExpressionMatch m = pattern.match(html);
        if (!m.hasMatch())
            return QRectF(-1, -1, 0, 0);
        return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                      QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
    }
};

// A word of a page as poppler reads it back, in points from the page's top-left corner.
struct Word
{
    QString text;
    QRectF box;
};

QList<Word> words(const Pdf &pdf, int page)
{
    const QString n = QString::number(page);
    const QString html = tool(u"pdftotext"_s, {u"-bbox-layout"_s, u"-f"_s, n, u"-l"_s, n, pdf.path, u"-"_s});
    static const QRegularExpression pattern(
        u"<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"_s);
    QList<Word> out;
    for (const QRegularExpressionMatch &m : pattern.globalMatch(html))
        out.append({m.captured(5)
                        .replace(u"&amp;"_s, u"&"_s)
                        .replace(u"&lt;"_s, u"<"_s)
                        .replace(u"&gt;"_s, u">"_s)
                        .replace(u"ﬁ"_s, u"fi"_s),
                    QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                           QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    return out;
}

// What a map's label may name, where it lies on the paper (in points from the page's top-left corner, as poppler
// measures) and the texts that name it there.
struct Named
{
    QRectF rect;
    bool piece = true;
    QStringList texts;
    // A code, told apart from the other texts, since it keeps a word's room from them.
    QString code;
    // What the failures call it.
    QString name;
};

// A word read back from a map, and what it names: the nearest thing of the map that shows that text and has not
// yet been matched, so that a size standing on a neighbour with the same size is still its own piece's.
struct Reading
{
    Word word;
    qsizetype owner = -1;
    bool code = false;
};

QList<Reading> readLabels(const QList<Word> &page, const QRectF &area, const QList<Named> &named)
{
    QList<Reading> out;
    // The title's descent may reach a point into the map.
    for (const Word &word : page)
        if (word.box.adjusted(1, 1, -1, -1).intersects(area))
            out.append({word});
    struct Pair
    {
        double distance;
        qsizetype word, owner, slot;
    };
    QList<Pair> pairs;
    const auto distance = [](const QRectF &box, const QRectF &rect) {
        const QPointF c = box.center();
        return std::hypot(std::max({rect.left() - c.x(), 0.0, c.x() - rect.right()}),
                          std::max({rect.top() - c.y(), 0.0, c.y() - rect.bottom()}));
    };
    for (qsizetype w = 0; w < out.size(); ++w)
        for (qsizetype o = 0; o < named.size(); ++o) {
            const QStringList slots = named[o].texts + QStringList{named[o].code};
            for (qsizetype s = 0; s < slots.size(); ++s)
                if (!slots[s].isEmpty() && slots[s] == out[w].word.text)
                    pairs.append({distance(out[w].word.box, named[o].rect), w, o, s});
        }
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair &a, const Pair &b) { return a.distance < b.distance; });
    QSet<std::pair<qsizetype, qsizetype>> used;
    for (const Pair &p : pairs) {
        if (out[p.word].owner >= 0 || used.contains({p.owner, p.slot}))
            continue;
        used.insert({p.owner, p.slot});
        out[p.word].owner = p.owner;
        out[p.word].code = p.slot == named[p.owner].texts.size();
    }
    return out;
}

// Whether a piece's label spills over its piece's edges, as on paper the label of a piece thinner than its text does
// when nothing else fits: it then stands on its piece and whatever lies at its edges.
bool spills(const Reading &r, const QList<Named> &named)
{
    if (r.owner < 0 || !named[r.owner].piece)
        return false;
    const QRectF &own = named[r.owner].rect;
    return r.word.box.intersects(own)
        && std::min(own.width(), own.height()) < std::min(r.word.box.width(), r.word.box.height());
}

// Every label read back from the paper names something of the map, stays within the map's area, stands on no piece
// but its own (an area's on none, where it must keep off them) unless it spills over its own, covers no other label,
// and a code keeps a word's room from any label on its line.
QList<Reading> expectLabelsKeepApart(const QList<Word> &page, const QRectF &area, const QList<Named> &named,
                                     bool areasOffPieces = true)
{
    const QList<Reading> labels = readLabels(page, area, named);
    // The report's face is this many of its size high.
    const double line = PdfCanvas::lineHeight(100) / 100;
    for (const Reading &a : labels) {
        const std::string text = a.word.text.toStdString();
        const QRectF inner = a.word.box.adjusted(0.3, 0.3, -0.3, -0.3);
        if (a.owner < 0) {
            ADD_FAILURE() << "\"" << text << "\" names nothing of the map";
            continue;
        }
        EXPECT_TRUE(area.contains(inner)) << text << " runs out of the map";
        for (qsizetype o = 0; o < named.size(); ++o)
            EXPECT_TRUE(o == a.owner || !named[o].piece || (!named[a.owner].piece && !areasOffPieces)
                        || spills(a, named) || !inner.intersects(named[o].rect))
                << text << " of " << named[a.owner].name.toStdString() << " stands on " << named[o].name.toStdString();
        for (const Reading &b : labels) {
            if (&a == &b)
                continue;
            EXPECT_FALSE(inner.intersects(b.word.box)) << text << " over " << b.word.text.toStdString();
            const bool sameLine = b.word.box.top() < a.word.box.bottom() && b.word.box.bottom() > a.word.box.top();
            const double gap = std::max(b.word.box.left() - a.word.box.right(), a.word.box.left() - b.word.box.right());
            EXPECT_TRUE(!a.code || !sameLine || gap >= a.word.box.height() / line)
                << "the code " << text << " reads as one with " << b.word.text.toStdString() << ", " << gap
                << " pt apart";
        }
    }
    return labels;
}

// No piece's border line runs through a label read back from a sheet map, its own piece's no more than another's: a
// label within its piece keeps inside its edges, and the size of a strip too thin for it stands clear of the strip,
// since a line through a number strikes it out. A line may graze a box by the half point that the rule lets a label
// reach past its piece, where the face's line has no ink.
void expectClearOfBorders(const QList<Reading> &labels, const QList<Named> &named)
{
    const auto inside = [](double v, double low, double high) { return v > low && v < high; };
    for (const Reading &r : labels) {
        // A spilled label's white backing covers the lines beneath it.
        if (r.owner < 0 || spills(r, named))
            continue;
        const QRectF inner = r.word.box.adjusted(0.5, 0.5, -0.5, -0.5);
        for (const Named &n : named) {
            if (!n.piece)
                continue;
            const QRectF &p = n.rect;
            const bool level = p.left() < inner.right() && p.right() > inner.left();
            const bool beside = p.top() < inner.bottom() && p.bottom() > inner.top();
            EXPECT_FALSE(
                level
                && (inside(p.top(), inner.top(), inner.bottom()) || inside(p.bottom(), inner.top(), inner.bottom())))
                << r.word.text.toStdString() << " of " << named[r.owner].name.toStdString()
                << " is struck by a top or bottom border of " << n.name.toStdString();
            EXPECT_FALSE(
                beside
                && (inside(p.left(), inner.left(), inner.right()) || inside(p.right(), inner.left(), inner.right())))
                << r.word.text.toStdString() << " of " << named[r.owner].name.toStdString()
                << " is struck by a side border of " << n.name.toStdString();
        }
    }
}

QByteArray build(const OptimizationResult &result, PdfDisplay display = {})
{
    PdfReport report(display);
    return report.build(&result);
}

class PdfReportTest : public testing::Test
{
protected:
    PdfReportTest()
    {
        I18n::setLocale("en");
        DbTransaction::setInstance(std::make_unique<DbTransaction>(database.path()));
    }
    ~PdfReportTest() override
    {
        DbTransaction::setInstance(nullptr);
        I18n::setLocale("fa");
    }

    // A bar result without invoice rows is priced from the materials.
    Database database;
};

} // namespace

TEST_F(PdfReportTest, SheetMapsGoTwoToAnA4PageWithOneEmbeddedFont)
{
    const Pdf pdf(build(resultOf({sheetPage(u"S-A"_s), sheetPage(u"S-B"_s), sheetPage(u"S-C"_s)}, summaryWithRows(2))));
    pdf.pictures(u"pdf-sheets"_s);
    EXPECT_EQ(pdf.pages(), 3) << "A and B, then C, then the invoice";
    EXPECT_THAT(pdf.info().toStdString(), testing::HasSubstr("595 x 842 pts (A4)"));
    const QStringList fonts = pdf.fonts().split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(fonts.size(), 1) << pdf.fonts();
    EXPECT_THAT(fonts[0].toStdString(), testing::ContainsRegex("CID TrueType +Identity-H +yes"));
    EXPECT_THAT(pdf.text(1).toStdString(), testing::AllOf(testing::HasSubstr("S-A"), testing::HasSubstr("S-B")));
    EXPECT_THAT(pdf.text(2).toStdString(), testing::HasSubstr("S-C"));
    EXPECT_THAT(pdf.text(3).toStdString(), testing::HasSubstr("Cutting and area proforma"));
    // The panel keeps the document's figures as they stand.
    EXPECT_THAT(pdf.text(1).toStdString(), testing::HasSubstr("12.3456 m²"));
}

TEST_F(PdfReportTest, BarGroupsBreakAfterFiveMapsAndEndWithTheirTotals)
{
    QJsonArray pages;
    for (int i = 0; i < 6; ++i)
        pages.append(barPage(u"B%1"_s.arg(i + 1)));
    const Pdf pdf(build(resultOf(pages, object(R"({"IsOneDimensional": true})")),
                        {.unit = ResultReading::LengthUnit::Millimetres}));
    pdf.pictures(u"pdf-bars"_s);
    ASSERT_EQ(pdf.pages(), 3) << "five maps, the sixth with the totals, the invoice";
    const std::string first = pdf.text(1).toStdString(), second = pdf.text(2).toStdString();
    EXPECT_THAT(first, testing::HasSubstr("Profile 40")) << "only the group's first map has the title";
    EXPECT_THAT(second, testing::Not(testing::HasSubstr("Profile 40")));
    EXPECT_THAT(first, testing::Not(testing::HasSubstr("Profile length")));
    // Six bars of 6000 mm: 36 m of profile, 6 × 2505 mm of pieces.
    EXPECT_THAT(second,
                testing::AllOf(testing::HasSubstr("Profile length"), testing::HasSubstr("36 m"),
                               testing::HasSubstr("15.03 m"), testing::HasSubstr("12")));
    EXPECT_THAT(first,
                testing::AllOf(testing::HasSubstr("Length: 600cm"), testing::HasSubstr("Cuts: 2"),
                               testing::HasSubstr("2,500"), testing::HasSubstr("Edge")));
    EXPECT_THAT(first, testing::Not(testing::HasSubstr("tiny"))) << "a 0.6 pt piece has neither length nor code";
}

TEST_F(PdfReportTest, ABuildThatFailsTellsTheStepItReached)
{
    const struct
    {
        std::optional<OptimizationResult> result;
        const char *phase;
        const char *message;
    } cases[] = {
        {std::nullopt, "validate", "Optimization result is missing"},
        {resultOf({object(R"({"Height": 10})")}), "sheet/1", "Invalid sheet dimensions: width=NaN, height=10"},
        {resultOf({}), "finalize", "The document has no pages"},
        {resultOf({sheetPage(u"A"_s), object(R"({"Width": "x", "Height": 5})")}), "sheet/2",
         "Invalid sheet dimensions: width=NaN, height=5"},
    };
    for (const auto &c : cases) {
        PdfReport report;
        try {
            report.build(c.result ? &*c.result : nullptr);
            ADD_FAILURE() << c.phase;
        } catch (const PdfBuildError &error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
        }
        EXPECT_EQ(report.phase(), QString::fromUtf8(c.phase));
    }
}

TEST_F(PdfReportTest, ALongInvoiceRepeatsItsTitleAndHeadings)
{
    const Pdf pdf(build(resultOf({sheetPage(u"A"_s)}, summaryWithRows(22))));
    pdf.pictures(u"pdf-long-invoice"_s);
    ASSERT_EQ(pdf.pages(), 3);
    const QString first = pdf.text(2), second = pdf.text(3);
    EXPECT_TRUE(first.contains(u"Row 21"_s) && !first.contains(u"Row 22"_s)) << first;
    EXPECT_TRUE(first.contains(u"Calculated by area"_s));
    EXPECT_TRUE(second.contains(u"Cutting and area proforma"_s) && !second.contains(u"Calculated by area"_s));
    EXPECT_TRUE(second.contains(u"Net area"_s) && second.contains(u"Row 22"_s)
                && second.contains(u"Statistical report"_s));
    // Both area cells of the total are the summary's pieces area; the price total is the rows' sum.
    EXPECT_THAT(second.toStdString(), testing::ContainsRegex("Grand total +12.5 m² +12.5 m² +— +44,000"));
}

TEST_F(PdfReportTest, TheInvoiceTotalsTakeNumbersSentAsText)
{
    // As the statistics read them; the rows alone would sum to 3 m² and 4,000.
    QJsonObject summary = summaryWithRows(2);
    summary[u"AreaParts"_s] = u"7.25"_s;
    summary[u"Prices"_s] = u"9000"_s;
    const Pdf pdf(build(resultOf({sheetPage(u"A"_s)}, summary)));
    EXPECT_THAT(pdf.text(2).toStdString(), testing::ContainsRegex("Grand total +7.25 m² +7.25 m² +— +9,000"));
}

TEST_F(PdfReportTest, PersianReadsFromTheRight)
{
    I18n::setLocale("fa");
    QJsonObject summary = summaryWithRows(1);
    summary[u"CountUnplacedParts"_s] = 3;
    const Pdf pdf(build(resultOf({sheetPage(u"A"_s)}, summary)));
    pdf.pictures(u"pdf-persian"_s);
    // Shaped letters read back as presentation forms.
    const QString text
        = pdf.text(2).normalized(QString::NormalizationForm_KC).remove(QRegularExpression(u"[\u202A-\u202E]"_s));
    EXPECT_TRUE(text.contains(QRegularExpression(u"۳ ?قطعه جا نشده"_s))) << text;
    EXPECT_TRUE(text.contains(u"جمع کل"_s) && text.contains(u"۱۲.۵ m2"_s)) << text;
    // The name column and the first statistic (three sheets) stand on the right, the price on the left.
    EXPECT_GT(pdf.wordLeft(2, u"Row"_s), 400);
    EXPECT_GT(pdf.wordLeft(2, u"۳"_s), 400);
    EXPECT_LT(pdf.wordLeft(2, u"۲,۰۰۰"_s), 150);
}

TEST_F(PdfReportTest, TheViewersSwitchesReachTheSheetMaps)
{
    const struct
    {
        PdfDisplay display;
        bool codes, sizes;
    } cases[] = {
        {{}, true, true},
        {{.showDims = false}, true, false},
        {{.showTags = false}, false, true},
    };
    for (const auto &c : cases) {
        const QString text = Pdf(build(resultOf({sheetPage(u"S-A"_s)}), c.display)).text(1);
        EXPECT_EQ(text.contains(u"S-A"_s) && text.contains(u"A1"_s), c.codes) << text;
        EXPECT_EQ(text.contains(u"800×1470"_s) && text.contains(u"600"_s), c.sizes) << text;
        EXPECT_TRUE(text.contains(u"5.796 m²"_s)) << "the panel stays";
    }
}

TEST_F(PdfReportTest, ALabelAtTheSheetsEdgeIsPushedInside)
{
    QJsonObject page = sheetPage(u"A"_s);
    page[u"WeastRects"_s] = QJsonArray{QJsonObject{{u"X"_s, 2795}, {u"Y"_s, 1000}, {u"Width"_s, 5}, {u"Height"_s, 4}}};
    const Pdf pdf(build(resultOf({page})));
    // 2800 × 2070 at 260 / 2070 per unit, centred in the content width.
    const double scale = 260.0 / 2070, sheetRight = 36 + (523 + 2800 * scale) / 2;
    const QRectF label = pdf.wordBox(1, u"5×4"_s);
    ASSERT_GT(label.width(), 0);
    // The white box, 1.8 around the text, ends 0.5 inside the sheet.
    EXPECT_NEAR(label.right(), sheetRight - 0.5 - 1.8, 0.6);
}

namespace {

// A placed piece of a result page: its corner, its size and its code.
QJsonObject piece(double x, double y, double w, double h, const char *code)
{
    return QJsonObject{{u"TopX"_s, x},
                       {u"TopY"_s, y},
                       {u"BottomX"_s, x + w},
                       {u"BottomY"_s, y + h},
                       {u"Width"_s, w},
                       {u"Height"_s, h},
                       {u"Code"_s, QString::fromLatin1(code)}};
}

} // namespace

// Narrow rails of 9 × 200 with their codes stacked, strips of 10, 8 and 2 beside other pieces and along them (a lath
// of 2 between a plinth and doors, another over a remnant), a 15 wide piece with a long code, and thin remnants: on
// the paper, 1.42 pt to a unit.
QJsonObject railsAndStrips()
{
    const auto area = [](double x, double y, double w, double h) {
        return QJsonObject{{u"X"_s, x}, {u"Y"_s, y}, {u"Width"_s, w}, {u"Height"_s, h}};
    };
    return QJsonObject{{u"Width"_s, 366},
                       {u"Height"_s, 183},
                       {u"Count"_s, 1},
                       {u"Code"_s, u"S-1"_s},
                       {u"Pieces"_s,
                        QJsonArray{piece(0, 0, 200, 9, "rail-1"), piece(0, 9.4, 200, 9, "rail-2"),
                                   piece(0, 18.8, 200, 9, "rail-3"), piece(0, 28.2, 200, 10, "plinth-1"),
                                   piece(0, 38.6, 200, 2, "lath-1"), piece(0, 137.8, 200, 2, "lath-2"),
                                   piece(0, 41, 72, 56, "door-1"), piece(72.4, 41, 80, 56, "door-2"),
                                   piece(152.8, 41, 8, 56, "filler"), piece(161.2, 41, 39.2, 56, "door-3"),
                                   piece(0, 97.4, 200, 40, "shelf"), piece(200.8, 0, 80, 56, "side-L"),
                                   piece(281.2, 0, 8, 100, "stile"), piece(289.6, 0, 15, 60, "drawer-front-left-long"),
                                   piece(305, 0, 61, 56, "back"), piece(200.8, 56.4, 80, 8, "rail-80"),
                                   piece(289.6, 60.4, 76.4, 10, "plinth-2"), piece(200.8, 64.8, 80, 100, "side-2")}},
                       {u"WeastRects"_s,
                        QJsonArray{area(0, 140.2, 200.4, 42.8), area(289.6, 70.8, 76.4, 112.2),
                                   area(200.8, 165.2, 80, 17.8), area(281.2, 100.4, 8, 82.6)}}};
}

// A bar of 600 at 0.66 pt to a unit: segments of 15, 30 and 45 with codes, some longer than the segment, beside a
// remnant and a narrow scrap.
QJsonObject shortSegments()
{
    QJsonArray pieces, lines;
    double x = 0;
    const struct
    {
        double length;
        const char *code;
    } segments[] = {{300, "rail90"}, {60, "post-60"},      {45, "stud-45"}, {30, "stud30"},
                    {15, "z"},       {15, "filler-strip"}, {15, "y"}};
    for (const auto &s : segments) {
        pieces.append(QJsonObject{{u"X1"_s, x}, {u"X2"_s, x + s.length}, {u"Code"_s, QString::fromLatin1(s.code)}});
        x += s.length + 0.5;
        lines.append(QJsonObject{{u"X1"_s, x - 0.5}});
    }
    QJsonObject page
        = object(R"({"IsOneDimensional": true, "IdProduct": 7, "Name": "Rail 90", "Length": 600, "Count": 1,
        "report": {"CountCuts": 7, "LengthSheet": 600}})");
    page[u"Pieces"_s] = pieces;
    page[u"Lines"_s] = lines;
    page[u"WeastRects"_s] = QJsonArray{QJsonObject{{u"X"_s, x}, {u"Width"_s, 100}}};
    page[u"ScrapRects"_s] = QJsonArray{QJsonObject{{u"X"_s, x + 100}, {u"Width"_s, 600 - x - 100}}};
    return page;
}

// A real kitchen leaves remnant strips under 2 cm wide beside its pieces, and rails, strips and short bar segments
// are harder still. Read back from the paper, every label names its own piece or area, stays within the map, stands
// on no other piece, covers no other label, and a code keeps a word's room from the labels on its line; every sheet
// piece keeps both its sizes, and a bar's piece keeps its code and measure under and over its own segment.
TEST_F(PdfReportTest, LabelsNeverCoverPieces)
{
    const OptimizationResult kitchen(PlanFixtures::kitchen()), hard = resultOf({railsAndStrips()});
    int thinStrips = 0, codes = 0;
    for (const auto &[result, name] : {std::pair{&kitchen, "pdf-kitchen"}, std::pair{&hard, "pdf-rails"}}) {
        const Pdf pdf(build(*result));
        pdf.pictures(QString::fromLatin1(name));
        for (qsizetype i = 0; i < result->pages().size(); ++i) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(i));
            const ResultPage &page = result->pages()[i];
            const double W = page.width, H = page.height;
            const double scale = std::min(523 / W, 260 / H);
            // From the page's top, as poppler measures.
            const QRectF sheet(36 + (523 - W * scale) / 2, 842 - (806 - 394 * (i % 2) - 18), W * scale, H * scale);
            const auto onPaper = [&](double x, double y, double w, double h) {
                return QRectF(sheet.left() + x * scale, sheet.top() + y * scale, w * scale, h * scale);
            };
            QList<Named> named;
            for (const PlacedPiece &p : page.pieces) {
                const double w = p.bottomX - p.topX, h = p.bottomY - p.topY;
                named.append({onPaper(p.topX, p.topY, w, h),
                              true,
                              {plainNumber(w), plainNumber(h)},
                              p.code,
                              u"the piece "_s + p.code});
                thinStrips += std::min(w, h) * scale < 28;
            }
            for (const ResultRect &r : page.weastRects) {
                named.append({onPaper(r.x, r.y, r.width, r.height),
                              false,
                              {plainNumber(r.width) + u"×"_s + plainNumber(r.height)},
                              {},
                              u"a remnant"_s});
                thinStrips += std::min(r.width, r.height) < 2;
            }
            const QList<Reading> labels = expectLabelsKeepApart(words(pdf, int(i / 2) + 1), sheet, named);
            expectClearOfBorders(labels, named);
            for (qsizetype p = 0; p < page.pieces.size(); ++p) {
                for (const QString &size : named[p].texts)
                    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                                            [&](const Reading &r) { return r.owner == p && r.word.text == size; }))
                        << named[p].name.toStdString() << " lacks its size " << size.toStdString();
                codes += std::count_if(labels.begin(), labels.end(),
                                       [&](const Reading &r) { return r.owner == p && r.code; });
            }
        }
    }
    EXPECT_GT(thinStrips, 0) << "the fixtures have thin strips";
    EXPECT_GT(codes, 0);

    // The first bar map of a group: its bar of 395 pt from 36, under the title, its codes 12 pt below it and its
    // measures over it.
    const QJsonObject bar = shortSegments();
    const Pdf pdf(build(resultOf({bar}, object(R"({"IsOneDimensional": true})")),
                        {.unit = ResultReading::LengthUnit::Millimetres}));
    pdf.pictures(u"pdf-short-segments"_s);
    const BranchDisplayLayout shown = BranchDisplayLayout::create(bar, 600);
    const double barTop = 842 - (806 - 125 + 38), barBottom = 842 - (806 - 125);
    const QRectF strip(36, barTop - 30, 395, barBottom - barTop + 50);
    QList<Named> named;
    const auto column = [&](double from, double to) {
        return QRectF(36 + 395 * (600 - to) / 600, strip.top(), 395 * (to - from) / 600, strip.height());
    };
    for (const QJsonValue &value : shown.pieces) {
        const QJsonObject p = value.toObject();
        const double from = p[u"X1"_s].toDouble(), to = p[u"X2"_s].toDouble();
        named.append({column(from, to),
                      true,
                      {PdfReport::fmtFa(to - from)},
                      p[u"Code"_s].toString(),
                      u"the segment "_s + p[u"Code"_s].toString()});
    }
    const auto areas = [&](const QJsonArray &list, const char *word) {
        for (const QJsonValue &value : list) {
            const double from = value[u"X"_s].toDouble(), width = value[u"Width"_s].toDouble();
            named.append({column(from, from + width),
                          false,
                          {PdfReport::fmtFa(width), QString::fromLatin1(word)},
                          {},
                          QString::fromLatin1(word)});
        }
    };
    areas(shown.weastRects, "Edge");
    areas(shown.scrapRects, "Scrap");
    // A remnant's measure and word may grow past its segment.
    const QList<Reading> labels = expectLabelsKeepApart(words(pdf, 1), strip, named, false);
    int barCodes = 0;
    for (const Reading &r : labels) {
        if (r.owner < 0 || !named[r.owner].piece)
            continue;
        barCodes += r.code;
        EXPECT_GE(r.word.box.left(), named[r.owner].rect.left() - 0.5) << r.word.text.toStdString();
        EXPECT_LE(r.word.box.right(), named[r.owner].rect.right() + 0.5) << r.word.text.toStdString();
    }
    EXPECT_GE(barCodes, 4) << "the longer segments keep their codes";
}

// With the bands taken off the cut the door is placed 179.6 × 49.6, and the paper says so.
TEST_F(PdfReportTest, PiecesShowTheSizeThatIsCut)
{
    const QJsonObject page = object(R"({"Width": 366, "Height": 183, "Count": 1, "Pieces": [{"TopX": 0, "TopY": 0,
        "BottomX": 179.6, "BottomY": 49.6, "Width": 180, "Height": 50, "Code": "door"}]})");
    const QString text = Pdf(build(resultOf({page}))).text(1);
    EXPECT_TRUE(text.contains(u"179.6"_s) && text.contains(u"49.6"_s)) << text;
    EXPECT_FALSE(text.contains(QRegularExpression(u"\\b(180|50)\\b"_s))) << text;
}

// Strips boxed in by other pieces, too thin for their sizes inside and with no free place beside: a 100 × 0.8 strip
// between two doors, a 0.8 × 100.8 strip beside them and a 200 × 2 lath between them and a shelf. On paper each
// still prints both its sizes and its code, spilling over its own edges, each text on its own piece and none over
// another, in either language; the lath keeps its code as well.
TEST_F(PdfReportTest, EveryPieceKeepsItsSizes)
{
    const QJsonObject page{{u"Width"_s, 366},
                           {u"Height"_s, 183},
                           {u"Count"_s, 1},
                           {u"Pieces"_s,
                            QJsonArray{piece(0, 0, 100, 50, "door-1"), piece(0, 50.4, 100, 0.8, "strip"),
                                       piece(0, 51.6, 100, 50, "door-2"), piece(100.4, 0, 0.8, 100.8, "stile"),
                                       piece(101.6, 0, 100, 100.8, "side"), piece(0, 102, 200, 2, "lath"),
                                       piece(0, 104.4, 200, 78.6, "shelf"), piece(201.6, 0, 164.4, 183, "back")}}};
    const OptimizationResult result = resultOf({page});
    const ResultPage &sheet = result.pages().first();
    const double scale = std::min(523 / 366.0, 260 / 183.0);
    const QRectF map(36 + (523 - 366 * scale) / 2, 842 - (806 - 18), 366 * scale, 183 * scale);
    QList<Named> named;
    for (const PlacedPiece &p : sheet.pieces)
        named.append({QRectF(map.left() + p.topX * scale, map.top() + p.topY * scale, (p.bottomX - p.topX) * scale,
                             (p.bottomY - p.topY) * scale),
                      true,
                      {plainNumber(p.bottomX - p.topX), plainNumber(p.bottomY - p.topY)},
                      p.code,
                      p.code});
    for (const char *locale : {"fa", "en"}) {
        SCOPED_TRACE(locale);
        I18n::setLocale(locale);
        const Pdf pdf(build(result));
        pdf.pictures(u"pdf-boxed-strips-"_s + QString::fromLatin1(locale));
        const QList<Reading> labels = expectLabelsKeepApart(words(pdf, 1), map, named);
        for (qsizetype p = 0; p < named.size(); ++p)
            for (const QString &text : named[p].texts + QStringList(p == 5 ? named[p].code : QString())) {
                if (text.isEmpty())
                    continue;
                const auto read = std::find_if(labels.begin(), labels.end(),
                                               [&](const Reading &r) { return r.owner == p && r.word.text == text; });
                ASSERT_NE(read, labels.end()) << named[p].name.toStdString() << " lacks " << text.toStdString();
                const QRectF &own = named[p].rect;
                EXPECT_TRUE(read->word.box.intersects(own))
                    << text.toStdString() << " stands off its piece " << named[p].name.toStdString();
                // Where the sizes are set: the width along the piece, the height across it, each level with it.
                const QPointF middle = read->word.box.center();
                if (text == named[p].texts[0] && text != named[p].texts[1]) {
                    EXPECT_TRUE(middle.x() >= own.left() && middle.x() <= own.right())
                        << "the width " << text.toStdString() << " is not level with " << named[p].name.toStdString();
                }
                if (text == named[p].texts[1] && text != named[p].texts[0]) {
                    EXPECT_TRUE(middle.y() >= own.top() && middle.y() <= own.bottom())
                        << "the height " << text.toStdString() << " is not level with " << named[p].name.toStdString();
                }
            }
    }
}

// A narrow waste beside a narrow remnant: their captions under the bar, read back from the paper, never print over
// each other, in either language; the remnant keeps its word.
TEST_F(PdfReportTest, BarCaptionsApart)
{
    QJsonObject bar = barPage(u"B"_s);
    bar[u"Pieces"_s] = QJsonArray{QJsonObject{{u"X1"_s, 0}, {u"X2"_s, 5000}, {u"Code"_s, u"rail"_s}}};
    bar[u"WeastRects"_s] = QJsonArray{QJsonObject{{u"X"_s, 5000.5}, {u"Width"_s, 180}}};
    bar[u"ScrapRects"_s] = QJsonArray{QJsonObject{{u"X"_s, 5181}, {u"Width"_s, 130}}};
    bar[u"Lines"_s] = QJsonArray{};
    for (const char *locale : {"fa", "en"}) {
        SCOPED_TRACE(locale);
        I18n::setLocale(locale);
        const Pdf pdf(build(resultOf({bar})));
        pdf.pictures(u"pdf-bar-captions-"_s + QString::fromLatin1(locale));
        const QRectF edge = pdf.wordBox(1, I18n::t(u"duzova.branch.map.waste"_s));
        // Persian reads back a letter to a word, the joined letters reaching a little into each other: every glyph
        // of the first map's caption line, 164 to 178 from the top, keeps clear of the others by more than that.
        const QList<Word> page = words(pdf, 1);
        QList<QRectF> line;
        for (const Word &w : page)
            if (w.box.top() > 160 && w.box.bottom() < 182)
                line.append(w.box.adjusted(0.8, 0.3, -0.8, -0.3));
        ASSERT_GE(line.size(), 2);
        for (qsizetype i = 0; i < line.size(); ++i)
            for (qsizetype j = i + 1; j < line.size(); ++j)
                EXPECT_FALSE(line[i].intersects(line[j])) << "two captions print over each other";
        EXPECT_TRUE(locale == std::string("fa") || edge.width() > 0) << "the remnant keeps its word";
    }
}

// A code in Latin letters reads left to right on the paper in either language, as on the screen.
TEST_F(PdfReportTest, LatinLabelsReadLeftToRight)
{
    const QString code = u"Side «A» & <B>"_s;
    QJsonObject sheet = sheetPage(u"S"_s);
    QJsonArray pieces = sheet[u"Pieces"_s].toArray();
    QJsonObject piece = pieces[0].toObject();
    piece[u"Code"_s] = code;
    pieces[0] = piece;
    sheet[u"Pieces"_s] = pieces;
    QJsonObject bar = barPage(u"B"_s);
    bar[u"Name"_s] = u"Rail <40>"_s;
    bar[u"Pieces"_s] = QJsonArray{QJsonObject{{u"X1"_s, 0}, {u"X2"_s, 2500}, {u"Code"_s, code}}};
    for (const char *locale : {"fa", "en"}) {
        SCOPED_TRACE(locale);
        I18n::setLocale(locale);
        for (const QJsonObject &page : {sheet, bar}) {
            const Pdf pdf(build(resultOf({page})));
            QStringList read;
            for (const Word &word : words(pdf, 1))
                read << word.text;
            const QString text = read.join(u' ');
            EXPECT_TRUE(text.contains(code)) << text;
            EXPECT_TRUE(!page.contains(u"Name"_s) || text.contains(u"Rail <40>"_s)) << text;
        }
    }
}

// Read back from the paper, a bar's code stands under its own segment, smaller where it must, and a code too wide even
// then is left out rather than spilling over its neighbours' codes.
TEST_F(PdfReportTest, ABarsCodeStaysUnderItsSegment)
{
    QJsonObject bar = barPage(u"B"_s);
    bar[u"Pieces"_s] = QJsonArray{QJsonObject{{u"X1"_s, 0}, {u"X2"_s, 150}, {u"Code"_s, u"filler"_s}},
                                  QJsonObject{{u"X1"_s, 150}, {u"X2"_s, 1050}, {u"Code"_s, u"rail90"_s}},
                                  QJsonObject{{u"X1"_s, 1050}, {u"X2"_s, 1400}, {u"Code"_s, u"post"_s}}};
    bar[u"WeastRects"_s] = QJsonArray{QJsonObject{{u"X"_s, 1400}, {u"Width"_s, 4600}}};
    bar[u"ScrapRects"_s] = QJsonArray{};
    bar[u"Lines"_s] = QJsonArray{};
    const Pdf pdf(build(resultOf({bar})));
    // Longest first from the left, 395 pt for 6000.
    const struct
    {
        const char *code;
        double from, to;
    } segments[] = {{"rail90", 0, 900}, {"post", 900, 1250}, {"filler", 1250, 1400}};
    QStringList read;
    for (const Word &word : words(pdf, 1))
        read << word.text;
    for (const auto &s : segments) {
        const QRectF box = pdf.wordBox(1, QString::fromLatin1(s.code));
        if (QString::fromLatin1(s.code) == u"filler"_s) {
            EXPECT_LT(box.width(), 0.1) << "too wide for 9.9 pt, it is left out: " << read.join(u' ');
            continue;
        }
        ASSERT_GT(box.width(), 0) << s.code << ": " << read.join(u' ');
        EXPECT_GE(box.left(), 36 + 395 * s.from / 6000 - 0.5) << s.code;
        EXPECT_LE(box.right(), 36 + 395 * s.to / 6000 + 0.5) << s.code;
    }
}
