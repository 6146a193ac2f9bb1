/*
 * Chooses a keyboard type name and Qt input hints by platform: typeForRuntime judges by the
 * strings it is given, the others by Platform or not at all.
 */
#include "ui/inputs/GridNumericKeyboard.h"

#include "platform/Platform.h"

using namespace Qt::StringLiterals;

QString GridNumericKeyboard::typeForRuntime(const QString &os, const QString &version, const QString &manufacturer)
{
    // The space keeps the end of one name and the start of the other from forming a match
    // together.
    const QString device = (os + u' ' + manufacturer).toLower();
    const bool apple = version.startsWith(u"IOS "_s) || device.contains(u"ios"_s) || device.contains(u"iphone"_s)
        || device.contains(u"ipad"_s);
    return apple ? u"decimalpad"_s : u"number"_s;
}

QString GridNumericKeyboard::type()
{
    return Platform::instance().isIOS() ? u"decimalpad"_s : u"number"_s;
}

int GridNumericKeyboard::inputHints()
{
    const Qt::InputMethodHints hints = type() == u"decimalpad" ? Qt::ImhFormattedNumbersOnly : Qt::ImhDigitsOnly;
    return int(hints | Qt::ImhNoPredictiveText);
}

int GridNumericKeyboard::decimalHints()
{
    return int(Qt::ImhFormattedNumbersOnly | Qt::ImhNoPredictiveText);
}

int GridNumericKeyboard::numberHints(bool decimal)
{
    // Here decimal makes no difference: both kinds of number get the same hints.
    if (Platform::instance().isIOS())
        return int(Qt::ImhPreferNumbers | Qt::ImhNoPredictiveText);
    return decimal ? decimalHints() : int(Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText);
}
