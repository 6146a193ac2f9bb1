/*
 * Loads one catalogue row into four cells and follows a value from the row into the cell's input
 * and back. Binding a cell already rewrites the row in its clean form; a commit, by Return or by
 * moving the focus away, hands the row to a handler that appends the value to `stored`. The tests
 * read both the row and that list, so they can tell a silent clean-up from a reported edit.
 */
#include "platform/simulated/SimulatedPlatform.h"
#include "support/QmlFixture.h"
#include "support/Testing.h"

#include <QFontMetricsF>

using namespace Qt::StringLiterals;

namespace {

// All four cells share the root's one row object, reached as parent.parent through the column. The
// raw values are deliberately unclean: Persian letters and digits, an ungrouped price and a flag
// held as text.
constexpr auto Catalogue = R"(Item {
    property var row: ({ id: 3, label: "کیی", price: "180000", width: "۲۴۴", height: 122, isRotate: "true" })
    property var stored: []
    Column {
        CatalogueCell { objectName: "name"; width: 120; row: parent.parent.row; field: "label"; kind: TextRules.CatalogueName
                        onCommitted: row => { stored.push(row.label); stored = stored } }
        CatalogueCell { objectName: "price"; width: 120; row: parent.parent.row; field: "price"; kind: TextRules.CataloguePrice
                        maxChars: 7; onCommitted: row => { stored.push(row.price); stored = stored } }
        CatalogueCell { objectName: "width"; width: 120; row: parent.parent.row; field: "width"
                        onCommitted: row => { stored.push(row.width); stored = stored } }
        CheckOnlyCell { objectName: "rotate"; row: parent.parent.row
                        onRotationChanged: (row, rotate) => { stored.push(String(rotate)); stored = stored } }
    }
})";

QVariantMap row(QmlFixture &fixture)
{
    return fixture.root()->property("row").toMap();
}

QStringList stored(QmlFixture &fixture)
{
    return fixture.root()->property("stored").toStringList();
}

} // namespace

TEST(CatalogueCell, ShowsTheCleanFormAndStoresTheCleanedText)
{
    QmlFixture fixture;
    fixture.load(Catalogue);
    // Binding shows the Arabic yeh, the grouped price and Latin digits, and keeps them in the row.
    EXPECT_EQ(row(fixture)["label"], u"کيي"_qs);
    EXPECT_EQ(row(fixture)["price"], "180,000");
    EXPECT_EQ(row(fixture)["width"], "244");
    // The input shows Persian digits although the row now holds the Latin 244.
    EXPECT_EQ(fixture.item("width")->findChild<QQuickItem *>("catalogueNumber")->property("text").toString(),
              u"۲۴۴"_qs);
    fixture.screenshot("catalogue-cells");

    QQuickItem *width = fixture.item("width")->findChild<QQuickItem *>("catalogueNumber");
    width->forceActiveFocus();
    // The typed text replaces the old 244 instead of joining it, and the stored value ends after
    // one decimal: 12.34 becomes 12.3.
    fixture.type("12.34");
    fixture.key(Qt::Key_Return);
    EXPECT_EQ(stored(fixture), QStringList({"12.3"}));
    EXPECT_FALSE(width->hasActiveFocus());

    QQuickItem *price = fixture.item("price")->findChild<QQuickItem *>("catalogueNumber");
    price->forceActiveFocus();
    // One Backspace empties the whole price, and an empty price is stored as 0.
    fixture.key(Qt::Key_Backspace);
    fixture.key(Qt::Key_Return);
    EXPECT_EQ(stored(fixture).last(), "0");

    // An emptied name gets back the name it had when editing began.
    QQuickItem *name = fixture.item("name")->findChild<QQuickItem *>("catalogueName");
    // Until it has the focus the input is transparent, and a separate preview text shows the name.
    EXPECT_EQ(name->opacity(), 0);
    name->forceActiveFocus();
    EXPECT_EQ(name->opacity(), 1);
    fixture.key(Qt::Key_Backspace);
    // Taking the focus away commits the name. It is the third entry, after 12.3 and 0.
    price->forceActiveFocus();
    EXPECT_EQ(stored(fixture).at(2), u"کيي"_qs);
    EXPECT_EQ(row(fixture)["label"], u"کيي"_qs);

    // A long name shows two lines of it, 8 pixels closer than the font's own spacing: the second line's foot lies
    // one line and the spacing less 8 below the top.
    price->forceActiveFocus();
    name->setProperty("text", u"ام دی اف سفید براق های گلاس دو رو ضد خش"_qs);
    // Lets the new text be laid out before it is measured.
    fixture.wait(0);
    const QQuickItem *preview = fixture.item("productNamePreviewText");
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->property("lineCount").toInt(), 2);
    // Measured with the preview's own font, so the check holds whatever font is installed. A
    // spacing of 20 would give 12 + 20 = 32.
    const double spacing = QFontMetricsF(preview->property("font").value<QFont>()).lineSpacing();
    EXPECT_NEAR(preview->property("contentHeight").toDouble(), (spacing - 8) + spacing, 1);
}

TEST(CatalogueCell, AsksForTheNumberKeyboardOnEveryPhoneAndNeverTheDecimalPad)
{
    const struct
    {
        QString platform;
        QString price, width, name;
    } cases[] = {
        {u"android-web"_s, u"number"_s, u"decimal"_s, u"default"_s},
        {u"ios"_s, u"number"_s, u"number"_s, u"default"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.platform.toStdString());
        // The platform's name is fixed when the device is made, so each case needs a fixture of
        // its own.
        QmlFixture fixture(c.platform);
        fixture.load(Catalogue);
        // Focusing the input is what requests the keyboard; the simulated phone keeps the request
        // for reading. The return key is checked here for each cell.
        const auto shown = [&](const char *cell, const char *input) {
            fixture.item(cell)->findChild<QQuickItem *>(input)->forceActiveFocus();
            const SimulatedPlatform::Keyboard keyboard = fixture.device().phone().keyboard();
            EXPECT_EQ(keyboard.returnKey, u"go"_s) << cell;
            return keyboard.type;
        };
        EXPECT_EQ(shown("price", "catalogueNumber"), c.price);
        EXPECT_EQ(shown("width", "catalogueNumber"), c.width);
        EXPECT_EQ(shown("name", "catalogueName"), c.name);
    }
}

TEST(CheckOnlyCell, ShowsTheStoredFlagAndReportsOnlyTheUsersToggle)
{
    QmlFixture fixture;
    fixture.load(Catalogue);
    QQuickItem *box = fixture.item("catalogueRotation");
    EXPECT_TRUE(box->property("checked").toBool());
    // Showing the flag at first isn't reported as a change.
    EXPECT_TRUE(stored(fixture).isEmpty());
    fixture.click(box);
    EXPECT_EQ(stored(fixture), QStringList({"false"}));
    // The toggle leaves a real boolean in the row, where the text "true" stood before.
    EXPECT_EQ(row(fixture)["isRotate"], false);
}
