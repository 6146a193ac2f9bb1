#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The store's review prompt after a result: once, in the edition whose store has one, and only when nothing stands
// in front of the screen. The screen tries again while it waits.
class ReviewPrompt : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    // One attempt at the prompt; true when it should be tried again shortly because something is in front.
    Q_INVOKABLE static bool tryShowOptimizationReview(bool somethingInFront);
    static bool canShowBazaarReview();
};
