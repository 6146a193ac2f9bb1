/*
 * Reads a build's store and system from texts, and derives the edition and first display state
 * from them. read() turns the store names found in XML into separate flags, several of which may
 * hold at once, and edition() reduces these to one code. The descriptor helpers supply or imitate
 * the XML that read() takes.
 */
#include "platform/AppDistribution.h"

#include "platform/Platform.h"

#include <QSet>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

const QString AndroidNamespace = u"http://schemas.android.com/apk/res/android"_s;
// Far more than a manifest's few entries; the additions come from our own package, but are read within bounds.
constexpr qsizetype LargestAdditions = 64 * 1024;

// Every store that an entry names.
QSet<QString> distributionsOf(const QString &manifestAdditions)
{
    // The limit counts UTF-16 units, not bytes.
    if (manifestAdditions.trimmed().isEmpty() || manifestAdditions.size() > LargestAdditions)
        return {};
    // One root that binds the prefix, around whatever the additions hold.
    QXmlStreamReader xml(u"<additions xmlns:android=\"%1\">%2</additions>"_s.arg(AndroidNamespace, manifestAdditions));
    QSet<QString> stores;
    while (!xml.atEnd()) {
        // Attributes are matched by namespace, not by prefix, so a plain "name" without one does
        // not count.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"meta-data"
            && xml.attributes().value(AndroidNamespace, u"name"_s) == u"tavrin.distribution")
            stores.insert(xml.attributes().value(AndroidNamespace, u"value"_s).toString());
    }
    // Malformed XML ends the loop too, and stores found before the error are dropped with the
    // rest.
    return xml.hasError() ? QSet<QString>() : stores;
}

} // namespace

AppDistribution AppDistribution::read(const QString &manifestAdditions, const QString &runtimeVersion,
                                      const QString &os, const QString &manufacturer)
{
    const QSet<QString> stores = distributionsOf(manifestAdditions);
    // Lower case lets "iPhone" match below; the version and Windows tests stay case-sensitive.
    const QString device = (os + u' ' + manufacturer).toLower();
    AppDistribution flags;
    flags.isMyket = stores.contains(u"myket"_s);
    flags.isBazaar = stores.contains(u"bazaar"_s);
    flags.isWeb = stores.contains(u"web"_s);
    flags.isiOS = runtimeVersion.startsWith(u"IOS ") || device.contains(u"ios") || device.contains(u"iphone")
        || device.contains(u"ipad");
    flags.isWindows = os.contains(u"Windows");
    return flags;
}

// Later tests overwrite earlier ones: "myket" with "bazaar" gives Bazaar though isMyket stays
// true, and Windows gives Web whatever the store.
std::optional<EditionCode> AppDistribution::edition() const
{
    std::optional<EditionCode> code;
    if (isMyket)
        code = EditionCode::Myket;
    if (isiOS)
        code = EditionCode::IOS;
    if (isBazaar)
        code = EditionCode::Bazaar;
    if (isWeb || isWindows)
        code = EditionCode::Web;
    return code;
}

QString AppDistribution::manifestAdditions(const QString &descriptor)
{
    QXmlStreamReader xml(descriptor);
    while (!xml.atEnd()) {
        // The first match ends the search. Its content must be escaped or CDATA, since
        // readElementText() raises an error at a child element.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"manifestAdditions")
            return xml.readElementText().trimmed();
    }
    return {};
}

// The android prefix is left unbound here; the root that distributionsOf() wraps around the text
// binds it.
QString AppDistribution::manifestAdditionsFor(const QString &store)
{
    return u"<manifest><application><meta-data android:name=\"tavrin.distribution\" android:value=\"%1\"/>"
           "</application></manifest>"_s.arg(store);
}

bool NativeDisplayPolicy::isAndroid(const QString &os, const QString &runtimeVersion)
{
    return os.contains(u"android", Qt::CaseInsensitive) || runtimeVersion.startsWith(u"AND");
}

QString NativeDisplayPolicy::initialDisplayState(const QString &os, const QString &runtimeVersion)
{
    return isAndroid(os, runtimeVersion) || os.contains(u"Windows") ? u"normal"_s : u"fullScreenInteractive"_s;
}
