/*
 * Sorts a caught exception by its run-time type into either a text key for the user or a short
 * kind and number for the log, with a general answer for types it does not know.
 */
#include "core/Failure.h"

#include <system_error>

using namespace Qt::StringLiterals;

QString Failure::savingKey(const std::exception &error)
{
    const auto *failure = dynamic_cast<const Failure *>(&error);
    return savingKey(failure ? failure->cause() : Cause::Unknown);
}

QString Failure::savingKey(Cause cause)
{
    switch (cause) {
    case Cause::NoSpace:
        return u"common.saveError"_s;
    case Cause::ReadOnly:
        return u"common.saveError.readOnly"_s;
    case Cause::Device:
        return u"common.saveError.device"_s;
    // Leaves the switch for the general key, which exceptions other than Failure reach as well.
    case Cause::Unknown:
        break;
    }
    return u"common.saveError.general"_s;
}

int errorNumber(const std::exception &error)
{
    if (const auto *system = dynamic_cast<const std::system_error *>(&error))
        return system->code().value();
    if (const auto *failure = dynamic_cast<const Failure *>(&error))
        return failure->number();
    return 0;
}

QString faultOf(const std::exception &error)
{
    const auto *failure = dynamic_cast<const Failure *>(&error);
    const QString kind = failure
        ? failure->name()
        : QString::fromLatin1(dynamic_cast<const std::system_error *>(&error) ? "SystemError" : "Error");
    // A Failure named FileError with number 13 gives "FileError #13"; a std::bad_alloc gives
    // "Error #0".
    return QStringLiteral("%1 #%2").arg(kind).arg(errorNumber(error));
}
