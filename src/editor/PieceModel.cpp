#include "editor/PieceModel.h"

#include "core/Failure.h"
#include "core/Guarded.h"
#include "core/Numbers.h"
#include "data/DbTransaction.h"
#include "editor/PieceText.h"
#include "localization/I18n.h"
#include "optimization/PieceFit.h"
#include "optimization/ProjectOptimizationPayload.h"
#include "state/PubValue.h"

using namespace Qt::StringLiterals;

namespace {

const QString RotationKey = u"newProjectShowRotationColumn"_s;
const QString RowEnabledKey = u"newProjectShowRowEnabledAction"_s;
const QString EdgeBandKey = u"newProjectShowEdgeBandColumn"_s;
const QString IncludeEdgeBandKey = u"newProjectIncludeEdgeBandSizeInCut"_s;
const QString MethodKey = u"OptimizeMethod"_s;

bool storedOn(const QString &key, bool absent)
{
    const std::optional<QString> value = PubValue::getSecureValue(key);
    return value ? *value == u"true" : absent;
}

QVariantMap stored(const OrderDetailRow &row)
{
    return {{u"id"_s, row.id},
            {u"width"_s, row.width},
            {u"height"_s, row.height},
            {u"count"_s, row.count},
            {u"label"_s, row.label},
            {u"isEnable"_s, row.isEnable},
            {u"productId"_s, row.productId},
            {u"typeRotate"_s, row.typeRotate},
            {u"isSheet"_s, row.isSheet},
            {u"edgeTop"_s, row.edgeTop},
            {u"edgeBottom"_s, row.edgeBottom},
            {u"edgeLeft"_s, row.edgeLeft},
            {u"edgeRight"_s, row.edgeRight},
            {u"edgeSize"_s, row.edgeSize}};
}

qint64 idOf(const GridRowItem *row)
{
    return row->value(u"id"_s).toLongLong();
}

} // namespace

PieceModel::PieceModel(QObject *parent)
    : QObject(parent)
    , m_rows(new PieceRows(this))
    , m_summary(new ProjectSummary(this))
{
}

bool PieceModel::manualPriority() const
{
    QList<SettingsRow> settings;
    guardedRead("Editor", [&] { settings = DbTransaction::getInstance().loadFanniSettings(); });
    return !settings.isEmpty() && settings.first().sheetPriority == u"Manual";
}

void PieceModel::open()
{
    m_projectId = PubValue::PROJECT_ID;
    m_projectName = PubValue::PROJECT_NAME;
    // An unreadable database opens no project: nothing is shown to be typed into, and nothing is stored.
    QList<OrderRow> order;
    QList<SettingsRow> settings;
    guardedRead("Editor", [&] {
        DbTransaction &db = DbTransaction::getInstance();
        order = db.getOrder(m_projectId).rows();
        settings = db.loadFanniSettings();
    });
    m_hasProject = !order.isEmpty();
    m_bars = m_hasProject && order.first().typeOptimal == int(ProjectKind::Bars);
    m_showLabel = m_hasProject && order.first().showLabel == u"Components";

    m_showRotation = storedOn(RotationKey, true);
    m_showRowEnabled = storedOn(RowEnabledKey, false);
    m_showEdgeBand = storedOn(EdgeBandKey, false);
    m_includeEdgeBand = m_showEdgeBand && storedOn(IncludeEdgeBandKey, false);
    // The first marks come before the method cards, and take only the text "1" for the inventory; the cards then
    // read the stored choice as the request does, and the marks follow them.
    m_method = PubValue::getSecureValue(MethodKey) == u"1"_s ? 1 : 0;

    const QString unit = settings.isEmpty() ? QString() : settings.first().unit.toUpper();
    m_unit = unit == u"CM" ? unit : u"MM"_s;

    reload();
    if (const int chosen = PayloadOptions::storedMethod(); chosen != m_method) {
        m_method = chosen;
        refreshMarks();
    }
    saveProject();
    Q_EMIT opened();
    Q_EMIT preferencesChanged();
    Q_EMIT includeEdgeBandChanged();
    Q_EMIT methodChanged();
}

