/*
 * Drives the settings screen through its named QML items with simulated taps, keys, holds and
 * drags, then compares what the screen shows with what was saved. Saved values are read from two
 * places: the first row of the settings table and the secure values of PubValue. The fixture signs
 * a user in through stored values, starts the application and opens the page; the English and
 * phone tests repeat those steps themselves because the locale or platform has to be chosen before
 * the start. Steps within a test build on each other, so an editor, unit or scroll position left
 * by one step is the starting point of the next.
 */
#include "data/DbTransaction.h"
#include "localization/I18n.h"
#include "state/PubValue.h"
#include "support/Journey.h"
#include "support/Testing.h"

#include <QQmlProperty>
#include <QTest>
#include <QTextLayout>

using namespace Qt::StringLiterals;

namespace {

// A signed-in user who opens the technical settings from the home screen.
struct SettingsJourney : testing::Test
{
    // The hook and the two secure values have to be in place before start(), so that startup
    // already finds a signed-in user. A fatal failure here, also one inside open(), makes
    // GoogleTest skip the test body.
    void SetUp() override
    {
        journey.options().hooks.prepareStartup = [] { return false; };
        PubValue::setSecureValue("VerifyLogin", "True");
        PubValue::setSecureValue("UserPhone", "09121234567");
        journey.start();
        ASSERT_TRUE(journey.passSplash());
        open();
    }

    // Also called in the middle of a test for a second visit. An ASSERT that fails here returns
    // from this helper only, not from the test that called it.
    void open()
    {
        journey.shell().dispatch("settingsPage");
        ASSERT_EQ(journey.shell().screen(), "settings");
        ASSERT_TRUE(journey.item("settingsScreen"));
        // Callers measure positions and click straight after this, so the page is given time to
        // come to rest.
        journey.wait(700);
    }

    // Scrolls the page until the item stands whole in the window.
    QQuickItem *shown(const QString &name)
    {
        QQuickItem *item = journey.item(name);
        QQuickItem *page = journey.item("settingsPage");
        // Both edges are measured against the visible frame of the page, not its content, so the
        // present scroll is already included. With a page 600 high, an item at 580 that is 40 high
        // ends at 620, and the content moves by 620 - 600 + 8 = 28. An item at -30 moves it by
        // -38.
        const double top = item->mapToItem(page, QPointF(0, 0)).y();
        const double bottom = top + item->height();
        double contentY = page->property("contentY").toDouble();
        if (bottom > page->height())
            contentY += bottom - page->height() + 8;
        else if (top < 0)
            contentY += top - 8;
        // Content shorter than the page would give a negative upper bound, and std::clamp requires
        // that the upper bound is not below the lower one.
        const double most = std::max(0.0, page->property("contentHeight").toDouble() - page->height());
        page->setProperty("contentY", std::clamp(contentY, 0.0, most));
        // The caller maps the item to the scene next, so the new scroll position must have taken
        // effect first.
        journey.wait(20);
        return item;
    }

    // The popup itself, which find() cannot see: it is no item.
    bool sheetOpen()
    {
        // The lookup goes through the QObject tree of the window, where a popup can be found
        // although it is not a visual item. The sheet object has to exist even when closed, since
        // its property is read without a null check.
        return journey.window()->findChild<QObject *>("settingsHintSheet")->property("visible").toBool();
    }

    QString text(const QString &control) { return journey.item(control + "Text")->property("text").toString(); }

    // Loads the settings anew at each call, so an expectation after a tap compares with what was
    // saved and not with a copy kept by the test.
    SettingsRow stored() { return DbTransaction::getInstance().loadFanniSettings().value(0); }

    // Presses the centre of the button, waits while its repeat runs, and releases at the same
    // point. The point is computed once, before the press, so the release matches it even if the
    // layout changes meanwhile.
    void hold(const QQuickItem *button, int ms)
    {
        const QPoint at = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        QTest::mousePress(journey.window(), Qt::LeftButton, Qt::NoModifier, at);
        journey.wait(ms);
        QTest::mouseRelease(journey.window(), Qt::LeftButton, Qt::NoModifier, at);
        journey.wait(20);
    }

    // GoogleTest builds a new fixture for each test, so each one gets its own Journey, and its
    // options can still be set in SetUp() before the start.
    Journey journey;
};

// These are name stems: the tests append Plus, Minus, Value or Text to reach the parts of a
// control. Remnant belongs to the profile card, the other three to the sheet card.
const QString Blade = "settingsSheetCardRow0Control";
const QString Margin = "settingsSheetCardRow1Control";
const QString WasteLength = "settingsSheetCardRow2Control";
const QString Remnant = "settingsProfileCardRow2Control";

} // namespace

