#pragma once

#include <QString>

class QObject;
class QQuickWindow;

// What the tour needs of the shell: which screen is on show, whether anything stands in front of it, the drawer's
// gesture and the navigation. The shell offers it and hands it in; the tour knows no screen module.
//
// The screens offer their hooks by name, and the tour calls them on the screen object that this gives:
// - home: `optimizationTourReady`, `optimizationTourOrder`, `prepareOptimizationTour()`,
//   `openOptimizationTourOrder()`, `optimizationTourAddProject`, `optimizationTourAddProjectReady`;
// - editor: `optimizationTourTarget(step)`, `prepareOptimizationTour(step)`;
// - viewer: `beginOptimizationTourResultPreview(onComplete)`, `cancelOptimizationTourResultPreview()`,
//   `optimizationTourStatisticsTarget`, `optimizationTourInvoiceTarget`, `prepareOptimizationTourStatistics()`,
//   `prepareOptimizationTourInvoice()`, `showOptimizationTourStatistics()`, `showOptimizationTourInvoice()`,
//   `keepOptimizationTourStatisticsVisible()`, `keepOptimizationTourInvoiceVisible()`.
class TourShell
{
public:
    enum class Screen { Other, Home, Editor, Viewer };

    virtual ~TourShell() = default;

    // The screen on show; during a transition, the one that comes in.
    virtual Screen screen() const = 0;
    virtual QObject *screenObject() const = 0;
    virtual bool transitionRunning() const = 0;
    virtual bool drawerOpen() const = 0;
    virtual bool drawerGesture() const = 0;
    virtual void setDrawerGesture(bool enabled) = 0;
    virtual QQuickWindow *window() const = 0;
    virtual void goHome() = 0;
    // As if the screen on show had sent it.
    virtual void dispatch(const QString &event) = 0;
};