void PieceModel::reload()
{
    // What is being typed is written first, as the focus leaving would write it. Text that the database refused
    // stays in its row, which is made anew from what is stored and this text, and stays pending until it is stored
    // or the user leaves. When what is stored cannot be read, the rows on show stay as they are.
    commitPending();
    QList<OrderDetailRow> details;
    QList<SettingsRow> settings;
    if (!guardedRead("Editor", [&] {
            DbTransaction &db = DbTransaction::getInstance();
            details = db.getOrderDetails(m_projectId).rows();
            settings = db.loadFanniSettings();
        }))
        return;
    QHash<qint64, QVariantMap> typed;
    for (int position = 0; position < m_rows->rowCount() && position < m_pieces.size(); ++position) {
        const qint64 id = m_pieces[position].id;
        if (!m_dirty.contains(id))
            continue;
        const GridRowItem *row = m_rows->rowAt(position);
        QVariantMap &texts = typed[id];
        for (const QString &field : m_dirty.value(id))
            texts.insert(field, row->texts()->value(field).toString());
    }
    const decltype(m_dirty) dirty = std::exchange(m_dirty, {});
    QList<QVariantMap> rows;
    m_pieces.clear();
    for (const OrderDetailRow &row : std::as_const(details)) {
        if (row.isSheet != 0)
            continue;
        QVariantMap fields = stored(row);
        fields.insert(typed.value(row.id));
        rows.append(fields);
        Piece piece = pieceOf(row);
        if (typed.contains(row.id)) {
            m_dirty.insert(row.id, dirty.value(row.id));
            const QVariantMap &texts = typed[row.id];
            for (const auto &[field, number] :
                 {std::pair{u"width"_s, &piece.width}, {u"height"_s, &piece.height}, {u"count"_s, &piece.count}})
                if (texts.contains(field))
                    *number = PieceText::liveNumber(texts.value(field).toString());
        }
        m_pieces.append(piece);
    }
    m_rows->setRows(rows, [this](GridRowItem *item, int position) {
        // A bar has its length alone, and its questions name no second size.
        item->insert(u"oneSize"_s, m_bars);
        if (position < m_pieces.size() && m_pieces[position].mark >= 0)
            item->insert(u"hasDimensionError"_s, m_pieces[position].mark == 1);
    });
    m_millimetres = !settings.isEmpty() && settings.first().unit == u"MM";
    refreshMarks(true);
    updateSummary();
}

QVariantList PieceModel::columns(double stageWidth, bool rightToLeft) const
{
    struct Column
    {
        const char *id;
        QString title;
        int width;
    };
    QList<Column> list;
    list.append({"material", I18n::t(m_bars ? u"newProject.column.branch"_s : u"newProject.column.sheet"_s), 0});
    list.append({"width", I18n::t(u"newProject.column.width"_s), 56});
    if (!m_bars)
        list.append({"height", I18n::t(u"newProject.column.height"_s), 56});
    list.append({"count", I18n::t(u"newProject.column.count"_s), 48});
    if (m_showLabel)
        list.append({"label", I18n::t(u"newProject.column.label"_s), 88});
    if (!m_bars && m_showRotation)
        list.append({"rotation", I18n::t(u"newProject.column.rotation"_s), 72});
    if (!m_bars && m_showEdgeBand)
        list.append({"edgeBand", I18n::t(u"newProject.column.edgeBand"_s), 104});
    list.append({"action", I18n::t(u"newProject.column.action"_s), m_showRowEnabled ? 112 : 62});
    int others = 0;
    for (const Column &column : list)
        others += column.width;
    list.first().width = std::max(128, int(stageWidth) - others);
    if (rightToLeft)
        std::reverse(list.begin(), list.end());
    QVariantList result;
    for (const Column &column : list)
        result.append(QVariantMap{
            {u"id"_s, QString::fromLatin1(column.id)}, {u"title"_s, column.title}, {u"width"_s, column.width}});
    return result;
}

