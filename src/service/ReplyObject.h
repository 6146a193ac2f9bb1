#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <optional>

// The object of a service reply. A body that holds no object at all stands for an empty one; a body that holds a
// broken one is logged and gives nothing, so that the caller shows its processing error.
std::optional<QJsonObject> replyObject(const QByteArray &body);
