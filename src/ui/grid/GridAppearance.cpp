/*
 * Colours rows by parity and shares a footer's width between its button and three blocks. The
 * button is placed first, at the left when the layout runs right to left, and the blocks take what
 * remains. They shrink together when that is under 242, the sum of their full widths; a surplus
 * becomes two equal gaps.
 */
#include "ui/grid/GridAppearance.h"

#include <algorithm>

using namespace Qt::StringLiterals;

QColor GridAppearance::rowColor(int index)
{
    // The sign test is for even negatives: -2 % 2 is 0 and would be tinted.
    return index >= 0 && index % 2 == 0 ? tintedRow() : whiteRow();
}

QVariantMap GridSummaryLayout::calculate(double width, double buttonWidth, bool rtl)
{
    const double buttonX = rtl ? 12 : width - 12 - buttonWidth;
    const double start = rtl ? buttonX + buttonWidth + 12 : 8;
    const double end = rtl ? width - 8 : buttonX - 12;
    // At least 1, so the scale stays above zero when the button leaves no room.
    const double area = std::max(1.0, end - start);
    const double scale = std::min(1.0, area / 242);
    const double metricWidth = 100 * scale;
    const double countWidth = 84 * scale;
    const double rowsWidth = 58 * scale;
    // Width 400 with a button of 100, left to right, gives an area from 8 to 276: 268 wide, scale
    // 1, gaps of 13.
    const double gap = std::max(0.0, (area - metricWidth - countWidth - rowsWidth) / 2);

    double rowsX, countX, metricX, firstDivider, secondDivider;
    if (rtl) {
        rowsX = end - rowsWidth;
        countX = rowsX - gap - countWidth;
        metricX = countX - gap - metricWidth;
        firstDivider = countX + countWidth + gap / 2;
        secondDivider = metricX + metricWidth + gap / 2;
    } else {
        rowsX = start;
        countX = rowsX + rowsWidth + gap;
        metricX = countX + countWidth + gap;
        firstDivider = rowsX + rowsWidth + gap / 2;
        secondDivider = countX + countWidth + gap / 2;
    }
    return {{u"buttonX"_s, buttonX},
            {u"scale"_s, scale},
            {u"metricWidth"_s, metricWidth},
            {u"countWidth"_s, countWidth},
            {u"rowsWidth"_s, rowsWidth},
            {u"metricX"_s, metricX},
            {u"countX"_s, countX},
            {u"rowsX"_s, rowsX},
            {u"firstDivider"_s, firstDivider},
            {u"secondDivider"_s, secondDivider},
            // The texts of a block run a little past it into the gaps; where the gaps are too narrow for that, as
            // on a phone, the texts fit their boxes instead.
            {u"squeezed"_s, scale < 1 || gap < 24}};
}
