#pragma once

#include <QUrl>

// Links that come from the service or a push message reach the system only in these forms.
namespace ServiceLink {

// Web pages and the app stores' own pages; anything else (file:, content:, javascript:) is refused.
bool isOpenable(const QUrl &url);
// Pictures load over the web only.
bool isPicture(const QUrl &url);
// Opens an openable link with the system; false when refused or not opened.
bool open(const QString &text);

} // namespace ServiceLink
