/*
 * Checks the text read from a stock row's label, the comparison of a source row's code with a
 * page's code, and the lookup of a page's label or material name among the source rows of a
 * snapshot. The lookups start from one constant row and vary its fields through a small helper, so
 * the field that decided a result is visible in the line itself.
 */
#include "data/InventoryLabel.h"

#include "support/Testing.h"

#include <QJsonArray>

namespace {

const QJsonObject Labelled{{"id", 1},   {"productId", 4}, {"width", 244},          {"height", 122},
                           {"type", 1}, {"label", "A1"},  {"inventoryCode", "A1"}, {"inventoryMaterialName", "نئوپان"}};

// Works on a copy, so the shared row stays as it is. An undefined value takes the key out while a
// null stays in as null, which lets a case tell an absent code from a null one.
QJsonObject with(QJsonObject object, const QString &name, const QJsonValue &value)
{
    if (value.isUndefined())
        object.remove(name);
    else
        object[name] = value;
    return object;
}

} // namespace

TEST(InventoryLabel, ValueIsTheLabelAsText)
{
    EXPECT_EQ(InventoryLabel::value(QJsonValue()), "");
    EXPECT_EQ(InventoryLabel::value(QJsonObject{}), "");
    EXPECT_EQ(InventoryLabel::value(QJsonObject{{"label", QJsonValue()}}), "");
    EXPECT_EQ(InventoryLabel::value(QJsonObject{{"label", 12}}), "12");
    StoreRow row;
    EXPECT_EQ(InventoryLabel::value(row), "");
    // A null QString also equals "", so the comparison above cannot tell the two apart; this line
    // asks for a text that is empty but not null.
    EXPECT_FALSE(InventoryLabel::value(row).isNull());
}

// An absent or null inventoryCode lets page code X through, while an empty one needs an empty page
// code. "Code" wins over "code" even when it is empty, but a null "Code" hands over to "code". The
// comparison is case-sensitive, and the number 7 equals the text "7".
TEST(InventoryLabel, ASourceMatchesThePageCode)
{
    const struct
    {
        QJsonValue inventoryCode;
        QJsonObject page;
        bool matches;
    } cases[] = {
        {QJsonValue::Undefined, {{"Code", "X"}}, true},
        {QJsonValue(), {{"Code", "X"}}, true},
        {"", {{"Code", ""}}, true},
        {"", {}, true},
        {"", {{"code", ""}}, true},
        {"", {{"Code", ""}, {"code", "B"}}, true},
        {"B", {{"Code", ""}, {"code", "B"}}, false},
        {"B", {{"Code", QJsonValue()}, {"code", "B"}}, true},
        {"7", {{"Code", 7}}, true},
        {"A", {{"Code", "a"}}, false},
    };
    for (const auto &test : cases) {
        const QJsonObject source = with(Labelled, "inventoryCode", test.inventoryCode);
        EXPECT_EQ(InventoryLabel::matchesSource(source, test.page), test.matches)
            << test.inventoryCode.toString() << " against " << QJsonValue(test.page).toObject().keys().join(',');
    }
}

TEST(InventoryLabel, APageTakesTheLabelOfTheFirstSourceOfItsMaterialAndSize)
{
    const QJsonObject page{{"IdProduct", 4}, {"Width", 244}, {"Height", 122}, {"Code", "A1"}};
    const auto context = [](const QJsonArray &rows) { return QJsonObject{{"sourceRows", rows}}; };

    EXPECT_EQ(InventoryLabel::forPage(page, context({Labelled})), "A1");
    EXPECT_EQ(InventoryLabel::forPage(page, context({with(Labelled, "inventoryCode", QJsonValue::Undefined)})), "");
    EXPECT_EQ(InventoryLabel::forPage(page, context({with(with(Labelled, "width", 122), "height", 244)})), "");
    EXPECT_EQ(InventoryLabel::forPage(page, context({with(Labelled, "width", 244.0000005)})), "");
    // A type 2 row is compared without its height, so 0 does not clash with the page's 122.
    EXPECT_EQ(InventoryLabel::forPage(page, context({with(with(Labelled, "type", 2), "height", 0)})), "A1");
    EXPECT_EQ(InventoryLabel::forPage(page, QJsonObject{}), "");
    EXPECT_EQ(InventoryLabel::forPage(QJsonValue(), context({Labelled})), "");

    // The material name needs only the product to agree: a width of 10 against 244 still finds it.
    EXPECT_EQ(InventoryLabel::materialForPage(page, context({with(Labelled, "width", 10)})), "نئوپان");
    EXPECT_EQ(InventoryLabel::materialForPage(page, context({with(Labelled, "productId", 5)})), "");
    EXPECT_EQ(InventoryLabel::materialForPage(page, QJsonObject{}), "");
}
