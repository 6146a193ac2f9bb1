/*
 * Checks how an optimization result is booked into the stock, from the button on the page down to
 * the database rows. An inventory context placed in PubValue before the page opens turns a result
 * into one that can be booked. The larger test then follows one booking from opening the sheet and
 * confirming it to the refusal of a second one. Page, booking object and database are all asked
 * afterwards, since the three must agree.
 */
#include "PlanFixtures.h"
#include "ViewerScreen.h"

#include <QJsonArray>
#include <QQmlProperty>

namespace {

// An empty optional becomes a JSON null rather than 0, so a trim that was never set stays distinct
// from a trim of zero.
QJsonValue orNull(const std::optional<double> &value)
{
    return value ? QJsonValue(*value) : QJsonValue();
}

} // namespace

// A bar result from the inventory: the booking button stands 16 below the end of the group's report, which ends 18
// below its panel.
TEST_F(ViewerScreen, TheBookingButtonOfABarResultStandsClearOfTheGroupReport)
{
    // Project and context are set before the page opens, because the viewer picks them up when it
    // loads the result.
    PubValue::PROJECT_ID = 5;
    PubValue::INVENTORY_CONTEXT = QJsonObject{{"orderId", 5}, {"operationId", "5-1700000000000-1"}};
    open(PlanFixtures::bars());
    ASSERT_TRUE(viewer()->booking()->inventoryHeld());
    QQuickItem *report = fixture.item("groupReport");
    QQuickItem *button = nullptr;
    // Several items may carry this name, so the visible one is taken; measuring a hidden one would
    // give a meaningless distance.
    for (QQuickItem *shown : itemsNamed(fixture.root(), "inventoryButton"))
        if (shown->isVisible())
            button = shown;
    ASSERT_NE(button, nullptr);
    // The end of the report is mapped into the button's parent, so that both heights are read in
    // one coordinate system before they are subtracted.
    const double reportBottom = report->mapToItem(button->parentItem(), {0, report->height()}).y();
    EXPECT_NEAR(button->y() - reportBottom, 18 + 16, 0.5);
    // The automatic scroll is ended first, otherwise it could move contentY again before the
    // screenshot.
    QMetaObject::invokeMethod(fixture.root(), "cancelEntryScroll");
    auto *scroller = fixture.root()->property("scroller").value<QObject *>();
    scroller->setProperty("contentY", scroller->property("contentHeight").toDouble() - 640 + 58);
    fixture.wait(50);
    fixture.screenshot("viewer-bars-booking-360");
}