// One long visit in which later checks rely on earlier edits: the blade goes from 0.4 to 0.5 by a
// step and to 1 by the change of unit, and the second visit must show that last state.
TEST_F(SettingsJourney, ChangesAreStoredAtOnceAndReadAgainOnTheNextVisit)
{
    // The seed: centimetres, the top-right corner, automatic order, a blade of 0.4.
    EXPECT_EQ(text(Blade), "۰٫۴");
    EXPECT_TRUE(journey.item("settingsUnitCm"));
    // The position limits below are in points of this 360-wide window: 360 - 80 means within 80 of
    // the right edge, and 180 is the middle.
    journey.resize({360, 640});
    journey.wait(50);
    journey.screenshot("settings-360x640");

    // Right to left: centimetres and the help icon at the right, plus at the left of its control.
    const auto left = [](const QQuickItem *item) { return item->mapToScene({0, 0}).x(); };
    EXPECT_GT(left(journey.item("settingsUnitCm")), left(journey.item("settingsUnitMm")));
    EXPECT_GT(left(journey.item("settingsUnitCardHelp")), 360 - 80);
    EXPECT_LT(left(shown(Blade + "Plus")), left(journey.item(Blade + "Minus")));
    EXPECT_LT(left(journey.item(Blade)), 180) << "the control stands at the end side";
    const QQuickItem *diagram = journey.item("settingsCorner0")->findChild<QQuickItem *>("cornerDiagram");
    EXPECT_LT(left(diagram), 100);
    // A wrapped title never leaves its colon alone on the last line.
    for (const char *row : {"settingsSheetCardRow0Title", "settingsSheetCardRow4Title"}) {
        const QQuickItem *title = journey.item(row);
        ASSERT_TRUE(title) << row;
        const QString words = title->property("text").toString();
        // The title is laid out a second time with its own text, font and width, because the
        // breaks between lines cannot be read from the item's properties used here.
        QTextLayout layout(words, title->property("font").value<QFont>());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine last;
        // createLine() returns an invalid line once the text is used up. Each line needs its width
        // before the next one is created, as that width decides where the next begins.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(title->width());
            last = line;
        }
        layout.endLayout();
        // A title that fits on one line would pass the colon check without testing anything, so
        // wrapping is required first.
        EXPECT_GT(layout.lineCount(), 1) << row;
        EXPECT_NE(words.mid(last.textStart(), last.textLength()).trimmed(), ":") << row;
    }
    // A value that is not empty is planted so that the step below can be seen to clear it.
    PubValue::Payload = "{\"kept\":1}";

    journey.click(shown(Blade + "Plus"));
    EXPECT_EQ(text(Blade), "۰٫۵");
    EXPECT_EQ(stored().thickBlade, 0.5);
    EXPECT_EQ(PubValue::Payload, "") << "the next optimization asks anew";

    // Held for 0.8 s: a step at 0.45 s and then every 0.11 s, about four in all.
    hold(shown(Margin + "Plus"), 800);
    // Steps at 450, 560, 670 and 780 ms fit into the hold of 800. A range is checked instead of an
    // exact value because timers may fire a little late.
    const double margin = stored().min_cut_margin;
    EXPECT_GE(margin, 0.3);
    EXPECT_LE(margin, 1.0);
    // 300 ms covers more than two repeat intervals of 110 ms, so a repeat still running would
    // change the stored margin.
    journey.wait(300);
    EXPECT_EQ(stored().min_cut_margin, margin) << "the release ends the repeat";

    // Typed text is saved clamped at each key, and shown as typed until the editor closes.
    journey.click(shown(Margin + "Value"));
    // The first key replaces the old value: "2" stores 2. With "5" the text reads 25, which is
    // stored as 10, the upper limit of this row, and only closing the editor brings the 10 onto
    // the screen.
    journey.type("2");
    EXPECT_EQ(stored().min_cut_margin, 2);
    journey.type("5");
    EXPECT_EQ(stored().min_cut_margin, 10);
    EXPECT_EQ(journey.item("settingsNumericValue")->property("text").toString(), "25");
    journey.key(Qt::Key_Return);
    EXPECT_EQ(text(Margin), "۱۰٫۰");

    journey.click(shown(WasteLength + "Value"));
    QQuickItem *editor = journey.item("settingsNumericValue");
    EXPECT_TRUE(editor->hasActiveFocus());
    journey.type("25");
    EXPECT_EQ(PubValue::getSecureValue("settingsSheetWasteLength"), "25") << "saved as it is typed";
    journey.key(Qt::Key_Return);
    // Only after the editor has gone does the row's own text count; in centimetres it carries one
    // decimal, so 25 reads as 25.0.
    EXPECT_TRUE(journey.waitFor([&] { return !journey.find("settingsNumericValue"); }));
    EXPECT_EQ(text(WasteLength), "۲۵٫۰");

    // Typing into another row's editor after tapping it moves the editor there.
    journey.click(shown(Remnant + "Value"));
    // No return key is pressed here: the tap on the margin row alone has to keep the 50 and leave
    // the editor focused in its new row.
    journey.type("50");
    journey.click(shown(Margin + "Value"));
    EXPECT_EQ(PubValue::getSecureValue("MinimumOneDimensionalRemnantLength"), "50");
    EXPECT_TRUE(journey.item("settingsNumericValue")->hasActiveFocus());
    journey.key(Qt::Key_Return);

    journey.click(shown("settingsCorner1"));
    EXPECT_EQ(stored().auto_left, 10);
    EXPECT_EQ(stored().auto_right, 0);

    journey.click(shown("settingsPriority3"));
    EXPECT_EQ(stored().sheetPriority, "Manual");
    EXPECT_TRUE(journey.item("settingsManualNote"));
    journey.wait(50);
    // Called only for its scrolling, so that the note is in the picture; the returned item is not
    // needed.
    shown("settingsManualNote");
    journey.screenshot("settings-manual");

    // The change of unit rounds the numbers to whole ones and does not convert them: 0.5 becomes
    // 1, and the waste length of 25 centimetres is still 25 in the second visit.
    journey.click(shown("settingsUnitMm"));
    EXPECT_EQ(stored().unit, "MM");
    EXPECT_EQ(text(Blade), "۱") << "0.5 shows whole in millimetres, and is stored so";
    EXPECT_EQ(stored().thickBlade, 1);

    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == "mainMenu"; }));
    // The shell names the new screen before the old page need be gone. Without this wait, open()
    // could find the outgoing settings page and the checks would read its old items.
    ASSERT_TRUE(journey.waitFor([&] { return !journey.find("settingsScreen"); }));
    open();
    // The page is built anew here, so these values come from storage. They have no decimals
    // because the unit is now millimetres.
    EXPECT_EQ(text(Blade), "۱");
    EXPECT_EQ(text(WasteLength), "۲۵");
    EXPECT_EQ(text(Remnant), "۵۰");
    EXPECT_TRUE(journey.item("settingsManualNote"));
    EXPECT_EQ(journey.item("settingsCorner1")->property("chosen").toBool(), true);
    EXPECT_EQ(journey.item("settingsUnitMm")->property("chosen").toBool(), true);
}

