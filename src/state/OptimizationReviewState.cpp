/*
 * Keeps a count and a shown flag as one JSON object in the secure store, for the Bazaar edition
 * only. recordSuccess() raises the count until it reaches REQUIRED_COUNT; claimPrompt() then sets
 * the flag, after which neither writes again. Each call reads the store afresh and holds nothing
 * in memory.
 */
#include "state/OptimizationReviewState.h"

#include "state/PubValue.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

using namespace Qt::StringLiterals;

OptimizationReviewState::Stored OptimizationReviewState::read()
{
    const QJsonDocument document
        = QJsonDocument::fromJson(PubValue::getSecureValue(STORAGE_KEY).value_or(QString()).toUtf8());
    if (!document.isObject())
        return {};
    const QJsonObject object = document.object();
    Stored state;
    // A count written as text is read as its number.
    const QJsonValue member = object.value(u"count");
    bool numeric = member.isDouble();
    const double count = member.isString() ? member.toString().trimmed().toDouble(&numeric) : member.toDouble();
    // Capped while still a double, so a huge number cannot overflow the int: 3.9 gives 3 and 12
    // gives 7, while a negative or unreadable count leaves 0.
    if (numeric && std::isfinite(count) && count >= 0)
        state.count = int(std::min<double>(REQUIRED_COUNT, std::floor(count)));
    state.shown = object.value(u"shown").isBool() && object.value(u"shown").toBool();
    return state;
}

void OptimizationReviewState::write(const Stored &state)
{
    const QJsonObject object{{u"count"_s, state.count}, {u"shown"_s, state.shown}};
    PubValue::setSecureValue(STORAGE_KEY, QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

void OptimizationReviewState::recordSuccess()
{
    if (PubValue::platform() != EditionCode::Bazaar)
        return;
    try {
        Stored state = read();
        if (state.shown || state.count >= REQUIRED_COUNT)
            return;
        ++state.count;
        write(state);
    } catch (const std::exception &) {
    }
}

bool OptimizationReviewState::claimPrompt()
{
    if (PubValue::platform() != EditionCode::Bazaar)
        return false;
    try {
        Stored state = read();
        if (state.shown || state.count < REQUIRED_COUNT)
            return false;
        // A write that throws ends in the catch below, so true is returned only after the flag was
        // written.
        state.shown = true;
        write(state);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}