double PieceModel::current(const GridRowItem *row, const QString &field) const
{
    // The input's text, as it reads now: a cleared input counts as 0 before it is committed, as after.
    const QVariant text = row->texts()->value(field);
    if (text.isValid())
        return PieceText::liveNumber(text.toString());
    return Numbers::finiteOr(Numbers::fromText(row->value(field).toString()), 0);
}

PieceModel::Piece PieceModel::pieceOf(const OrderDetailRow &row)
{
    Piece piece;
    piece.id = row.id;
    piece.productId = row.productId;
    piece.width = row.width;
    piece.height = row.height;
    piece.count = row.count;
    piece.enabled = row.isEnable != 0;
    piece.rotate = row.typeRotate > 0;
    return piece;
}

PieceModel::Piece PieceModel::pieceOf(const GridRowItem *row) const
{
    Piece piece;
    piece.id = idOf(row);
    piece.productId = row->value(u"productId"_s).toLongLong();
    piece.width = current(row, u"width"_s);
    piece.height = current(row, u"height"_s);
    piece.count = current(row, u"count"_s);
    piece.enabled = row->isEnabled();
    piece.rotate = row->value(u"typeRotate"_s).toInt() > 0;
    return piece;
}

bool PieceModel::sync(const GridRowItem *row)
{
    const int at = m_rows->indexOf(row);
    if (at < 0 || at >= m_pieces.size())
        return false;
    Piece piece = pieceOf(row);
    piece.mark = m_pieces[at].mark;
    if (piece == m_pieces[at])
        return false;
    m_pieces[at] = piece;
    return true;
}

bool PieceModel::checked(const Piece &piece) const
{
    return piece.enabled && piece.width > 0 && (m_bars || piece.height > 0);
}

void PieceModel::edit(GridRowItem *row, const QString &field)
{
    if (!row)
        return;
    m_dirty[idOf(row)].insert(field);
    const int at = m_rows->indexOf(row);
    if (at >= 0 && at < m_pieces.size()) {
        Piece &piece = m_pieces[at];
        if (field == u"width")
            piece.width = current(row, field);
        else if (field == u"height")
            piece.height = current(row, field);
        else if (field == u"count")
            piece.count = current(row, field);
    }
    if (field != u"label")
        refreshMark(at);
    updateSummary();
}

void PieceModel::cleanDirty(GridRowItem *row)
{
    for (const QString &field : m_dirty.value(idOf(row))) {
        QString text = row->texts()->value(field).toString();
        if (field != u"label")
            text = PieceText::cleanDecimal(text);
        row->texts()->insert(field, text);
        row->insert(field, text);
    }
}

bool PieceModel::tryWrite(const std::function<void()> &write)
{
    return guarded("Editor", write, [this](const QString &key) {
        // A full disk is told in the editor's own words.
        Q_EMIT writeFailed(
            I18n::t(key == Failure::savingKey(Failure::Cause::NoSpace) ? u"newProject.saveError"_s : key));
    });
}

void PieceModel::storeRow(const GridRowItem *row)
{
    const QQmlPropertyMap *texts = row->texts();
    DbTransaction::getInstance().updateOrderDetails(
        idOf(row), texts->value(u"width"_s).toString(), texts->value(u"height"_s).toString(),
        texts->value(u"count"_s).toString(), row->isEnabled() ? 1 : 0, row->value(u"productId"_s).toLongLong(),
        row->value(u"typeRotate"_s).toInt() > 0 ? 3 : 0, texts->value(u"label"_s).toString());
}

bool PieceModel::writeRow(GridRowItem *row)
{
    return tryWrite([&] { storeRow(row); });
}

void PieceModel::commit(GridRowItem *row, const QString &field)
{
    Q_UNUSED(field)
    if (!row || !m_dirty.contains(idOf(row)) || m_exportOpen)
        return;
    cleanDirty(row);
    // A refused row stays pending, so the next commit tries it again.
    if (writeRow(row))
        m_dirty.remove(idOf(row));
    // The keystrokes marked and counted the live text already; only a value that cleaning changed is new.
    if (sync(row)) {
        refreshMark(m_rows->indexOf(row));
        updateSummary();
    }
}