TEST_F(SettingsJourney, TypedNumbersAreStoredAsTheyReadAndStayAsTyped)
{
    // Each row gives the typed keys, the saved text and the text left in the editor. Latin,
    // Persian and Arabic digits are read alike, and so are the different decimal separators.
    // "999.9" is saved as the limit 999 while the editor keeps it; "123456" is cut to five
    // characters in the editor and also saved as 999.
    const struct
    {
        QString typed;
        QString stored;
        QString shown; // the editor's text while it is open
    } cases[] = {
        {u"1،5"_s, "1.5", u"1،5"_s}, {u"2٫5"_s, "2.5", u"2٫5"_s}, {"3,5", "3.5", "3,5"},
        {u"۴٫۵"_s, "4.5", u"۴٫۵"_s}, {u"٥.٥"_s, "5.5", u"٥.٥"_s}, {"12.", "12", "12."},
        {"999.9", "999", "999.9"},   {".5", "0.5", ".5"},         {"123456", "999", "12345"},
        {u"7،،"_s, "7", u"7،،"_s}, // two separators: the value of "7" stays
    };
    for (const auto &c : cases) {
        // A newly opened editor lets typing replace the value of the previous pass; the second
        // pass therefore saves 2.5 and not a mixture with 1.5. That is why each pass closes the
        // editor and waits until it is gone.
        journey.click(shown(WasteLength + "Value"));
        journey.type(c.typed);
        EXPECT_EQ(PubValue::getSecureValue("settingsSheetWasteLength"), c.stored) << c.typed;
        EXPECT_EQ(journey.item("settingsNumericValue")->property("text").toString(), c.shown) << c.typed;
        // The loop variable is a reference into the array, so this address comparison is true for
        // the first row only and one picture is taken.
        if (&c == cases)
            journey.screenshot("settings-typed-comma");
        journey.key(Qt::Key_Return);
        EXPECT_TRUE(journey.waitFor([&] { return !journey.find("settingsNumericValue"); })) << c.typed;
    }

    // A step, and a change of unit, take the typed value and leave the editor open, showing the held value.
    journey.click(shown(WasteLength + "Value"));
    journey.type("7");
    // The step starts from the typed 7 and not from the value held before the typing, which gives
    // 7.1. The editor's text changes to Persian digits at the same time.
    journey.click(shown(WasteLength + "Plus"));
    QQuickItem *editor = journey.item("settingsNumericValue");
    EXPECT_EQ(PubValue::getSecureValue("settingsSheetWasteLength"), "7.1");
    EXPECT_EQ(editor->property("text").toString(), u"۷٫۱"_s);
    EXPECT_TRUE(editor->hasActiveFocus());
    // The editor stayed open with a value in it, so all of it is selected first; otherwise the new
    // keys would be added to the old text.
    journey.key(Qt::Key_A, Qt::ControlModifier);
    journey.type("8,6");
    journey.click(shown(Margin + "Plus"));
    EXPECT_EQ(editor->property("text").toString(), u"۸٫۶"_s) << "another row's step too";
    EXPECT_EQ(PubValue::getSecureValue("settingsSheetWasteLength"), "8.6");
    journey.key(Qt::Key_A, Qt::ControlModifier);
    journey.type("9.4");
    journey.click(shown("settingsUnitMm"));
    EXPECT_EQ(stored().unit, "MM");
    // Comparing pointers proves that the same editor survived the change of unit, not that a new
    // one was opened. Its typed 9.4 becomes 9, as millimetres are whole.
    EXPECT_EQ(journey.find("settingsNumericValue"), editor);
    EXPECT_TRUE(editor->hasActiveFocus());
    EXPECT_EQ(editor->property("text").toString(), u"۹"_s);
    EXPECT_EQ(PubValue::getSecureValue("settingsSheetWasteLength"), "9");
    journey.key(Qt::Key_Return);
    EXPECT_EQ(text(WasteLength), u"۹"_s);
}

