#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <optional>

// Signed JSON web tokens (HS256).
namespace Token {

QByteArray issue(const QByteArray &key, const QJsonObject &claims);

// The claims of a token whose header and signature are sound; expiry is the caller's to test.
std::optional<QJsonObject> read(const QByteArray &key, const QByteArray &token);

} // namespace Token