void PieceModel::commitPending()
{
    if (m_dirty.isEmpty())
        return;
    // A refused row stays pending, so the next commit tries it again.
    decltype(m_dirty) refused;
    QList<int> changed;
    for (int position = 0; position < m_rows->rowCount() && position < m_pieces.size(); ++position) {
        if (!m_dirty.contains(m_pieces[position].id))
            continue;
        // A row carried over a reload is pending whether or not a view has made it again.
        GridRowItem *row = m_rows->rowAt(position);
        cleanDirty(row);
        if (!writeRow(row))
            refused.insert(idOf(row), m_dirty.value(idOf(row)));
        if (sync(row))
            changed.append(position);
    }
    m_dirty = refused;
    // Cleaning may change a value ("1.25" keeps one decimal): the marks of those rows and the figures follow what is
    // stored. A piece's mark depends on its own sizes alone, so no other row is checked again.
    for (const int position : std::as_const(changed))
        refreshMark(position);
    updateSummary();
}

QVariantList PieceModel::placeAfter(GridRowItem *row, const QString &field) const
{
    const int position = m_rows->indexOf(row);
    if (position < 0)
        return {};
    auto at = [](int where, const QString &name) { return QVariantList{where, name}; };
    if (field == u"width")
        return at(position, m_bars ? u"count"_s : u"height"_s);
    if (field == u"height")
        return at(position, u"count"_s);
    if (field == u"count" && m_showLabel)
        return at(position, u"label"_s);
    // A switched-off row cannot take the focus, which would stay behind and catch the next digits.
    for (int below = position + 1; below < m_rows->rowCount(); ++below)
        if (below >= m_pieces.size() || m_pieces[below].enabled)
            return at(below, u"width"_s);
    return {};
}

QVariantList PieceModel::nextFocus(GridRowItem *row, const QString &field)
{
    if (m_rows->indexOf(row) < 0)
        return {};
    const QVariantList next = placeAfter(row, field);
    return next.isEmpty() ? QVariantList{addRow(), u"width"_s} : next;
}

QVariantList PieceModel::enter(GridRowItem *row, const QString &field)
{
    if (!row || m_rows->indexOf(row) < 0)
        return {};
    // Past the last row the field is stored with the new row, in one transaction: one wait for the disk, not two.
    if (!m_exportOpen && placeAfter(row, field).isEmpty())
        return {addRow(), u"width"_s};
    commit(row, field);
    return nextFocus(row, field);
}

qint64 PieceModel::defaultProductId(qint64 before) const
{
    QList<qint64> ofType;
    for (const ProductRow &product : DbTransaction::getInstance().loadProducts().rows())
        if (product.type == productType())
            ofType.append(product.id);
    if (ofType.isEmpty())
        return DbTransaction::getInstance().getLastProductId(m_projectId);
    return ofType.contains(before) ? before : ofType.first();
}

