/*
 * Decides whether an optimization run can start and whether the result on show already answers it.
 * Both prepare overloads end in check, which yields either a PreparedRun with its request text or
 * a RunStop with a message for the user. canReuseResultOnShow then compares that run with the
 * shared PubValue state, and reuseResultOnShow stores the held result again. The second is meant
 * to follow a yes from the first, as it does not repeat the comparisons.
 */
#include "optimization/OptimizeAction.h"

#include "core/Failure.h"
#include "core/Numbers.h"
#include "data/DbTransaction.h"
#include "localization/I18n.h"
#include "optimization/OptimizationJobClient.h"
#include "optimization/PieceFit.h"
#include "state/PubValue.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {

RunStop stop(const QString &key, int holdMs)
{
    return {key, I18n::t(key), holdMs};
}

// Rows are compared as compact text, so their order counts. A context without sourceRows gives
// "[]".
QByteArray sourceRowsText(const QJsonObject &context)
{
    return QJsonDocument(context.value(u"sourceRows"_s).toArray()).toJson(QJsonDocument::Compact);
}

std::variant<PreparedRun, RunStop> check(BuiltPayload built, bool bars, const PayloadOptions &options)
{
    OptimizationPayload &payload = built.payload;
    if (payload.pieces.isEmpty())
        return stop(u"newProject.validation.invalidPieces"_s, 3000);
    const QList<FitIssue> issues
        = PieceFit::validatePiecesAgainstSheets(FitInput::of(payload), bars, options.showRotationColumn);
    if (!issues.isEmpty()) {
        // Of several issues only the last is reported. Its type picks the key, while the full
        // message is built by PieceFit.
        const FitIssue &issue = issues.last();
        const QString key = issue.type == FitIssue::Type::TooBig ? u"newProject.validation.pieceTooLargePrefix"_s
            : bars                                               ? u"newProject.validation.branchMissingPrefix"_s
                                                                 : u"newProject.validation.sheetMissingPrefix"_s;
        return RunStop{key, PieceFit::message(issue, bars, I18n::isRTL()), 4000};
    }
    // The zeroed trims come after the fit check and before the text, and they also reach the
    // caller, since payload refers into built.
    if (bars) {
        for (PayloadSheet &sheet : payload.sheets)
            sheet.trimTop = sheet.trimBottom = 0;
    }
    // The text must be made before built is moved away, because payload is a part of it.
    QString text = payload.toJson();
    return PreparedRun{std::move(built), std::move(text)};
}

} // namespace

std::variant<PreparedRun, RunStop> OptimizeAction::prepare(DbTransaction &db, qint64 projectId,
                                                           const PayloadOptions &options)
{
    try {
        // The inner overload catches its own Failure, so the catch here serves the database read.
        return prepare(ProjectOptimizationPayload::read(db, projectId, options.inventoryMode), options);
    } catch (const Failure &failure) {
        qDebug("[OptimizeAction] request not built: %s", qPrintable(failure.message()));
        return stop(u"newProject.optimizeError"_s, 3000);
    }
}

std::variant<PreparedRun, RunStop> OptimizeAction::prepare(const PayloadSources &sources, const PayloadOptions &options)
{
    try {
        return check(ProjectOptimizationPayload::build(sources, options),
                     sources.order.typeOptimal == int(ProjectKind::Bars), options);
    } catch (const Failure &failure) {
        qDebug("[OptimizeAction] request not built: %s", qPrintable(failure.message()));
        return stop(u"newProject.optimizeError"_s, 3000);
    }
}

// Checks run from cheap to costly, with the database asked last. Any difference means no.
bool OptimizeAction::canReuseResultOnShow(DbTransaction &db, const PreparedRun &run)
{
    // Two projects of the same pieces send the same request: the result on show is only its own project's.
    if (!PubValue::JSON || PubValue::RESULT_PROJECT_ID != PubValue::PROJECT_ID || PubValue::Payload != run.payloadText)
        return false;
    const std::optional<QJsonObject> &held = PubValue::INVENTORY_CONTEXT;
    const std::optional<QJsonObject> &fresh = run.built.inventoryContext;
    if (held.has_value() != fresh.has_value())
        return false;
    // Neither run draws on inventory, so the equal request text is enough.
    if (!held)
        return true;
    if (Numbers::fromJson(held->value(u"orderId"_s)) != double(PubValue::PROJECT_ID))
        return false;
    // The request text does not carry the source rows, so they need a comparison of their own.
    if (sourceRowsText(*held) != sourceRowsText(*fresh))
        return false;
    // A result whose operation is already registered is not reused. If the record cannot be read,
    // the answer is also no.
    try {
        return !db.isInventoryOperationRegistered(Numbers::jsonToText(held->value(u"operationId"_s)));
    } catch (const Failure &failure) {
        qDebug("[OptimizeAction] booking record unreadable: %s", qPrintable(failure.message()));
        return false;
    }
}

void OptimizeAction::reuseResultOnShow(const PreparedRun &run)
{
    if (!PubValue::JSON)
        return;
    // The context stored is the held one, not the fresh one in run, so the result keeps the
    // operationId that was checked.
    PubValue::Payload = run.payloadText;
    OptimizationJobClient::persistOptimizationResult(OptimizationResult(*PubValue::JSON), run.payloadText,
                                                     PubValue::INVENTORY_CONTEXT, 0);
}
