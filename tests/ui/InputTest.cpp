/*
 * Loads small QML scenes, sends them keys and clicks, and compares what each field shows with the
 * value it holds. Typed keys go to the item with the focus, so a test focuses its field before
 * typing. Properties on the scene's root count the signals, which exposes changes or commits that
 * fire too often. The locale is shared by all tests: those that need Persian rely on it being set
 * already, and those that change it put it back.
 */
#include "support/QmlFixture.h"
#include "support/Testing.h"

#include "localization/I18n.h"

#include <QScopeGuard>

namespace {

// Finds the item and gives it the focus, so that the following keys reach it. A missing item comes
// back as null, which callers can assert on.
QQuickItem *focused(QmlFixture &fixture, const QString &name)
{
    QQuickItem *input = fixture.item(name);
    if (input)
        input->forceActiveFocus();
    return input;
}

} // namespace

TEST(NumericInput, ShowsPersianDigitsWhileTypingAndReadsLatinOnes)
{
    QmlFixture fixture;
    fixture.load(R"(Item {
        property int changes: 0
        NumericInput { objectName: "size"; width: 120; onValueChanged: changes++ }
        NumericInput { objectName: "count"; y: 60; width: 120; accept: TextRules.Digits; limit: 4 }
    })");
    QQuickItem *size = focused(fixture, "size");
    ASSERT_TRUE(size);
    // U+066B is the Arabic decimal separator; it is shown and stored as a dot. The four characters
    // typed make four changes: 1, 12, 12. and 12.5.
    fixture.type(u"12\u066B5"_qs);
    EXPECT_EQ(size->property("text").toString(), u"۱۲.۵"_qs);
    EXPECT_EQ(size->property("value").toString(), "12.5");
    EXPECT_EQ(fixture.root()->property("changes").toInt(), 4);

    // The caret stays where the user typed, and what does not fit is refused.
    size->setProperty("cursorPosition", 1);
    // With the caret after the 1, the 9 makes 192.5 and moves the caret to 2, while the x leaves
    // both alone.
    fixture.type("9x");
    EXPECT_EQ(size->property("value").toString(), "192.5");
    EXPECT_EQ(size->property("cursorPosition").toInt(), 2);
    // This would make 1972.5, six characters, so the field keeps 192.5.
    fixture.type("7");
    EXPECT_EQ(size->property("value").toString(), "192.5");
    fixture.screenshot("numeric-input");

    QQuickItem *count = focused(fixture, "count");
    // The Digits rule drops the dot and the letter, leaving 345, still within the limit of 4.
    fixture.type("3.4a5");
    EXPECT_EQ(count->property("value").toString(), "345");

    // A stored value longer than the limit is shown whole, and writing it again in other digits changes nothing.
    QMetaObject::invokeMethod(size, "setValue", Q_ARG(QVariant, "1234567.5"));
    EXPECT_EQ(size->property("value").toString(), "1234567.5");
    // Read after the first write, so that the comparison covers only the second one.
    const int changes = fixture.root()->property("changes").toInt();
    QMetaObject::invokeMethod(size, "setValue", Q_ARG(QVariant, u"۱۲۳۴۵۶۷.۵"_qs));
    EXPECT_EQ(fixture.root()->property("changes").toInt(), changes);
}

TEST(NumericInput, KeepsLatinDigitsLeftToRight)
{
    // Declared before the fixture, so it is destroyed after it: the scene is gone before the
    // locale changes back. It also runs when an assertion leaves the test early.
    const QScopeGuard restore([] { I18n::setLocale("fa"); });
    I18n::setLocale("en");
    QmlFixture fixture;
    fixture.load(R"(Item { NumericInput { objectName: "size"; width: 120 } })");
    QQuickItem *size = focused(fixture, "size");
    // Persian 1, Latin 2 and the Arabic separator are mixed on purpose; in English all of them
    // come out in Latin form.
    fixture.type(u"۱2٫5"_qs);
    EXPECT_EQ(size->property("text").toString(), "12.5");
}

TEST(TextInputField, LimitsTypingButNeverAStoredLabel)
{
    QmlFixture fixture;
    fixture.load(R"(Item {
        property int commits: 0
        TextInputField { objectName: "label"; width: 200; accept: TextRules.Label; limit: 8; onCommitted: commits++ }
    })");
    QQuickItem *label = focused(fixture, "label");
    // Refused characters do not use up the limit: without the dash and the exclamation mark, the
    // first eight letters fit and "ij" is dropped.
    fixture.type("ab-cd!efghij");
    EXPECT_EQ(label->property("text").toString(), "abcdefgh");
    fixture.key(Qt::Key_Return);
    EXPECT_EQ(fixture.root()->property("commits").toInt(), 1);

    // Text set from code may exceed the limit of 8; this label has 19 characters.
    label->setProperty("text", "a stored long label");
    label->forceActiveFocus();
    // The caret goes to the end, so that the Backspace below removes the last letter.
    fixture.key(Qt::Key_End);

    fixture.type("x");
    EXPECT_EQ(label->property("text").toString(), "a stored long label");
    // Deleting must work even though the 18 characters left are still over the limit, or a long
    // label could not be shortened by hand.
    fixture.key(Qt::Key_Backspace);
    EXPECT_EQ(label->property("text").toString(), "a stored long labe");
}

