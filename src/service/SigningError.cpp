/*
 * Looks the reply's error code up in two fixed lists and turns a hit into a translation key with
 * its text; a code in neither list gives nothing.
 */
#include "service/SigningError.h"

#include "core/Numbers.h"
#include "localization/I18n.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

const QStringList TimeErrors = {u"timestamp_out_of_window"_s, u"timestamp_invalid"_s};
const QStringList SignatureErrors = {u"replay_detected"_s, u"invalid_api_key"_s, u"secret_unavailable"_s,
                                     u"signature_base64_invalid"_s, u"invalid_signature"_s};

} // namespace

std::optional<SigningError> SigningError::in(const QJsonObject &reply)
{
    const QJsonValue error = reply.value(u"error"_s);
    if (error.isUndefined())
        return std::nullopt;
    const QString code = Numbers::jsonToText(error);
    if (TimeErrors.contains(code))
        return SigningError{u"newProject.deviceTimeError"_s, I18n::t(u"newProject.deviceTimeError"_s)};
    // The code is appended to the message for support, as in " (invalid_signature)"; the clock
    // message goes without it.
    if (SignatureErrors.contains(code))
        return SigningError{u"newProject.authError"_s, I18n::t(u"newProject.authError"_s) + u" ("_s + code + u')'};
    return std::nullopt;
}