TEST_F(SettingsJourney, ATapOnTheValueThatWandersOpensNoEditor)
{
    // A long value, so that a finger may wander 17 points sideways and still be on it.
    journey.click(shown(WasteLength + "Value"));
    journey.type("999");
    journey.key(Qt::Key_Return);
    ASSERT_TRUE(journey.waitFor([&] { return !journey.find("settingsNumericValue"); }));
    const QQuickItem *value = shown(WasteLength + "Value");
    // From the centre, 17 points sideways stay inside only if half the width exceeds 17. A width
    // above 36 gives more than 18, so a refused tap is due to the distance moved and not to
    // leaving the item.
    ASSERT_GT(value->width(), 36);
    // The distance of 10 comes last because it is the one that opens the editor; in any earlier
    // place the open editor would spoil the following checks.
    for (const double sideways : {17.0, -17.0, 10.0}) {
        const QPointF at = journey.centre(value);
        journey.press(at);
        // The finger moves in quarters, for 17 points to 4.25, 8.5, 12.75 and 17, so the wandering
        // arrives as a movement and not as one jump at the release.
        for (int step = 1; step <= 4; ++step)
            journey.moveTo(at + QPointF(sideways * step / 4, 0));
        journey.release(at + QPointF(sideways, 0));
        journey.wait(20);
        EXPECT_EQ(journey.find("settingsNumericValue") != nullptr, std::abs(sideways) <= 14) << sideways;
    }
}