TEST(TextInputField, ShowsItsPlaceholderAtTheReadingStartUntilTyping)
{
    const QScopeGuard restore([] { I18n::setLocale("fa"); });
    for (const char *locale : {"fa", "en"}) {
        // The locale is set before the scene is loaded, and each pass gets a fresh fixture.
        I18n::setLocale(locale);
        QmlFixture fixture;
        fixture.load(R"(Item {
            TextInputField { objectName: "name"; width: 200; placeholderText: "نام کارگاه"
                             horizontalAlignment: TextInput.AlignLeft }
        })");
        QQuickItem *name = focused(fixture, "name");
        QQuickItem *prompt = fixture.item("textInputPlaceholder");
        ASSERT_TRUE(name && prompt) << locale;
        EXPECT_EQ(prompt->property("text").toString(), QString::fromUtf8("نام کارگاه"));
        // The scene asks for AlignLeft in both locales; mirroring turns that into the right side
        // in Persian, so the effective alignment is what has to be compared.
        const int start = QString(locale) == "fa" ? Qt::AlignRight : Qt::AlignLeft;
        EXPECT_EQ(prompt->property("effectiveHorizontalAlignment").toInt(), start) << locale;
        EXPECT_EQ(name->property("effectiveHorizontalAlignment").toInt(), start) << locale;
        fixture.type("a");
        EXPECT_FALSE(prompt->isVisible()) << locale;
    }
}

TEST(MultilineTextEditor, StartsANewLineOnEnterAndHoldsTypingToItsLimit)
{
    QmlFixture fixture;
    fixture.load(R"(Item { MultilineTextEditor { objectName: "editor"; width: 300; height: 100; limit: 6 } })");
    // The inner text area takes the typing, so it gets the focus instead of the editor around it.
    QQuickItem *area = focused(fixture, "multilineTextArea");
    ASSERT_TRUE(area);
    fixture.type("ab");
    fixture.key(Qt::Key_Return);
    fixture.type("cdefg");
    // The line break counts towards the limit: "ab", the break and "cde" make 6, so "fg" is
    // refused.
    EXPECT_EQ(area->property("text").toString(), "ab\ncde");
    EXPECT_EQ(area->property("cursorPosition").toInt(), 6);
}

TEST(KeyboardAccessory, PressesEnterOnTheWatchedInputAboveTheDecimalPad)
{
    QmlFixture fixture("ios");
    fixture.load(R"(Item {
        property int commits: 0
        property int enters: 0
        NumericInput { id: size; objectName: "size"; width: 120; onCommitted: commits++; onAccepted: enters++ }
        NumericInput { objectName: "other"; y: 60; width: 120 }
        KeyboardAccessory { id: accessory }
        Component.onCompleted: { accessory.watch(size); accessory.watch(size) }
    })");
    focused(fixture, "size");
    EXPECT_EQ(fixture.find("gridKeyboardAccessory"), nullptr);
    // The bar is 44 high and the keyboard's top is at 43, which leaves no room for it above.
    fixture.device().phone().setKeyboardRect({0, 43, 480, 300});
    fixture.wait(0);
    EXPECT_EQ(fixture.find("gridKeyboardAccessory"), nullptr);
    fixture.device().phone().setKeyboardRect({0, 540, 480, 300});
    fixture.wait(0);
    QQuickItem *bar = fixture.item("gridKeyboardAccessory");
    ASSERT_TRUE(bar);
    // The bar sits directly on the keyboard and takes its width: 540 - 44 = 496.
    EXPECT_EQ(QRectF(bar->x(), bar->y(), bar->width(), bar->height()), QRectF(0, 496, 480, 44));
    EXPECT_TRUE(fixture.shownTexts().contains(I18n::t("common.next")));
    fixture.click(fixture.item("gridKeyboardNext"));
    // The scene watches the same input twice, yet one click must commit once.
    EXPECT_EQ(fixture.root()->property("commits").toInt(), 1);
    EXPECT_TRUE(fixture.item("size")->hasActiveFocus());

    // Held down, the button keeps its bar while the focus goes elsewhere, and its release presses Enter once on
    // the input that was being edited.
    const QPointF next = fixture.centre(fixture.item("gridKeyboardNext"));
    fixture.press(next);
    focused(fixture, "other");
    fixture.wait(0);
    EXPECT_NE(fixture.find("gridKeyboardAccessory"), nullptr) << "the bar stays while held";
    fixture.release(next);
    // One Enter came from the click earlier and one from this release.
    EXPECT_EQ(fixture.root()->property("enters").toInt(), 2);
    fixture.wait(0);

    // An input that is not watched gets no bar.
    focused(fixture, "other");
    EXPECT_EQ(fixture.find("gridKeyboardAccessory"), nullptr);
}
