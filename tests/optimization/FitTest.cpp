#include "optimization/PieceFit.h"

#include "localization/I18n.h"
#include "support/Testing.h"

using namespace Qt::StringLiterals;

namespace {

class FitTest : public testing::Test
{
protected:
    FitTest() { I18n::setLocale(u"en"_s); }
    ~FitTest() override { I18n::setLocale(u"fa"_s); }
};

} // namespace

TEST_F(FitTest, PiecesFitBySizeRotationAndKind)
{
    const FitInput base{.sheets = {{7, 1000, 2000}}, .infos = {{7, u"MDF"_s, true}}};
    const struct
    {
        const char *name;
        FitPiece piece;
        bool bars;
        bool rotationColumn;
        bool fits;
    } cases[] = {
        {"fits as it lies", {7, 900, 1900, false}, false, true, true},
        {"fits turned, may turn", {7, 1200, 800, true}, false, true, true},
        {"fits turned, may not turn", {7, 1200, 800, false}, false, true, false},
        {"the column hidden: the material turns it", {7, 1200, 800, false}, false, false, true},
        {"a bar by its width only", {7, 1000, 99999, false}, true, true, true},
        {"a bar never turns", {7, 1200, 800, true}, true, true, false},
        {"no number fits nothing", {7, NAN, 10, true}, false, true, false},
    };
    for (const auto &c : cases) {
        FitInput input = base;
        input.pieces = {c.piece};
        EXPECT_EQ(PieceFit::validatePiecesAgainstSheets(input, c.bars, c.rotationColumn).isEmpty(), c.fits) << c.name;
    }

    FitInput hidden = base;
    hidden.infos[0].isRotate = false;
    hidden.pieces = {{7, 1200, 800, true}};
    EXPECT_EQ(PieceFit::validatePiecesAgainstSheets(hidden, false, false).size(), 1)
        << "the column hidden: the piece's own flag is ignored";
}

TEST_F(FitTest, IssuesNameTheMaterialAndTheTurnedSheet)
{
    const FitInput input{
        .pieces = {{7, 1200, 800, false, 31}, {8, 10, 10, true, 32}, {9, 50, 50, true}},
        .sheets = {{7, 500, 500}, {7, 1000, 2000}, {9, 40, 40}},
        .infos = {{7, u"MDF"_s, false}},
    };
    const QList<FitIssue> issues = PieceFit::validatePiecesAgainstSheets(input, false, true);
    ASSERT_EQ(issues.size(), 3);
    EXPECT_EQ(issues[0].type, FitIssue::Type::TooBig);
    EXPECT_EQ(issues[0].pieceId, 31);
    EXPECT_EQ(issues[0].sw, 1000);
    EXPECT_EQ(issues[0].sh, 2000);
    EXPECT_EQ(issues[1].type, FitIssue::Type::NoSheet);
    EXPECT_EQ(issues[1].name, u"Product #8");
    EXPECT_EQ(issues[2].sw, 0) << "no sheet takes it turned either";

    EXPECT_EQ(PieceFit::message(issues[0], false, false),
              u"Piece 1200×800 is larger than sheet [MDF]\nThe piece would fit if rotated, but rotation is not "
              u"enabled."_s);
    EXPECT_EQ(PieceFit::message(issues[1], true, false), u"Profile [Product #8] was not found in inventory.");
    const QString rtl = PieceFit::message(issues[2], false, true);
    EXPECT_TRUE(rtl.startsWith(QChar(0x202B)) && rtl.endsWith(QChar(0x202C))) << rtl;
    EXPECT_FALSE(PieceFit::message(issues[1], false, true).contains(QChar(0x202B)));
    FitIssue bar = issues[2];
    EXPECT_EQ(PieceFit::message(bar, true, false), u"Piece 50 is longer than profile [Product #9]");
}

TEST_F(FitTest, RecordsAreIndexedAndGroupedByTheTextOfTheirKey)
{
    const QJsonArray records{
        QJsonObject{{u"IdProduct"_s, 7}, {u"n"_s, 1}},
        QJsonObject{{u"IdProduct"_s, u"7"_s}, {u"n"_s, 2}},
        QJsonObject{{u"n"_s, 3}},
        QJsonObject{{u"IdProduct"_s, 8}, {u"n"_s, 4}},
    };
    const auto index = indexBy(records, u"IdProduct"_s);
    EXPECT_EQ(index.size(), 2);
    EXPECT_EQ(index[u"7"_s][u"n"_s].toInt(), 2) << "the later record wins";
    const auto groups = groupBy(records, u"IdProduct"_s);
    ASSERT_EQ(groups[u"7"_s].size(), 2);
    EXPECT_EQ(groups[u"7"_s][0][u"n"_s].toInt(), 1);
}