int PieceModel::addRow()
{
    // What is typed and the new row are stored in one transaction, so Enter that ends a piece waits for the disk
    // once. When it is refused, nothing is added and the typed text stays pending, as after a refused commit.
    QList<GridRowItem *> pending;
    QList<int> pendingAt;
    for (int position = 0; position < m_rows->rowCount() && position < m_pieces.size(); ++position) {
        if (m_dirty.contains(m_pieces[position].id)) {
            pending.append(m_rows->rowAt(position));
            pendingAt.append(position);
        }
    }
    for (GridRowItem *row : std::as_const(pending))
        cleanDirty(row);
    if (!tryWrite([&] {
            DbTransaction &db = DbTransaction::getInstance();
            db.transaction([&] {
                for (const GridRowItem *row : std::as_const(pending))
                    storeRow(row);
                OrderDetailRow row;
                row.orderId = m_projectId;
                row.productId = defaultProductId(m_pieces.isEmpty() ? 0 : m_pieces.last().productId);
                row.typeRotate = 0;
                try {
                    if (ProductRow::rotates(db.getTypeRotateId(row.productId)))
                        row.typeRotate = int(PieceRotation::Rotatable);
                } catch (const Failure &) {
                    // The fallback material may be gone: the piece is still added, fixed.
                }
                db.addOrderDetails(row);
            });
        })) {
        // Cleaning may have changed a value ("1.25" keeps one decimal): the marks and the figures follow it.
        if (!pending.isEmpty()) {
            for (qsizetype i = 0; i < pending.size(); ++i)
                if (sync(pending[i]))
                    refreshMark(pendingAt[i]);
            updateSummary();
        }
        return -1;
    }
    QList<int> changed;
    for (qsizetype i = 0; i < pending.size(); ++i) {
        m_dirty.remove(idOf(pending[i]));
        if (sync(pending[i]))
            changed.append(pendingAt[i]);
    }
    // Only the new row is read and joins the grid: a full reload would read the whole project and make every row in
    // view again, at each Enter that ends a piece. A row that is not the newest of the grid means the rows changed
    // behind it, and they are read again.
    QList<OrderDetailRow> added;
    const bool read
        = guardedRead("Editor", [&] { added = DbTransaction::getInstance().getLastOrderDetail(m_projectId).rows(); });
    if (!read || added.isEmpty() || added.first().isSheet != 0
        || (!m_pieces.isEmpty() && added.first().id <= m_pieces.last().id)) {
        reload();
        return m_rows->rowCount() - 1;
    }
    Piece piece = pieceOf(added.first());
    // A piece without a size is never checked against the sheets, so a blank row is unmarked; only the rows whose
    // stored value cleaning changed are checked again.
    const bool sized = checked(piece);
    if (!sized)
        piece.mark = 0;
    m_pieces.append(piece);
    m_rows->append(stored(added.first()));
    if (sized)
        changed.append(int(m_pieces.size()) - 1);
    for (const int position : std::as_const(changed))
        refreshMark(position);
    updateSummary();
    return m_rows->rowCount() - 1;
}

void PieceModel::removeRow(GridRowItem *row)
{
    if (!row)
        return;
    const qint64 id = idOf(row);
    commitPending();
    if (!tryWrite([&] { DbTransaction::getInstance().deleteOrderDetails(id); }))
        return;
    // Only that row leaves the grid: the project is not read again for one row, and the others stay as they are.
    const int at = m_rows->indexOf(row);
    if (at < 0 || at >= m_pieces.size() || m_pieces[at].id != id) {
        reload();
        return;
    }
    // Each piece is marked by its own size: the others keep their marks.
    m_dirty.remove(id);
    m_pieces.removeAt(at);
    m_rows->remove(at);
    updateSummary();
}

QString PieceModel::toggleEnabled(GridRowItem *row)
{
    if (!row)
        return {};
    commitPending();
    if (!writeRow(row)) {
        // The rows are read again, so a refused switch shows the stored state.
        reload();
        return {};
    }
    // The row stored is the row shown: only its mark and the figures follow.
    sync(row);
    refreshMark(m_rows->indexOf(row));
    updateSummary();
    m_rows->refresh(m_rows->indexOf(row));
    return row->isEnabled() ? u"newProject.pieceEnabled"_s : u"newProject.pieceDisabled"_s;
}

void PieceModel::rotationChanged(GridRowItem *row)
{
    if (!row)
        return;
    if (!tryWrite([&] {
            DbTransaction::getInstance().updateOrderDetailTypeRotate(idOf(row), row->value(u"typeRotate"_s).toInt());
        })) {
        reload();
        return;
    }
    sync(row);
    refreshMark(m_rows->indexOf(row));
}

void PieceModel::chooseProduct(GridRowItem *row, qint64 productId)
{
    if (!row || row->value(u"productId"_s).toLongLong() == productId)
        return;
    if (!tryWrite([&] { DbTransaction::getInstance().updateIdProduct(productId, idOf(row)); }))
        return;
    row->insert(u"productId"_s, productId);
    sync(row);
    refreshMark(m_rows->indexOf(row));
    m_rows->refresh(m_rows->indexOf(row));
}

