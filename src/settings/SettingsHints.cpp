/*
 * Supplies the hint slides as maps of translation keys and sizes, and works out the sheet's
 * geometry from top to bottom. The text's height fixes where the picture starts; the picture and
 * the navigation strip below it then give the sheet's height, which the window limits.
 */
#include "SettingsHints.h"

#include <QVariantMap>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QVariantMap slide(const QString &title, const QString &text, const QString &picture, int minTextHeight,
                  int pictureWidth = 0)
{
    return {{u"title"_s, title},
            {u"text"_s, text},
            {u"picture"_s, u"qrc:/pictures/%1.svg"_s.arg(picture)},
            {u"minTextHeight"_s, minTextHeight},
            {u"pictureWidth"_s, pictureWidth}};
}

} // namespace

QVariantList SettingsHints::slides(const QString &item)
{
    if (item == u"settings.unit.info")
        return {slide(u"settings.unit.info"_s, u"settings.hint.unit.text"_s, u"settings-unit"_s, 70, 320)};
    if (item == u"settings.profile.info")
        return {slide(u"settings.hint.profileRemnant.title"_s, u"settings.hint.profileRemnant.text"_s,
                      u"settings-remnant"_s, 82)};
    return {slide(u"settings.hint.blade.title"_s, u"settings.hint.blade.text"_s, u"settings-blade"_s, 105),
            slide(u"settings.hint.margin.title"_s, u"settings.hint.margin.text"_s, u"settings-margin"_s, 78),
            slide(u"settings.hint.waste.title"_s, u"settings.hint.waste.text"_s, u"settings-waste"_s, 72),
            slide(u"settings.hint.invoice.title"_s, u"settings.hint.invoice.text"_s, u"settings-invoice"_s, 55)};
}

QVariantMap SettingsHints::layout(double windowWidth, double windowHeight, int slideCount, double minTextHeight,
                                  double textHeight, double pictureWidth, double pictureAspect)
{
    // One slide needs no controls for moving on, so the strip shrinks to a margin.
    const double navigation = slideCount > 1 ? 80 : 18;
    const double widest = std::min(420.0, windowWidth - 32);
    const double text = std::max(minTextHeight, textHeight + 8);
    const double top = 55 + text + 3;
    const double width = pictureWidth > 0 ? std::min(widest, pictureWidth) : widest;
    // An aspect ratio of 0 reserves no height for the picture.
    const double natural = pictureAspect > 0 ? width / pictureAspect : 0;
    // With text 105 high, four slides, width 368 and aspect 2, the sheet needs 163 + 184 + 80 =
    // 427. A window 400 high allows 384, which leaves the picture 141.
    const double sheet = std::min(windowHeight - 16, top + natural + navigation);
    return {{u"pictureX"_s, (windowWidth - width) / 2},
            {u"pictureY"_s, top},
            {u"pictureWidth"_s, width},
            {u"pictureHeight"_s, std::max(0.0, sheet - top - navigation)},
            {u"textHeight"_s, text},
            {u"sheetHeight"_s, sheet},
            {u"navigationHeight"_s, navigation}};
}
