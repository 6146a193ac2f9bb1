/*
 * Loads one notification card in QML and compares its layout with widths worked out in C++ from
 * the controller's scale. The card is first measured with short texts, then with long ones, and
 * last as a read message.
 */
#include "home/NotificationsController.h"
#include "localization/I18n.h"

#include "support/QmlFixture.h"
#include "support/Testing.h"

#include <QQuickItem>

using namespace Qt::StringLiterals;

namespace {

// One card at a narrow width, at the scale the controller gives it.
const QByteArray Card = R"(
import Tavrin.Home
Item {
    property alias card: card
    NotificationCard {
        id: card
        objectName: "card"
        width: 300
        k: 0.85
        caption: "اولین بهینه سازی موفق"; remaining: "۲ ساعت پیش"; title: "عنوان"; body: "متن پیام"
    }
}
)";

// The width that caption and time share, in the card's unscaled units. For 300 at scale 0.85 it is
// 352.94 - 88 = 264.94, so the time may take up to 105.98.
double captionLine(double width)
{
    return width / NotificationsController::cardScale(width) - 88;
}

} // namespace

TEST(NotificationCardTest, TheCaptionLineGivesTheTimeAtMostTwoFifths)
{
    I18n::setLocale(u"fa"_s);
    QmlFixture fixture;
    fixture.load(Card, {360, 640});
    QQuickItem *card = fixture.item("card");
    QQuickItem *time = fixture.find("notificationTime");
    QQuickItem *caption = fixture.find("notificationCaption");
    ASSERT_TRUE(time && caption);
    const double shortHeight = card->height();
    EXPECT_LT(time->width(), 0.4 * captionLine(300));

    card->setProperty("remaining", QString(u"۲ ساعت پیش "_s.repeated(20)));
    card->setProperty("caption", QString(u"تکمیل اطلاعات کاربر "_s.repeated(8)));
    EXPECT_DOUBLE_EQ(time->width(), 0.4 * captionLine(300));
    // The caption gets what is left after the time and a gap of 8: about 150.96.
    EXPECT_DOUBLE_EQ(caption->width(), captionLine(300) - time->width() - 8);
    // The long caption wraps, and its row and the card grow.
    EXPECT_GT(caption->height(), 2 * time->height());
    EXPECT_GT(card->height(), shortHeight);
    // The height is rounded up to a whole number.
    EXPECT_EQ(card->height(), std::ceil(card->height()));

    card->setProperty("read", true);
    EXPECT_DOUBLE_EQ(card->opacity(), 0.58);
    EXPECT_TRUE(fixture.takeWarnings().isEmpty());
}