TEST_F(SettingsJourney, HintSlidesExplainEachCardAndTheBackKeyClosesThemFirst)
{
    journey.resize({360, 640});
    journey.wait(100);
    journey.click(shown("settingsSheetCardHelp"));
    ASSERT_TRUE(sheetOpen());
    QQuickItem *title = journey.item("settingsHintTitle");
    journey.wait(800);
    EXPECT_EQ(title->property("text").toString(), I18n::t("settings.hint.blade.title"));
    // On the first slide the previous button exists but is disabled, and the next button carries
    // the title of the slide it leads to.
    EXPECT_FALSE(journey.find("settingsHintPrevious")->property("enabled").toBool());
    EXPECT_EQ(journey.item("settingsHintNext")->property("text").toString(), I18n::t("settings.hint.margin.title"));
    const QStringList names{"blade", "margin", "waste", "invoice"};
    for (int slide = 0; slide < names.size(); ++slide) {
        const QQuickItem *image = journey.item("settingsHintImage");
        // Status 1 is Image.Ready in QML. The picture's height and the screenshot mean something
        // only after loading.
        EXPECT_TRUE(journey.waitFor([&] { return image->property("status").toInt() == 1; }));
        EXPECT_LE(image->mapToScene({0, image->height()}).y(), 640 - 18) << names[slide].toStdString();
        journey.screenshot("settings-hint-" + names[slide]);
        // The last slide has nowhere to go on to, so three clicks serve four slides.
        if (slide + 1 < names.size()) {
            journey.click(journey.item("settingsHintNext"));
            journey.wait(700);
        }
    }
    EXPECT_EQ(title->property("text").toString(), I18n::t("settings.hint.invoice.title"));
    EXPECT_EQ(journey.item("settingsHintPrevious")->property("text").toString(), I18n::t("settings.hint.waste.title"));
    EXPECT_FALSE(journey.find("settingsHintNext")->property("enabled").toBool());

    journey.key(Qt::Key_Escape);
    EXPECT_TRUE(journey.waitFor([&] { return !sheetOpen(); }));
    EXPECT_EQ(journey.shell().screen(), "settings") << "the back key closed only the sheet";

    for (const auto &[help, name] :
         {std::pair{"settingsUnitCardHelp", "unit"}, {"settingsProfileCardHelp", "remnant"}}) {
        journey.click(shown(help));
        ASSERT_TRUE(journey.waitFor([&] { return sheetOpen(); })) << name;
        journey.wait(800);
        // Looked up after the sheet has opened and settled, so a missing button means that it was
        // not made, not that it is late.
        EXPECT_FALSE(journey.find("settingsHintNext")) << "one slide has no navigation";
        journey.screenshot(QStringLiteral("settings-hint-%1").arg(name));
        journey.key(Qt::Key_Escape);
        EXPECT_TRUE(journey.waitFor([&] { return !sheetOpen(); }));
    }
    journey.resize({1280, 800});
    // The page settles into its new bounds; a touch while it moves is not a tap.
    journey.wait(600);
    journey.screenshot("settings-1280x800");
    journey.click(shown("settingsSheetCardHelp"));
    journey.wait(800);
    const QQuickItem *image = journey.item("settingsHintImage");
    EXPECT_EQ(image->width(), 420) << "the picture grows no wider on a wide window";
    journey.screenshot("settings-hint-wide");

    // A slow drag of 60 points slides the sheet back; one of 100 passes the floor of 90 and closes it.
    QObject *sheet = journey.window()->findChild<QObject *>("settingsHintSheet");
    const double rest = sheet->property("y").toDouble();
    // The grip is the middle of the 1280-wide window, 120 points below the top edge of the resting
    // sheet, so both drags begin on the sheet.
    const QPointF grip(640, rest + 120);
    journey.drag(grip, grip + QPointF(0, 60), 20);
    // The sheet must be back at rest before the second drag, which starts from the same grip and
    // whose 100 points count from there.
    EXPECT_TRUE(journey.waitFor([&] { return std::abs(sheet->property("y").toDouble() - rest) < 0.5; }));
    EXPECT_TRUE(sheetOpen());
    journey.drag(grip, grip + QPointF(0, 100), 20);
    EXPECT_TRUE(journey.waitFor([&] { return !sheetOpen(); }));
}

TEST_F(SettingsJourney, BackReturnsToTheEditorWhenItAskedTo)
{
    // The flag is static state and works once: going back reads it to choose the new project page
    // in place of the home screen, and clears it.
    PubValue::RETURN_TO_NEW_PROJECT_PAGE = true;
    journey.click(journey.item("screenBackButton"));
    EXPECT_TRUE(journey.waitFor([&] { return journey.shell().screen() == "newProject"; }));
    EXPECT_FALSE(PubValue::RETURN_TO_NEW_PROJECT_PAGE);
}

