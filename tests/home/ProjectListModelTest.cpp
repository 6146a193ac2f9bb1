/*
 * Gives a ProjectListModel rows of projects and checks the order, statuses, counts, search and
 * card texts it makes of them. The model also works with the static values of PubValue: it reads
 * the held result and its owner there, and writes a new current project there when a filter or
 * search hides the old one. The tests therefore set these values first and call setRows()
 * afterwards, and call it again after changing them.
 */
#include "home/ProjectListModel.h"
#include "localization/I18n.h"
#include "state/PubValue.h"

#include "support/TestDevice.h"
#include "support/Testing.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

// The defaults make a draft. Pieces above 0 make the project ready, and a result status of
// "optimized" makes it optimized.
OrderSummaryRow row(qint64 id, const QString &name, qint64 pieces = 0, std::optional<QString> resultStatus = {},
                    std::optional<double> efficiency = {}, qint64 duration = 0)
{
    OrderSummaryRow summary;
    summary.order = {id, name, u"1405/10/08"_s, u"None"_s, int(ProjectKind::Sheets)};
    summary.pieceCount = pieces;
    summary.materialCount = pieces > 0 ? 1 : 0;
    summary.resultStatus = std::move(resultStatus);
    summary.efficiency = efficiency;
    if (duration > 0)
        summary.durationSeconds = duration;
    return summary;
}

// The model finds the percentage under "Summery", so the key has to keep this spelling.
QJsonObject resultWithPages(double percent)
{
    return {{"Pages", QJsonArray{QJsonObject{{"Count", 1}}}}, {"Summery", QJsonObject{{"PercentParts", percent}}}};
}

struct ProjectListModelTest : testing::Test
{
    // The card texts are compared with Persian words and digits, which depend on this locale.
    ProjectListModelTest() { I18n::setLocale(u"fa"_s); }

    QStringList shownNames() const
    {
        QStringList names;
        for (const ProjectRecord &record : model.shown())
            names.append(record.label);
        return names;
    }

    // The position is that in the shown list, newest first: of the ids 1, 2 and 3, position 0 is
    // id 3.
    QString text(int position, ProjectListModel::Role role) const
    {
        return model.data(model.index(position), role).toString();
    }

    TestDevice device;
    ProjectListModel model;
};

} // namespace

TEST_F(ProjectListModelTest, ListsNewestFirstWithStatusesAndCounts)
{
    model.setRows({row(1, u"draft"_s), row(2, u"ready"_s, 3), row(3, u"done"_s, 2, u"optimized"_s, 0, 0)});
    EXPECT_EQ(shownNames(), QStringList({u"done"_s, u"ready"_s, u"draft"_s}));
    EXPECT_EQ(model.readyCount(), 1);
    EXPECT_EQ(model.optimizedCount(), 1);
    // An efficiency of 0 is a value and is written out. Only a row without one has an empty text,
    // as the ready card in CardTextsAreLocalized does.
    EXPECT_EQ(model.shown().at(0).efficiency, u"0.0"_s);

    model.setReversed(true);
    EXPECT_EQ(shownNames(), QStringList({u"draft"_s, u"ready"_s, u"done"_s}));
    model.setReversed(false);
    model.setFilter(u"ready"_s);
    EXPECT_EQ(shownNames(), QStringList({u"ready"_s}));
    // The counts stay those of every project.
    EXPECT_EQ(model.optimizedCount(), 1);
}

