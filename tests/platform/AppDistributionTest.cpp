/*
 * Checks how the store edition and the native window state are chosen from what a device reports
 * about itself. The store cases build manifest text with a small helper and pass it to
 * AppDistribution::read with the runtime version, system name and manufacturer. The window cases
 * need only the system name and version. The last test asks Platform::fromName instead, which
 * holds the simulated builds to the same EditionCode values.
 */
#include "platform/AppDistribution.h"
#include "platform/Platform.h"

#include "support/Testing.h"

using namespace Qt::StringLiterals;

namespace {

// Writes one entry per store in the order given, so a case can choose which store comes last. The
// names go in unescaped and must therefore be plain XML text.
QString entries(std::initializer_list<const char *> stores)
{
    QString text = u"<manifest><application>"_s;
    for (const char *store : stores)
        text += u"<meta-data android:name=\"tavrin.distribution\" android:value=\"%1\"/>"_s.arg(
            QLatin1StringView(store));
    return text + u"</application></manifest>"_s;
}

} // namespace

TEST(AppDistribution, TheLastStoreThatHoldsGivesTheEdition)
{
    const struct
    {
        const char *name;
        QString additions, version, os, manufacturer;
        // Holds no value where the input names no edition: a store spelt with another case, an
        // entry of another name and broken XML are all expected to give std::nullopt, not a
        // default.
        std::optional<EditionCode> edition;
    } cases[] = {
        {"Myket", entries({"myket"}), "AND 34,0", "Android 14", "Samsung", EditionCode::Myket},
        {"Bazaar", entries({"bazaar"}), "AND 34,0", "Android 14", "Samsung", EditionCode::Bazaar},
        {"Bazaar and Myket", entries({"myket", "bazaar"}), "AND 34,0", "Android 14", "Xiaomi", EditionCode::Bazaar},
        {"web with another", entries({"bazaar", "web"}), "AND 34,0", "Android 14", "Xiaomi", EditionCode::Web},
        {"the value is spelt exactly", entries({"Bazaar"}), "AND 34,0", "Android 14", "Xiaomi", std::nullopt},
        {"no entry", {}, "AND 34,0", "Android 14", "Xiaomi", std::nullopt},
        {"an entry at any depth",
         u"<manifest><application><activity><meta-data android:name=\"tavrin.distribution\" "
         "android:value=\"myket\"/></activity></application></manifest>"_s,
         "AND 34,0", "Android 14", "Xiaomi", EditionCode::Myket},
        {"another entry's name", u"<manifest><meta-data android:name=\"other\" android:value=\"web\"/></manifest>"_s,
         "AND 34,0", "Android 14", "Xiaomi", std::nullopt},
        {"additions that are no XML", u"<manifest><meta-data"_s, "AND 34,0", "Android 14", "Xiaomi", std::nullopt},
        {"the runtime says iOS", {}, "IOS 17,0", "Mac OS", "Apple", EditionCode::IOS},
        {"the device says iPad", {}, "MAC 17,0", "Mac OS", "Apple iPad", EditionCode::IOS},
        {"Windows", {}, "WIN 17,0", "Windows 11", "", EditionCode::Web},
        {"Windows overrides a store", entries({"myket"}), "WIN 17,0", "Windows 11", "", EditionCode::Web},
    };
    for (const auto &test : cases)
        EXPECT_EQ(AppDistribution::read(test.additions, test.version, test.os, test.manufacturer).edition(),
                  test.edition)
            << test.name;
}

// Either argument alone is enough for Android: "Linux 6.1" counts through its version "AND 34,0",
// and "ANDROID" counts through its name although the version is "LNX 1,0".
TEST(NativeDisplayPolicy, AndroidAndWindowsOpenANormalWindow)
{
    const struct
    {
        const char *os, *version;
        bool android;
        // Windows expects "normal" with android false, so the state cannot be derived from
        // isAndroid alone.
        const char *state;
    } cases[] = {
        {"Android 14", "AND 34,0", true, "normal"},
        {"Linux 6.1", "AND 34,0", true, "normal"},
        {"ANDROID", "LNX 1,0", true, "normal"},
        {"Windows 11", "WIN 17,0", false, "normal"},
        {"iPhone OS 17", "IOS 17,0", false, "fullScreenInteractive"},
        {"Mac OS 14", "MAC 17,0", false, "fullScreenInteractive"},
    };
    for (const auto &test : cases) {
        EXPECT_EQ(NativeDisplayPolicy::isAndroid(test.os, test.version), test.android) << test.os;
        EXPECT_EQ(NativeDisplayPolicy::initialDisplayState(test.os, test.version), test.state) << test.os;
    }
}

TEST(AppDistribution, EachSimulatedStoreBuildHasItsEdition)
{
    const std::pair<const char *, EditionCode> cases[] = {{"android-web", EditionCode::Web},
                                                          {"android-bazaar", EditionCode::Bazaar},
                                                          {"android-myket", EditionCode::Myket},
                                                          {"ios", EditionCode::IOS},
                                                          {"desktop", EditionCode::Web}};
    // The names must be ones that fromName knows, since it returns null for others and there would
    // be no edition to ask for.
    for (const auto &[name, edition] : cases)
        EXPECT_EQ(Platform::fromName(QString::fromLatin1(name), {})->edition(), edition) << name;
}
