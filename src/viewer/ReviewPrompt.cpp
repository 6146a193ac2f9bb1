#include "viewer/ReviewPrompt.h"

#include "core/Failure.h"
#include "state/OptimizationReviewState.h"
#include "state/OptimizationTourState.h"
#include "state/PubValue.h"

#include <QDebug>

bool ReviewPrompt::canShowBazaarReview()
{
    // A package that names Myket too is Bazaar's by its code, but Myket's store takes no Bazaar review.
    const Platform &platform = Platform::instance();
    return PubValue::platform() == EditionCode::Bazaar && platform.isAndroid() && !platform.isMyket();
}

bool ReviewPrompt::tryShowOptimizationReview(bool somethingInFront)
{
    // An edition without the store's prompt ends the attempt at once instead of waiting for the screen to clear.
    if (!canShowBazaarReview())
        return false;
    if (somethingInFront || PubValue::NATIVE_SHARE_ACTIVE || OptimizationTourState::active)
        return true;
    if (!OptimizationReviewState::claimPrompt())
        return false;
    // The log names the error by its number alone; an error without one is 0.
    try {
        Platform::instance().openReview();
    } catch (const std::exception &error) {
        qInfo().noquote() << "Could not open optimization review:" << errorNumber(error);
    }
    return false;
}