TEST_F(ProjectListModelTest, SearchMatchesNamesWithoutCaseAndIdsAsDigits)
{
    QList<OrderSummaryRow> rows;
    // The ids try the digit search: "12" is found in 120, 112 and 12 but not in 21, and project 7
    // joins them through its name. Projects 8 and 9 have names that differ only in the kaf,
    // Persian in the first and Arabic in the second.
    for (const auto &[id, name] : QList<std::pair<qint64, QString>>{
             {7, u"Desk 12"_s}, {8, u"کمد"_s}, {9, u"كمد"_s}, {12, u"a"_s}, {21, u"d"_s}, {112, u"b"_s}, {120, u"c"_s}})
        rows.append(row(id, name));
    model.setRows(rows);

    const struct
    {
        QString typed;
        QString shown;
        QStringList names;
    } cases[] = {
        // Newest first, that is by id from the highest.
        {u"12"_s, u"12"_s, {u"c"_s, u"b"_s, u"a"_s, u"Desk 12"_s}},
        {u"DESK"_s, u"DESK"_s, {u"Desk 12"_s}},
        // A typed Arabic kaf becomes the Persian one; stored names are compared as they are.
        {u"كمد"_s, u"کمد"_s, {u"کمد"_s}},
        {u"يك"_s, u"یک"_s, {}},
        {u""_s, u""_s, {u"c"_s, u"b"_s, u"d"_s, u"a"_s, u"كمد"_s, u"کمد"_s, u"Desk 12"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // setSearch() returns the text as it is really searched for, with the Arabic letters
        // already replaced.
        EXPECT_EQ(model.setSearch(c.typed), c.shown);
        EXPECT_EQ(shownNames(), c.names);
    }
    // Each search that hid the current project made the first shown current; the last was the Persian kaf's.
    EXPECT_EQ(PubValue::PROJECT_NAME, u"کمد"_s);
    // The search for "يك" showed nothing and so left project 8 current. With the search emptied
    // the list is 120, 112, 21, 12, 9, 8, 7, where project 8 stands at index 5.
    EXPECT_EQ(PubValue::getSecureValue(u"ProjectIndex"_s), u"5"_s);
}

TEST_F(ProjectListModelTest, CardTextsAreLocalized)
{
    model.setRows({row(1, u"a"_s, 0), row(2, u"b"_s, 14, u"optimized"_s, 87.25, 42), row(3, u"c"_s, 5)});
    using R = ProjectListModel::Role;
    EXPECT_EQ(text(0, R::StatusLabelRole), I18n::t(u"home.status.ready"_s));
    EXPECT_EQ(text(0, R::FooterLabelRole), I18n::t(u"home.card.ready"_s));
    EXPECT_EQ(text(0, R::ActionLabelRole), I18n::t(u"home.card.open"_s));
    EXPECT_EQ(text(0, R::EfficiencyRole), u""_s);
    EXPECT_EQ(text(1, R::PiecesRole), u"۱۴"_s);
    // 87.25 has an exact binary form, so this is a true half, and it is rounded up to 87.3, not to
    // the even 87.2. The digits become Persian while the point stays a point.
    EXPECT_EQ(text(1, R::EfficiencyRole), u"بهره وري: ۸۷.۳٪"_s);
    EXPECT_EQ(text(1, R::FooterLabelRole), u"بهينه سازي شده در ۴۲ ثانيه"_s);
    EXPECT_EQ(text(1, R::ActionLabelRole), I18n::t(u"home.card.viewMap"_s));
    EXPECT_EQ(text(1, R::DateRole), u"۱۴۰۵/۱۰/۰۸"_s);
    EXPECT_EQ(text(2, R::StatusLabelRole), I18n::t(u"home.status.draft"_s));
    EXPECT_EQ(text(2, R::FooterLabelRole), I18n::t(u"home.card.continue"_s));
}

TEST_F(ProjectListModelTest, TheResultOnShowCountsOnlyForItsOwnProject)
{
    PubValue::PROJECT_ID = 2;
    PubValue::RESULT_PROJECT_ID = 2;
    PubValue::JSON = resultWithPages(71.44);
    // Neither row has pieces or a result of its own, so both would be drafts. Project 2 is
    // optimized only through the held result, and 71.44 is shown as 71.4.
    model.setRows({row(1, u"a"_s), row(2, u"b"_s)});
    EXPECT_EQ(model.shown().at(0).status, u"optimized"_s);
    EXPECT_EQ(model.shown().at(0).efficiency, u"71.4"_s);
    EXPECT_EQ(model.shown().at(1).status, u"draft"_s);
    // A share sent as its text counts as the number; what is no number shows nothing.
    for (const auto &[sent, shown] : {std::pair{QJsonValue(u"64.5"_s), u"64.5"_s}, {QJsonValue(u"n/a"_s), u""_s}}) {
        QJsonObject result = resultWithPages(0);
        result["Summery"] = QJsonObject{{"PercentParts", sent}};
        PubValue::JSON = result;
        model.setRows({row(1, u"a"_s), row(2, u"b"_s)});
        EXPECT_EQ(model.shown().at(0).efficiency, shown) << sent.toString().toStdString();
    }
    // A readable share is put back, so that the empty efficiency below comes from the ids alone
    // and not from the "n/a" of the last round.
    PubValue::JSON = resultWithPages(71.44);

    // The result of another project does not pass for the current one's, nor for its own while it is not current.
    for (const auto &[current, owner] : {std::pair{2, 1}, {1, 2}}) {
        PubValue::PROJECT_ID = current;
        PubValue::RESULT_PROJECT_ID = owner;
        model.setRows({row(1, u"a"_s), row(2, u"b"_s)});
        EXPECT_EQ(model.shown().at(0).status, u"draft"_s);
        EXPECT_EQ(model.shown().at(0).efficiency, u""_s);
        EXPECT_EQ(model.shown().at(1).status, u"draft"_s);
    }
}

TEST_F(ProjectListModelTest, AFilterThatHidesTheCurrentProjectMakesTheFirstShownCurrent)
{
    PubValue::PROJECT_ID = 3;
    PubValue::RESULT_PROJECT_ID = 3;
    PubValue::JSON = resultWithPages(50);
    model.setRows({row(1, u"a"_s, 2), row(2, u"b"_s, 1), row(3, u"c"_s, 4)});
    EXPECT_EQ(PubValue::PROJECT_ID, 3);
    EXPECT_EQ(model.shown().at(0).status, u"optimized"_s);

    // Project 3 is optimized and drops out. Of the ready ones, 2 is the newest and becomes
    // current, and its stored index is 0 because it counts within the filtered list, not the whole
    // one.
    model.setFilter(u"ready"_s);
    EXPECT_EQ(PubValue::PROJECT_ID, 2);
    EXPECT_EQ(PubValue::PROJECT_NAME, u"b"_s);
    EXPECT_EQ(PubValue::getSecureValue(u"ProjectIndex"_s), u"0"_s);
    // With nothing shown there is no first project to take over, so the current one stays.
    model.setSearch(u"zzz"_s);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(PubValue::PROJECT_ID, 2);
}

// The result on show is project 3's: while a filter or a search makes another project current it stays held, passes
// for no other project, and counts again once its own project is current.
TEST_F(ProjectListModelTest, ResultKeptForItsProject)
{
    PubValue::PROJECT_ID = 3;
    PubValue::RESULT_PROJECT_ID = 3;
    PubValue::JSON = resultWithPages(50);
    PubValue::Payload = u"{}"_s;
    model.setRows({row(1, u"a"_s, 2), row(2, u"b"_s, 1), row(3, u"c"_s, 4)});
    model.setFilter(u"ready"_s);
    ASSERT_EQ(PubValue::PROJECT_ID, 2);
    // The search works within the "ready" filter that still stands. Only project 1 passes both, so
    // it becomes current in place of 2.
    model.setSearch(u"a"_s);
    ASSERT_EQ(PubValue::PROJECT_ID, 1);
    EXPECT_TRUE(PubValue::JSON.has_value());
    EXPECT_EQ(PubValue::Payload, u"{}"_s);
    EXPECT_EQ(PubValue::RESULT_PROJECT_ID, 3);
    model.setRows({row(1, u"a"_s, 2), row(2, u"b"_s, 1), row(3, u"c"_s, 4)});
    // Project 3 is among the three: its result does not count while project 1 is current, and its
    // 4 pieces make it ready.
    EXPECT_EQ(model.readyCount(), 3) << "counted as optimized by no other project";

    PubValue::PROJECT_ID = 3;
    // The search and the filter are taken off before the rows are set again. Under "a" project 3
    // would be hidden, and a hidden current project gives way to the first one shown.
    model.setSearch(u""_s);
    model.setFilter(u"all"_s);
    model.setRows({row(1, u"a"_s, 2), row(2, u"b"_s, 1), row(3, u"c"_s, 4)});
    EXPECT_EQ(model.optimizedCount(), 1);
    EXPECT_EQ(model.shown().at(0).efficiency, u"50.0"_s);
}
