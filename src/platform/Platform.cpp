/*
 * Chooses the platform by name and holds the state that all platforms share. The constructor
 * registers the object as the single instance, which instance() and the QML factory then hand out,
 * so one must be created before either is called. The secure store is opened on first use from the
 * host's folder and keyring, and the setters signal only real changes.
 */
#include "platform/Platform.h"

#include "platform/SecureStore.h"

#include "core/Failure.h"
#include "platform/AppDistribution.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/simulated/SimulatedPlatform.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJSEngine>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr double LargestInset = 90;
constexpr double UsualNotchInset = 54;

// Not owned: the constructor sets it and the destructor clears it, so another platform may follow
// once the first is gone.
Platform *s_instance = nullptr;

QElapsedTimer started()
{
    QElapsedTimer timer;
    timer.start();
    return timer;
}

// Set before main() runs.
const QElapsedTimer s_programClock = started();

} // namespace

// Each call builds at most one platform, so the host is moved only once although several branches
// could take it.
std::unique_ptr<Platform> Platform::fromName(const QString &name, Host host)
{
    // A simulated phone is a store's build: its edition follows from what that build's descriptor and runtime say.
    const auto phone = [&](Kind kind, const QString &store) {
        const QString version = SimulatedPlatform::runtimeVersionOf(kind);
        const QString os = SimulatedPlatform::operatingSystemOf(kind);
        // The iPhone has no manifest additions; its edition comes from the version and system
        // texts alone.
        const AppDistribution distribution = kind == Kind::IOS
            ? AppDistribution::read({}, version, os, u"Apple"_s)
            : AppDistribution::read(AppDistribution::manifestAdditionsFor(store), version, os, u"Simulated"_s);
        return std::make_unique<SimulatedPlatform>(kind, distribution, std::move(host));
    };
    if (name.isEmpty() || name == u"desktop")
        return std::make_unique<DesktopPlatform>(std::move(host));
    if (name == u"android-web")
        return phone(Kind::Android, u"web"_s);
    if (name == u"android-bazaar")
        return phone(Kind::Android, u"bazaar"_s);
    if (name == u"android-myket")
        return phone(Kind::Android, u"myket"_s);
    if (name == u"ios")
        return phone(Kind::IOS, {});
    return nullptr;
}

QString Platform::operatingSystem() const
{
    return m_host.systemName;
}

qint64 Platform::sinceStart()
{
    return s_programClock.elapsed();
}

Platform &Platform::instance()
{
    if (!s_instance)
        qFatal("No platform has been created");
    return *s_instance;
}

Platform *Platform::create(QQmlEngine *, QJSEngine *)
{
    // The program owns the platform; without this the QML engine could delete it.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

Platform::Platform(Kind kind, EditionCode edition, Host host, bool myket)
    : m_kind(kind)
    , m_edition(edition)
    , m_myket(myket)
    , m_host(std::move(host))
{
    Q_ASSERT(!s_instance);
    s_instance = this;
}

Platform::~Platform()
{
    s_instance = nullptr;
}

SecureStore &Platform::secureStore()
{
    // If opening throws, the pointer stays null and the next call tries again.
    if (!m_secureStore)
        m_secureStore = std::make_unique<SecureStore>(m_host.storageFolder, m_host.keyring.get());
    return *m_secureStore;
}

void Platform::resetSecureStore()
{
    // A store already open is simply cleared. Otherwise it is opened first, and only a Failure
    // from that moves the old files aside; a second failure reaches the caller.
    if (!m_secureStore) {
        try {
            secureStore();
        } catch (const Failure &) {
            SecureStore::setAside(m_host.storageFolder);
            secureStore();
            return;
        }
    }
    m_secureStore->clear();
}

void Platform::setActive(bool active)
{
    // The new value is stored before the signal, so handlers that read it back see the change.
    if (std::exchange(m_active, active) != active)
        Q_EMIT activeChanged(active);
}

// Worked out anew at each read. An inset of 141 at ratio 3 becomes 47, while 59.3 is rounded up to
// 60. The result stays within 0 to 90.
int Platform::safeAreaTop() const
{
    // Android and desktops keep the window itself clear of any cutout.
    if (!isIOS())
        return 0;

    auto [inset, affectsView] = cutout();
    // No notch is that tall in points, so the system must have answered in pixels.
    if (inset > LargestInset && m_viewportRatio > 1)
        inset /= m_viewportRatio;
    // The system reports a cutout but no height for it, so a usual one is assumed.
    if (inset <= 0 && affectsView)
        inset = UsualNotchInset;
    return int(std::clamp(std::ceil(inset), 0.0, LargestInset));
}

void Platform::setViewportRatio(double ratio)
{
    // The ratio can alter how the inset is read, so safeAreaTop has to be read again.
    if (std::exchange(m_viewportRatio, ratio) != ratio)
        Q_EMIT safeAreaChanged();
}

void Platform::setViewport(const QRectF &viewport)
{
    if (std::exchange(m_viewport, viewport) != viewport)
        Q_EMIT viewportChanged();
}

void Platform::copyText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}