// The position checks are those of the Persian test with the signs reversed: centimetres before
// millimetres, help at the left, plus to the right of minus.
TEST(SettingsJourneyInEnglish, MirrorsTheLayoutAndShowsLatinDigits)
{
    Journey journey;
    journey.options().hooks.prepareStartup = [] { return false; };
    PubValue::setSecureValue("VerifyLogin", "True");
    PubValue::setSecureValue("UserPhone", "09121234567");
    I18n::setLocale("en");
    journey.start();
    ASSERT_TRUE(journey.passSplash());
    journey.resize({360, 640});
    journey.shell().dispatch("settingsPage");
    ASSERT_TRUE(journey.item("settingsScreen"));
    journey.wait(700);
    const auto left = [](const QQuickItem *item) { return item->mapToScene({0, 0}).x(); };
    EXPECT_LT(left(journey.item("settingsUnitCm")), left(journey.item("settingsUnitMm")));
    EXPECT_LT(left(journey.item("settingsUnitCardHelp")), 80);
    EXPECT_EQ(journey.item("settingsSheetCardRow0ControlText")->property("text").toString(), "0.4");
    EXPECT_GT(left(journey.item("settingsSheetCardRow0ControlPlus")),
              left(journey.item("settingsSheetCardRow0ControlMinus")));
    journey.screenshot("settings-english");
    // The locale is set by a static call and not on the journey, so it is put back for tests that
    // expect Persian text.
    I18n::setLocale("fa");
}

// A setting's value takes a decimal point and ends with done. The iPhone's keypad has no return key: the bar over it
// says Done, and its button closes the editor as the return key would.
class SettingsJourneyOnAPhone : public testing::TestWithParam<QString>
{
};

TEST_P(SettingsJourneyOnAPhone, TheValueEditorEndsWithDone)
{
    const bool ios = GetParam() == u"ios";
    Journey journey(GetParam());
    journey.options().hooks.prepareStartup = [] { return false; };
    PubValue::setSecureValue("VerifyLogin", "True");
    PubValue::setSecureValue("UserPhone", "09121234567");
    // Lets the simulated keyboard come and go with the focus, so the keyboard rectangle tells
    // whether an editor holds it.
    journey.device().phone().setKeyboardFollowsFocus(true);
    journey.start();
    journey.resize({360, 640});
    ASSERT_TRUE(journey.passSplash());
    journey.shell().dispatch("settingsPage");
    ASSERT_TRUE(journey.item("settingsScreen"));
    journey.wait(700);
    const auto keyboardUp = [&] { return !journey.device().phone().keyboardRect().isEmpty(); };
    QQuickItem *value = journey.item(Margin + "Value");
    QQuickItem *page = journey.item("settingsPage");
    // The page has just opened at its top, so the item's place in the page equals its place in the
    // content. Scrolling to 100 less than that puts the value 100 points below the top edge, away
    // from the keyboard.
    page->setProperty("contentY", value->mapToItem(page, QPointF(0, 0)).y() - 100);
    journey.wait(20);
    journey.click(value);
    ASSERT_TRUE(journey.waitFor(keyboardUp));
    ASSERT_TRUE(journey.item("settingsNumericValue")->hasActiveFocus());
    const SimulatedPlatform::Keyboard keyboard = journey.device().phone().keyboard();
    EXPECT_EQ(keyboard.type, ios ? u"decimalpad"_s : u"decimal"_s);
    EXPECT_EQ(keyboard.returnKey, u"done"_s);
    const QString done = I18n::t(u"settings.value.done"_s);
    if (ios) {
        ASSERT_TRUE(journey.waitFor([&] { return journey.shownTexts().contains(done); }));
        journey.wait(300);
        journey.screenshot(u"settings-ios-keyboard"_s);
        journey.click(journey.item("gridKeyboardNext"));
    } else {
        EXPECT_FALSE(journey.shownTexts().contains(done)) << "Android's keyboard has its own return key";
        journey.key(Qt::Key_Return);
    }
    // Both branches meet here: whichever way the editor was ended, it has to go, and the keyboard
    // and the Done label with it.
    EXPECT_TRUE(journey.waitFor([&] { return !journey.find("settingsNumericValue"); }));
    EXPECT_TRUE(journey.waitFor([&] { return !keyboardUp(); }));
    EXPECT_FALSE(journey.shownTexts().contains(done));
    EXPECT_TRUE(journey.takeWarnings().isEmpty());
}

// GoogleTest allows only letters, digits and underscores in these names, so "android-web" becomes
// "androidweb". remove() changes its string in place, hence the copy of the constant parameter.
INSTANTIATE_TEST_SUITE_P(Phones, SettingsJourneyOnAPhone, testing::Values(u"android-web"_s, u"ios"_s),
                         [](const testing::TestParamInfo<QString> &info) {
                             return QString(info.param).remove(u'-').toStdString();
                         });
