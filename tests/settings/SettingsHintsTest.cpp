#include "settings/SettingsHints.h"

#include "support/Testing.h"

#include <QFile>
#include <QVariantMap>

TEST(SettingsHints, EachCardHasItsSlidesAndEveryPictureExists)
{
    for (const auto &[item, count] : {std::pair{"settings.unit.info", 1},
                                      {"settings.cutting.info", 4},
                                      {"settings.profile.info", 1},
                                      {"anything else", 4}}) {
        const QVariantList slides = SettingsHints::slides(item);
        ASSERT_EQ(slides.size(), count) << item;
        for (const QVariant &slide : slides) {
            const QString picture = slide.toMap().value("picture").toString();
            EXPECT_TRUE(QFile::exists(picture.mid(3))) << picture.toStdString();
        }
    }
    EXPECT_EQ(SettingsHints::slides("settings.unit.info").first().toMap().value("pictureWidth"), 320);
}

TEST(SettingsHints, ASlideFitsItsTextPictureAndButtonsIntoTheWindow)
{
    // One slide: a navigation strip of 18 and a picture held to 320.
    QVariantMap one = SettingsHints::layout(480, 840, 1, 70, 40, 320, 2);
    EXPECT_EQ(one.value("navigationHeight").toDouble(), 18);
    EXPECT_EQ(one.value("pictureWidth").toDouble(), 320);
    EXPECT_EQ(one.value("pictureY").toDouble(), 55 + 70 + 3);
    EXPECT_EQ(one.value("sheetHeight").toDouble(), 128 + 160 + 18);

    // Several slides on a wide window: the picture stops at 420 and is centred.
    QVariantMap wide = SettingsHints::layout(1280, 800, 4, 55, 20, 0, 2);
    EXPECT_EQ(wide.value("pictureWidth").toDouble(), 420);
    EXPECT_EQ(wide.value("pictureX").toDouble(), 430);
    EXPECT_EQ(wide.value("navigationHeight").toDouble(), 80);

    // A short window: the sheet stops 16 below the top and the picture shrinks above the buttons.
    QVariantMap low = SettingsHints::layout(360, 400, 4, 105, 120, 0, 2);
    EXPECT_EQ(low.value("sheetHeight").toDouble(), 384);
    EXPECT_EQ(low.value("pictureY").toDouble(), 55 + 128 + 3);
    EXPECT_EQ(low.value("pictureHeight").toDouble(), 384 - 186 - 80);
}
