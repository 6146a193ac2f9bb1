#include "data/DbTransaction.h"
#include "localization/I18n.h"
#include "state/PubValue.h"
#include "support/Journey.h"
#include "support/LocalService.h"
#include "support/Testing.h"

using namespace Qt::StringLiterals;

namespace {

// A signed-in user who keeps stock, plans a project from it against the local service and books what was cut.
struct StockJourney : testing::Test
{
    void SetUp() override
    {
        ASSERT_FALSE(service.url().isEmpty());
        ASSERT_TRUE(service.signIn());
        ASSERT_TRUE(journey.startOnHome());
        PubValue::baseURL = service.url();
    }

    // The screen is on show and its transition has ended.
    bool on(const QString &screen)
    {
        const bool shown = journey.waitFor([&] { return journey.shell().screen() == screen; });
        journey.wait(900);
        return shown;
    }

    QStringList stock() const
    {
        QStringList rows;
        for (const StoreRow &row : DbTransaction::getInstance().loadStore(0, 1).rows())
            rows << u"%1x%2x%3|%4"_s.arg(row.width).arg(row.height).arg(row.count).arg(row.label);
        return rows;
    }

    LocalService service;
    Journey journey;
};

} // namespace

TEST_F(StockJourney, BookedStockShowsItsReducedCountAndTheReturnedRemnants)
{
    // A thicker blade, stored at once.
    journey.shell().dispatch(u"settingsPage"_s);
    ASSERT_TRUE(on(u"settings"_s));
    journey.click(journey.shown(u"settingsSheetCardRow0ControlPlus"_s, u"settingsPage"_s));
    EXPECT_EQ(DbTransaction::getInstance().loadFanniSettings().first().thickBlade, 0.5);
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(on(u"mainMenu"_s));

    // Three sheets of the first material; Enter after the count appends a blank row, which the arrange drops.
    journey.shell().dispatch(u"storePage"_s);
    ASSERT_TRUE(on(u"store"_s));
    journey.click(journey.item(u"1Width"_s));
    for (const char *typed : {"244", "122", "3"}) {
        journey.type(QString::fromLatin1(typed));
        journey.key(Qt::Key_Return);
    }
    ASSERT_TRUE(journey.waitFor([&] { return journey.find(u"2Width"_s); }));
    journey.click(journey.item(u"inventoryArrangeButton"_s));
    EXPECT_EQ(stock(), QStringList{u"244x122x3|"_s});

    // A project planned on that stock.
    DbTransaction &db = DbTransaction::getInstance();
    db.addOrder({0, u"کمد دیواری"_s, u""_s, u"None"_s, int(ProjectKind::Sheets)});
    PubValue::PROJECT_ID = db.getLastOrderId();
    PubValue::PROJECT_NAME = u"کمد دیواری"_s;
    journey.shell().dispatch(u"newProject"_s);
    ASSERT_TRUE(on(u"newProject"_s));
    journey.click(journey.shown(u"1"_s, u"editorPage"_s)->findChild<QQuickItem *>(u"methodRadio"_s));
    journey.click(journey.shown(u"addRowButton"_s, u"editorPage"_s));
    journey.type(u"۱۲۰"_s);
    journey.key(Qt::Key_Return);
    journey.type(u"۶۰"_s);
    journey.key(Qt::Key_Return);
    journey.type(u"۲"_s);
    journey.click(journey.shown(u"optimizeButton"_s, u"editorPage"_s));
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"duzova"_s; }, 60000))
        << journey.takeWarnings().join(u'\n').toStdString();
    // The viewer's own scroll to the drawing comes first; a button found before it ends would move under the tap.
    QQuickItem *viewer = journey.item(u"duzovaPage"_s);
    ASSERT_TRUE(journey.waitFor([&] { return viewer->property("entryScrollFinished").toBool(); }, 10000));

    // Booked with its remnants returned to stock, which the sheet offers from the start.
    journey.click(journey.shown(u"inventoryButton"_s, u"optimizationResultScroller"_s));
    ASSERT_TRUE(journey.waitFor([&] { return journey.find(u"inventoryConfirmButton"_s); }));
    journey.wait(700);
    ASSERT_TRUE(journey.item(u"returnRemnantsSwitch"_s)->property("checked").toBool());
    journey.click(journey.item(u"inventoryConfirmButton"_s));
    ASSERT_TRUE(journey.waitFor([&] { return stock().first() == u"244x122x2|"_s; }));
    const QString remnant = I18n::t(u"duzova.inventory.remnantLabel"_s);
    const QStringList booked = stock();
    EXPECT_GT(booked.size(), 1);
    for (const QString &row : booked.mid(1))
        EXPECT_TRUE(row.endsWith(u'|' + remnant)) << row.toStdString();

    // The inventory lists the reduced count and the remnants, and its report counts them all.
    journey.wait(700);
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(on(u"newProject"_s));
    journey.shell().dispatch(u"storePage"_s);
    ASSERT_TRUE(on(u"store"_s));
    journey.click(journey.item(u"storeQuickSettingsButton"_s));
    journey.click(journey.item(u"quickLabel"_s));
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(journey.waitFor([&] { return !journey.find(u"quickLabel"_s); }));
    const qint64 first = db.loadStore(0, 1).rows().first().id;
    const qint64 last = db.loadStore(0, 1).rows().last().id;
    EXPECT_EQ(journey.item(QString::number(first) + u"Count"_s)->property("text").toString(), u"۲"_s);
    EXPECT_EQ(journey.item(QString::number(last) + u"Label"_s)->property("text").toString(), remnant);
    journey.screenshot(u"inventory-after-booking"_s);

    int pieces = 0;
    for (const StoreRow &row : db.loadStore(0, 1).rows())
        pieces += row.count;
    journey.click(journey.item(u"storeReportButton"_s));
    ASSERT_TRUE(on(u"warehouseReport"_s));
    EXPECT_EQ(journey.item(u"countCardValue"_s)->property("text").toString(), I18n::digits(QString::number(pieces)));
    journey.screenshot(u"inventory-report-after-booking"_s);
    EXPECT_TRUE(journey.takeWarnings().isEmpty());
}