void PieceModel::setEdgeBands(GridRowItem *row, bool top, bool bottom, bool left, bool right, int size)
{
    if (!row)
        return;
    const int thickness = size == 4 ? 4 : 2;
    if (!tryWrite([&] {
            DbTransaction::getInstance().updateOrderDetailEdgeBand(idOf(row), top, bottom, left, right, thickness);
        }))
        return;
    row->insert(u"edgeTop"_s, top ? 1 : 0);
    row->insert(u"edgeBottom"_s, bottom ? 1 : 0);
    row->insert(u"edgeLeft"_s, left ? 1 : 0);
    row->insert(u"edgeRight"_s, right ? 1 : 0);
    row->insert(u"edgeSize"_s, thickness);
    m_rows->refresh(m_rows->indexOf(row));
}

QVariantList PieceModel::materials(qint64 selectedId) const
{
    QVariantList list;
    QList<ProductRow> products;
    guardedRead("Editor", [&] { products = DbTransaction::getInstance().loadProducts().rows(); });
    for (const ProductRow &product : std::as_const(products)) {
        if (product.type != productType())
            continue;
        const QString size = m_bars ? Numbers::toText(product.width)
                                    : Numbers::toText(product.width) + u"×"_s + Numbers::toText(product.height);
        list.append(QVariantMap{{u"id"_s, product.id},
                                {u"name"_s, product.name},
                                {u"size"_s, size},
                                {u"rotates"_s, ProductRow::rotates(product.isRotate)},
                                {u"selected"_s, product.id == selectedId}});
    }
    return list;
}

QVariantList PieceModel::edgeBandOptions()
{
    QVariantList list;
    for (const EdgeBandOption &option : ProjectOptimizationPayload::edgeBandOptions())
        list.append(QVariantMap{{u"value"_s, int(option.value)}, {u"label"_s, option.label}});
    return list;
}

void PieceModel::setPreference(const QString &name, bool on)
{
    const QString text = on ? u"true"_s : u"false"_s;
    if (name == u"label") {
        m_showLabel = on;
        saveProject();
    } else if (name == u"rowEnabled") {
        m_showRowEnabled = on;
        tryWrite([&] { PubValue::setSecureValue(RowEnabledKey, text); });
    } else if (name == u"rotation") {
        m_showRotation = on;
        tryWrite([&] { PubValue::setSecureValue(RotationKey, text); });
    } else if (name == u"edgeBand") {
        m_showEdgeBand = on;
        if (!on)
            m_includeEdgeBand = false;
        // Both keys go together, so a refusal leaves neither half written.
        SecureStore::Changes changes{{EdgeBandKey, text}};
        if (!on)
            changes.insert(IncludeEdgeBandKey, u"false"_s);
        tryWrite([&] { PubValue::updateSecureValues(changes); });
    } else if (name == u"includeEdgeBand") {
        m_includeEdgeBand = on && m_showEdgeBand;
        tryWrite([&] { PubValue::setSecureValue(IncludeEdgeBandKey, text); });
    } else {
        return;
    }
    Q_EMIT includeEdgeBandChanged();
    if (name == u"includeEdgeBand")
        return;
    if (name != u"label")
        refreshMarks();
    Q_EMIT preferencesChanged();
}

void PieceModel::setMethod(int index)
{
    const int chosen = index == 1 ? 1 : 0;
    if (chosen == m_method)
        return;
    m_method = chosen;
    // A refused choice holds for this visit; the run reads the screen's choice.
    tryWrite([&] { PubValue::setSecureValue(MethodKey, QString::number(chosen)); });
    refreshMarks(true);
    Q_EMIT methodChanged();
}

void PieceModel::leaveForStock()
{
    commitPending();
    PubValue::RETURN_TO_NEW_PROJECT_PAGE = true;
}

