/*
 * Holds the reading of one-time codes from text and the behaviour of the four-box code field to
 * exact examples. The digit tests call OtpDigits on literal strings. The box tests fill an
 * OtpBoxes with setText, send it one edit as a box or a phone's single input would, then compare
 * the digits and where the focus or active index went. Boxes are counted from 0.
 */
#include "verification/OtpBoxes.h"
#include "verification/OtpDigits.h"

#include "support/Testing.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;

TEST(OtpDigits, FoldsPersianAndArabicDigitsAndDropsTheRest)
{
    EXPECT_EQ(OtpDigits::normalize(QString()), u""_s);
    // Persian ۱۲ and Arabic ٣ both become ASCII digits; the Latin letter between them is dropped.
    EXPECT_EQ(OtpDigits::normalize(u"۱۲a٣4"_s), u"1234"_s);
    EXPECT_EQ(OtpDigits::normalize(u"+98 912-000\u200B۰۰۰۱"_s), u"989120000001"_s);
}

TEST(OtpDigits, FindsTheCodeInAnSms)
{
    // A number after a keyword wins over an earlier one: "ref 9999, code：7310" gives 7310, even
    // with a full-width colon. Longer runs are not cut down to four, so "code 12345, order 98765"
    // gives nothing.
    const std::pair<QString, std::optional<QString>> cases[] = {
        {u"Your CODE: 4821"_s, u"4821"_s},
        {u"otp-1234 valid 2 min, ref 5555"_s, u"1234"_s},
        {u"ref 9999, code：7310"_s, u"7310"_s},
        {u"کد تایید شما ۵۶۷۸ است"_s, u"5678"_s},
        {u"رمز 1111"_s, u"1111"_s},
        {u"Tavrin 2468 is your number"_s, u"2468"_s},
        {u"code 12345, order 98765"_s, std::nullopt},
        {u"4444"_s, u"4444"_s},
        {u""_s, std::nullopt},
    };
    for (const auto &[message, code] : cases)
        EXPECT_EQ(OtpDigits::extract(message), code) << message;
}

TEST(OtpDigits, ShowsSecondsAsMinutesAndSeconds)
{
    EXPECT_EQ(OtpDigits::clock(120), u"02:00"_s);
    EXPECT_EQ(OtpDigits::clock(119), u"01:59"_s);
    EXPECT_EQ(OtpDigits::clock(9), u"00:09"_s);
    EXPECT_EQ(OtpDigits::clock(-3), u"00:00"_s);
}

TEST(OtpBoxes, WritesKeepFourDigitsAndAlwaysReport)
{
    OtpBoxes boxes;
    QSignalSpy changes(&boxes, &OtpBoxes::digitsChanged);
    boxes.setText(u"98765"_s);
    EXPECT_EQ(boxes.digits(), QStringList({"9", "8", "7", "6"}));
    boxes.setText(u"9876"_s);
    // The second write leaves the same four digits, yet it is signalled as well.
    EXPECT_EQ(changes.count(), 2);
    boxes.setText(QString());
    EXPECT_EQ(boxes.text(), u""_s);
    EXPECT_EQ(boxes.firstEmpty(), 0);
}

TEST(OtpBoxes, TypingPastingAndDeletingMoveTheFocus)
{
    struct Case
    {
        QString before;
        int box;
        QString typed;
        QStringList after;
        std::optional<int> focus;
    };
    // Input is spread from the edited box: "567" in box 2 keeps 5 and 6 and loses 7. Four digits
    // are taken as a whole code and start at box 0 instead. An empty text clears the box and steps
    // back, while a letter changes nothing.
    const Case cases[] = {
        {u"12"_s, 2, u"5"_s, {"1", "2", "5", ""}, 3},
        {u""_s, 2, u"56"_s, {"", "", "5", "6"}, 3},
        {u""_s, 2, u"567"_s, {"", "", "5", "6"}, 3},
        {u""_s, 1, u"4321"_s, {"4", "3", "2", "1"}, std::nullopt},
        {u"123"_s, 2, u""_s, {"1", "2", "", ""}, 1},
        {u"12"_s, 2, u"x"_s, {"1", "2", "", ""}, std::nullopt},
        {u"123"_s, 3, u"9"_s, {"1", "2", "3", "9"}, std::nullopt},
    };
    for (const Case &c : cases) {
        OtpBoxes boxes;
        boxes.setText(c.before);
        // Created after setText, so it counts only what edited() asks for.
        QSignalSpy focus(&boxes, &OtpBoxes::focusRequested);
        boxes.edited(c.box, c.typed);
        EXPECT_EQ(boxes.digits(), c.after) << c.typed;
        if (c.focus) {
            ASSERT_EQ(focus.count(), 1) << c.typed;
            EXPECT_EQ(focus.first().first().toInt(), *c.focus);
        } else {
            EXPECT_EQ(focus.count(), 0) << c.typed;
        }
    }
}

TEST(OtpBoxes, BackspaceInAnEmptyBoxEmptiesThePreviousOne)
{
    OtpBoxes boxes;
    boxes.setText(u"12"_s);
    QSignalSpy focus(&boxes, &OtpBoxes::focusRequested);
    boxes.emptyBackspace(2);
    EXPECT_EQ(boxes.text(), u"1"_s);
    ASSERT_EQ(focus.count(), 1);
    EXPECT_EQ(focus.first().first().toInt(), 1);
    boxes.emptyBackspace(0);
    boxes.emptyBackspace(0);
    EXPECT_EQ(boxes.text(), u"1"_s) << "nothing before the first box";
    EXPECT_EQ(focus.count(), 1);
}

TEST(OtpBoxes, OnePhoneInputFillsTheBoxesFromTheActiveOne)
{
    // An invisible character leads the raw text. Raw text without it means that a backspace
    // removed the prefix itself, so the box was already empty.
    const QString prefix = u"\u200B"_s;
    struct Case
    {
        QString before;
        int active;
        QString raw;
        QStringList after;
        int activeAfter;
    };
    const Case cases[] = {
        {u""_s, 0, prefix + u"7"_s, {"7", "", "", ""}, 1},
        {u"12"_s, 2, prefix + u"56"_s, {"1", "2", "5", "6"}, 3},
        {u"12"_s, 2, prefix + u"567"_s, {"1", "2", "5", "6"}, 3},
        {u"12"_s, 1, prefix + u"8"_s, {"1", "8", "", ""}, 2},
        {u""_s, 2, prefix + u"4321"_s, {"4", "3", "2", "1"}, 2},
        // Deleting a digit steps back and keeps the previous one; deleting the prefix of an empty box empties it.
        {u"123"_s, 2, prefix, {"1", "2", "", ""}, 1},
        {u"12"_s, 2, u""_s, {"1", "", "", ""}, 1},
        {u"12"_s, 2, prefix + u"x"_s, {"1", "2", "", ""}, 1},
        {u""_s, 0, u""_s, {"", "", "", ""}, 0},
    };
    for (const Case &c : cases) {
        OtpBoxes boxes;
        boxes.setText(c.before);
        // Set after the text, so typed() starts from the case's own index.
        boxes.setActiveIndex(c.active);
        boxes.typed(c.raw, prefix);
        EXPECT_EQ(boxes.digits(), c.after) << c.raw;
        EXPECT_EQ(boxes.activeIndex(), c.activeAfter) << c.raw;
    }
}
