/*
 * Shows an existing folder in the system's file browser: through a file URL by default, a
 * shareddocuments URL on iOS or a document URI on Android. open() checks the folder and makes its
 * path absolute first, because both path converters compare leading directories.
 */
#include "files/SavedPdfFolder.h"

#include "platform/Platform.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// Slashes and colons are encoded too, so the result always fits in one URL path segment.
QString component(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "-_.!~*'()"));
}

} // namespace

bool SavedPdfFolder::open(const QString &folder, bool iOS, bool android)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return false;
    Platform &platform = Platform::instance();
    if (!iOS && !android)
        return platform.openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
    // On a phone the share extension is also the one that launches addresses and view requests.
    if (!platform.hasShareSheet())
        return false;
    if (iOS)
        return platform.openUrl(QUrl(iosFolderURL(info.absoluteFilePath())));
    return viewOnAndroid(info.absoluteFilePath());
}

bool SavedPdfFolder::viewOnAndroid(const QString &path)
{
    const QString document = androidDocumentURI(path);
    if (document.isEmpty())
        return false;
    // The document id must stay one segment: primary:Docs/My PDFs becomes
    // primary%3ADocs%2FMy%20PDFs.
    const QUrl uri(u"content://com.android.externalstorage.documents/document/"_s + component(document),
                   QUrl::StrictMode);
    return Platform::instance().viewDocument(uri, u"vnd.android.document/directory"_s);
}

QString SavedPdfFolder::iosFolderURL(const QString &path)
{
    const QString full = path.startsWith(u"/var/mobile/"_s) ? u"/private"_s + path : path;
    QStringList segments = full.split(u'/');
    // Encoding piece by piece keeps the slashes as separators; the empty first piece preserves the
    // leading one.
    for (QString &segment : segments)
        segment = component(segment);
    return u"shareddocuments://"_s + segments.join(u'/');
}

QString SavedPdfFolder::androidDocumentURI(const QString &path)
{
    // The user number is dropped, so /storage/emulated/0/Docs gives primary:Docs. A bare storage
    // root matches no pattern.
    static const QRegularExpression emulated(u"^/storage/emulated/\\d+/(.+)$"_s);
    static const QRegularExpression primary(u"^/(?:sdcard|mnt/sdcard|storage/self/primary)/(.+)$"_s);
    static const QRegularExpression volume(u"^/storage/([0-9A-Fa-f]{4}-[0-9A-Fa-f]{4})/(.+)$"_s);
    QRegularExpressionMatch match = emulated.match(path);
    if (match.hasMatch())
        return u"primary:"_s + match.captured(1);
    match = primary.match(path);
    if (match.hasMatch())
        return u"primary:"_s + match.captured(1);
    match = volume.match(path);
    // For example, /storage/1A2B-3C4D/Docs gives 1A2B-3C4D:Docs.
    if (match.hasMatch())
        return match.captured(1) + u':' + match.captured(2);
    // An empty result makes viewOnAndroid() return false without launching anything.
    return {};
}