void PieceModel::saveProject()
{
    if (!m_hasProject)
        return;
    tryWrite([&] {
        DbTransaction &db = DbTransaction::getInstance();
        const QList<OrderRow> order = db.getOrder(m_projectId).rows();
        if (order.isEmpty())
            return;
        OrderRow row = order.first();
        row.name = m_projectName;
        row.showLabel = m_showLabel ? u"Components"_s : u"None"_s;
        db.updateOrders(row);
    });
}

void PieceModel::refreshMarks(bool freshSources)
{
    // Sources that cannot be read leave the marks as the last ones read made them.
    if ((freshSources || !m_sourcesRead) && guardedRead("Editor", [&] {
            DbTransaction &db = DbTransaction::getInstance();
            QList<ProductRow> products = db.loadProducts().rows();
            m_stock = db.loadStore(0, productType()).rows();
            m_products = std::move(products);
        })) {
        m_sourcesRead = true;
        QVariantMap names;
        for (const ProductRow &product : std::as_const(m_products))
            if (product.type == productType())
                names.insert(QString::number(product.id), product.name);
        if (names != m_productNames) {
            m_productNames = names;
            Q_EMIT productsChanged();
        }
    }

    FitInput input = fitSources();
    for (const Piece &piece : std::as_const(m_pieces))
        if (checked(piece))
            input.pieces.append(fitPiece(piece));
    QSet<qint64> tooBig;
    for (const FitIssue &issue : PieceFit::validatePiecesAgainstSheets(input, m_bars, m_showRotation))
        if (issue.type == FitIssue::Type::TooBig && issue.pieceId)
            tooBig.insert(*issue.pieceId);
    for (int i = 0; i < m_pieces.size(); ++i)
        setMark(i, tooBig.contains(m_pieces[i].id));
}

void PieceModel::refreshMark(int position)
{
    if (position < 0 || position >= m_pieces.size() || !m_sourcesRead) {
        refreshMarks();
        return;
    }
    // A piece is checked against its own material's sheets alone: with the sources kept, no other mark can change.
    FitInput input = fitSources();
    if (checked(m_pieces[position]))
        input.pieces.append(fitPiece(m_pieces[position]));
    bool tooBig = false;
    for (const FitIssue &issue : PieceFit::validatePiecesAgainstSheets(input, m_bars, m_showRotation))
        tooBig = tooBig || issue.type == FitIssue::Type::TooBig;
    setMark(position, tooBig);
}

FitInput PieceModel::fitSources() const
{
    FitInput input;
    for (const ProductRow &product : std::as_const(m_products)) {
        if (product.type != productType())
            continue;
        input.infos.append({product.id, product.name, ProductRow::rotates(product.isRotate)});
        if (m_method == 0)
            input.sheets.append({product.id, product.width, product.height});
    }
    if (m_method == 1)
        for (const StoreRow &stock : std::as_const(m_stock))
            if (stock.count > 0 && stock.width > 0 && (m_bars || stock.height > 0))
                input.sheets.append({stock.productId, stock.width, stock.height});
    return input;
}

FitPiece PieceModel::fitPiece(const Piece &piece) const
{
    return {piece.productId, piece.width, m_bars ? 0 : piece.height, piece.rotate, piece.id};
}

void PieceModel::setMark(int position, bool tooBig)
{
    // Only rows whose mark changes are told; the cells follow the row's field by binding.
    Piece &piece = m_pieces[position];
    const int marked = tooBig ? 1 : 0;
    if (piece.mark == marked)
        return;
    const bool first = piece.mark < 0;
    piece.mark = marked;
    if (GridRowItem *row = m_rows->madeAt(position)) {
        row->insert(u"hasDimensionError"_s, marked == 1);
        if (!first)
            m_rows->refresh(position);
    }
}

void PieceModel::updateSummary()
{
    QList<double> widths, heights, counts;
    widths.reserve(m_pieces.size());
    heights.reserve(m_pieces.size());
    counts.reserve(m_pieces.size());
    for (const Piece &piece : std::as_const(m_pieces)) {
        widths.append(piece.width);
        heights.append(m_bars ? 0 : piece.height);
        counts.append(piece.count);
    }
    m_summary->compute(widths, heights, counts, m_bars, m_millimetres);
}
