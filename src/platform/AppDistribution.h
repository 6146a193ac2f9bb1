#pragma once

#include <QString>
#include <optional>

enum class EditionCode;

// Which store a build was made for, from its descriptor's Android manifest additions and the runtime's texts.
struct AppDistribution
{
    bool isMyket = false;
    bool isBazaar = false;
    bool isiOS = false;
    bool isWeb = false;
    bool isWindows = false;

    // The manifest additions as text (empty when the descriptor has none); a "meta-data" element at any depth named
    // "tavrin.distribution" gives the store by its value, spelt exactly.
    static AppDistribution read(const QString &manifestAdditions, const QString &runtimeVersion, const QString &os,
                                const QString &manufacturer);
    // The flags in the order Myket, iOS, Bazaar, Web or Windows: the last that holds wins. None when none holds.
    std::optional<EditionCode> edition() const;

    // The Android manifest additions of an application descriptor; empty when it has none.
    static QString manifestAdditions(const QString &descriptor);
    // The descriptor's Android entry naming the store, as a store build carries it.
    static QString manifestAdditionsFor(const QString &store);
};

// The Android test and the window's first display state.
namespace NativeDisplayPolicy {

bool isAndroid(const QString &os, const QString &runtimeVersion);
// "normal" on Android and Windows, "fullScreenInteractive" elsewhere.
QString initialDisplayState(const QString &os, const QString &runtimeVersion);

} // namespace NativeDisplayPolicy