TEST_F(ViewerScreen, BooksAnInventoryResultExactlyOnce)
{
    DbTransaction &db = DbTransaction::getInstance();
    db.addOrder({0, "کابینت", "", "None", 2});
    const qint64 orderId = db.getLastOrderId();
    StoreRow stock;
    stock.width = 244;
    stock.height = 122;
    stock.count = 10;
    stock.type = 1;
    stock.productId = 1;
    // The planner names each layout after its stock, as a run from the stock does.
    stock.label = "rack";
    db.addItemToStore(stock);
    // The snapshot of the whole stock, as a run takes it.
    QJsonArray sources;
    // Read after the row was added, so the snapshot holds it under the id that the database gave
    // it.
    for (const StoreRow &row : db.loadStore(0).rows())
        sources.append(QJsonObject{{"id", row.id},
                                   {"width", row.width},
                                   {"height", row.height},
                                   {"count", row.count},
                                   {"productId", row.productId},
                                   {"priority", row.priority.value_or(0)},
                                   {"trimTop", orNull(row.trimTop)},
                                   {"trimBottom", orNull(row.trimBottom)},
                                   {"trimLeft", orNull(row.trimLeft)},
                                   {"trimRight", orNull(row.trimRight)},
                                   {"type", row.type ? QJsonValue(*row.type) : QJsonValue()},
                                   {"label", row.label},
                                   {"inventoryCode", row.label}});
    PubValue::PROJECT_ID = orderId;
    const QJsonObject context{{"orderId", orderId},
                              {"operationId", QString("%1-1700000000000-1").arg(orderId)},
                              {"unit", db.loadFanniSettings().value(0).unit},
                              {"sourceRows", sources}};
    // The context stays at hand in a local variable, as its operationId is looked up after the
    // booking and a second run is derived from it.
    PubValue::INVENTORY_CONTEXT = context;
    open(PlanFixtures::sheets());
    ASSERT_TRUE(viewer()->booking()->inventoryHeld());
    ASSERT_FALSE(viewer()->booking()->inventoryRegistered());

    auto *button = fixture.item("inventoryButton");
    ASSERT_NE(button, nullptr);
    QMetaObject::invokeMethod(button, "clicked");
    QObject *sheet = fixture.root()->findChild<QObject *>("inventoryMovementSheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(fixture.waitFor([&] { return QQmlProperty::read(sheet, "opened").toBool(); }));

    fixture.screenshot("viewer-booking-360");
    // A drag of 60 px by the handle brings the sheet back; the sheet closes only past that.
    const double top = sheet->property("y").toDouble();
    fixture.drag({180, top + 20}, {180, top + 80}, 8, 40);
    // The sheet needs time to slide back before its position is compared.
    fixture.wait(500);
    EXPECT_TRUE(sheet->property("visible").toBool());
    EXPECT_NEAR(sheet->property("y").toDouble(), top, 1);
    // From 20 to 90 below the top is 70 px, past the limit that the drag of 60 px stayed within.
    fixture.drag({180, top + 20}, {180, top + 90}, 8, 40);
    EXPECT_TRUE(fixture.waitFor([&] { return !sheet->property("visible").toBool(); }));
    QMetaObject::invokeMethod(button, "clicked");
    EXPECT_TRUE(fixture.waitFor([&] { return QQmlProperty::read(sheet, "opened").toBool(); }));
    // The remnants go back unless the user turns the switch off.
    EXPECT_TRUE(fixture.root()->findChild<QObject *>("returnRemnantsSwitch")->property("checked").toBool());
    // Counted just before confirming, so that a larger number afterwards can come only from the
    // booking's returned remnants.
    const qsizetype stockRows = db.loadStore(0).rows().size();
    QObject *confirm = fixture.root()->findChild<QObject *>("inventoryConfirmButton");
    ASSERT_NE(confirm, nullptr);
    QMetaObject::invokeMethod(confirm, "clicked");
    EXPECT_TRUE(fixture.waitFor([&] { return !sheet->property("visible").toBool(); }));
    EXPECT_TRUE(viewer()->booking()->inventoryRegistered());
    EXPECT_TRUE(db.isInventoryOperationRegistered(context["operationId"].toString()));
    EXPECT_EQ(db.getInventoryOperationHistory(orderId).count, 1);
    EXPECT_GT(db.loadStore(0).rows().size(), stockRows);
    EXPECT_FALSE(button->isEnabled());

    // A booked result offers no second booking, whatever is tapped.
    QMetaObject::invokeMethod(button, "clicked");
    // Nothing is expected to happen, so there is no condition to wait for; the pause gives a
    // wrongly opened sheet time to appear.
    fixture.wait(100);
    EXPECT_FALSE(sheet->property("visible").toBool());
    // Called past the disabled button: the booking itself must refuse, and it answers with the
    // message key.
    EXPECT_EQ(viewer()->booking()->book(false), "duzova.inventory.alreadyRegistered");
    EXPECT_EQ(db.getInventoryOperationHistory(orderId).count, 1);

    // A later run of the project is warned of the earlier booking, the count as a word.
    QJsonObject next = context;
    // Same order but another operation id, so the result counts as not yet booked while the
    // order's history still holds one entry.
    next["operationId"] = QString("%1-1700000009999-2").arg(orderId);
    PubValue::INVENTORY_CONTEXT = next;
    // Loading again makes the open viewer read the new context.
    viewer()->load();
    EXPECT_FALSE(viewer()->booking()->inventoryRegistered());
    EXPECT_TRUE(viewer()->booking()->historyText().contains(QStringLiteral("یک")));
}
