#pragma once

#include <QString>

// Counts accepted optimization runs of the Bazaar edition and hands out, once, the right to ask for a store review.
class OptimizationReviewState
{
public:
    static inline const QString STORAGE_KEY = QStringLiteral("optimization.review.v1");
    static constexpr int REQUIRED_COUNT = 7;

    struct Stored
    {
        int count = 0;
        bool shown = false;
    };

    // A run's result is never spoilt by the counter: store failures are swallowed.
    static void recordSuccess();
    // True once only; the claim is written before the store opens, so a failed opening is not offered again.
    static bool claimPrompt();

    static Stored read();

private:
    static void write(const Stored &state);
};
