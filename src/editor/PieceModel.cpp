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

bool rotates(const QString &flag)
{
    const QString text = flag.trimmed().toLower();
    return text == u"true" || text == u"1";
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
    // Only the text "1" means the inventory; anything else, or nothing, the standard stock.
    m_method = PubValue::getSecureValue(MethodKey) == u"1"_s ? 1 : 0;

    const QString unit = settings.isEmpty() ? QString() : settings.first().unit.toUpper();
    m_unit = unit == u"CM" ? unit : u"MM"_s;

    reload();
    saveProject();
    Q_EMIT opened();
    Q_EMIT preferencesChanged();
    Q_EMIT includeEdgeBandChanged();
    Q_EMIT methodChanged();
}

void PieceModel::reload()
{
    // Text typed and not stored (a refused write, or a row that was not committed yet) stays in its row, which is
    // made anew from what is stored and this text, until it is stored or the user leaves. When what is stored cannot
    // be read, the rows on show stay as they are.
    QList<OrderDetailRow> details;
    QList<SettingsRow> settings;
    if (!guardedRead("Editor", [&] {
            DbTransaction &db = DbTransaction::getInstance();
            details = db.getOrderDetails(m_projectId).rows();
            settings = db.loadFanniSettings();
        }))
        return;
    QHash<qint64, QVariantMap> typed;
    for (int position = 0; position < m_rows->rowCount(); ++position) {
        const GridRowItem *made = m_rows->madeAt(position);
        if (!made || !m_dirty.contains(idOf(made)))
            continue;
        QVariantMap &texts = typed[idOf(made)];
        for (const QString &field : m_dirty.value(idOf(made)))
            texts.insert(field, made->texts()->value(field).toString());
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
    const QString text = row->texts()->value(field).toString();
    if (!text.isEmpty())
        return PieceText::liveNumber(text);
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

void PieceModel::sync(const GridRowItem *row)
{
    const int at = m_rows->indexOf(row);
    if (at < 0 || at >= m_pieces.size())
        return;
    const int mark = m_pieces[at].mark;
    m_pieces[at] = pieceOf(row);
    m_pieces[at].mark = mark;
}

void PieceModel::edit(GridRowItem *row, const QString &field)
{
    if (!row)
        return;
    m_dirty[idOf(row)].insert(field);
    if (const int at = m_rows->indexOf(row); at >= 0 && at < m_pieces.size()) {
        Piece &piece = m_pieces[at];
        if (field == u"width")
            piece.width = current(row, field);
        else if (field == u"height")
            piece.height = current(row, field);
        else if (field == u"count")
            piece.count = current(row, field);
    }
    if (field != u"label")
        refreshMarks();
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
    return guarded("Editor", write, [this] { Q_EMIT writeFailed(); });
}

bool PieceModel::writeRow(GridRowItem *row)
{
    const QQmlPropertyMap *texts = row->texts();
    return tryWrite([&] {
        DbTransaction::getInstance().updateOrderDetails(
            idOf(row), texts->value(u"width"_s).toString(), texts->value(u"height"_s).toString(),
            texts->value(u"count"_s).toString(), row->isEnabled() ? 1 : 0, row->value(u"productId"_s).toLongLong(),
            row->value(u"typeRotate"_s).toInt() > 0 ? 3 : 0, texts->value(u"label"_s).toString());
    });
}

void PieceModel::commit(GridRowItem *row, const QString &field)
{
    Q_UNUSED(field)
    if (!row || !m_dirty.contains(idOf(row)))
        return;
    cleanDirty(row);
    // A refused row stays pending, so the next commit tries it again.
    if (writeRow(row))
        m_dirty.remove(idOf(row));
    sync(row);
    refreshMarks();
    updateSummary();
}

void PieceModel::commitPending()
{
    if (m_dirty.isEmpty())
        return;
    // A refused row stays pending, so the next commit tries it again.
    decltype(m_dirty) refused;
    for (int position = 0; position < m_rows->rowCount(); ++position) {
        GridRowItem *row = m_rows->madeAt(position);
        if (!row || !m_dirty.contains(idOf(row)))
            continue;
        cleanDirty(row);
        if (!writeRow(row))
            refused.insert(idOf(row), m_dirty.value(idOf(row)));
        sync(row);
    }
    m_dirty = refused;
    // Cleaning may change a value ("1.25" keeps one decimal): the marks and the figures follow what is stored.
    refreshMarks();
    updateSummary();
}

QVariantList PieceModel::nextFocus(GridRowItem *row, const QString &field)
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
    return at(addRow(), u"width"_s);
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
    commitPending();
    if (!tryWrite([&] {
            DbTransaction &db = DbTransaction::getInstance();
            OrderDetailRow row;
            row.orderId = m_projectId;
            row.productId = defaultProductId(m_pieces.isEmpty() ? 0 : m_pieces.last().productId);
            row.typeRotate = 0;
            try {
                if (rotates(db.getTypeRotateId(row.productId)))
                    row.typeRotate = int(PieceRotation::Rotatable);
            } catch (const Failure &) {
                // The fallback material may be gone: the piece is still added, fixed.
            }
            db.addOrderDetails(row);
        }))
        return -1;
    // Only the new row joins the grid: a full reload would make every row in view again, at each Enter that ends a
    // piece.
    QList<OrderDetailRow> pieces;
    const bool read = guardedRead("Editor", [&] {
        for (const OrderDetailRow &detail : DbTransaction::getInstance().getOrderDetails(m_projectId).rows())
            if (detail.isSheet == 0)
                pieces.append(detail);
    });
    if (!read || pieces.size() != m_pieces.size() + 1) {
        reload();
        return m_rows->rowCount() - 1;
    }
    m_pieces.append(pieceOf(pieces.last()));
    m_rows->append(stored(pieces.last()));
    refreshMarks();
    updateSummary();
    return m_rows->rowCount() - 1;
}

void PieceModel::removeRow(GridRowItem *row)
{
    if (!row)
        return;
    const qint64 id = idOf(row);
    commitPending();
    if (tryWrite([&] { DbTransaction::getInstance().deleteOrderDetails(id); }))
        reload();
}

QString PieceModel::toggleEnabled(GridRowItem *row)
{
    if (!row)
        return {};
    commitPending();
    const bool written = writeRow(row);
    const bool enabled = row->isEnabled();
    // Either way the rows are read again, so a refused switch shows the stored state.
    reload();
    if (!written)
        return {};
    return enabled ? u"newProject.pieceEnabled"_s : u"newProject.pieceDisabled"_s;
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
    refreshMarks();
}

void PieceModel::chooseProduct(GridRowItem *row, qint64 productId)
{
    if (!row || row->value(u"productId"_s).toLongLong() == productId)
        return;
    if (!tryWrite([&] { DbTransaction::getInstance().updateIdProduct(productId, idOf(row)); }))
        return;
    row->insert(u"productId"_s, productId);
    sync(row);
    refreshMarks();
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
                                {u"rotates"_s, rotates(product.isRotate)},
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

    FitInput input;
    for (const ProductRow &product : std::as_const(m_products)) {
        if (product.type != productType())
            continue;
        input.infos.append({product.id, product.name, rotates(product.isRotate)});
        if (m_method == 0)
            input.sheets.append({product.id, product.width, product.height});
    }
    if (m_method == 1)
        for (const StoreRow &stock : std::as_const(m_stock))
            if (stock.count > 0 && stock.width > 0 && (m_bars || stock.height > 0))
                input.sheets.append({stock.productId, stock.width, stock.height});

    for (const Piece &piece : std::as_const(m_pieces)) {
        if (!piece.enabled || piece.width <= 0 || (!m_bars && piece.height <= 0))
            continue;
        input.pieces.append({piece.productId, piece.width, m_bars ? 0 : piece.height, piece.rotate, piece.id});
    }
    QSet<qint64> tooBig;
    for (const FitIssue &issue : PieceFit::validatePiecesAgainstSheets(input, m_bars, m_showRotation))
        if (issue.type == FitIssue::Type::TooBig && issue.pieceId)
            tooBig.insert(*issue.pieceId);

    // Only rows whose mark changes are told; the cells follow the row's field by binding.
    for (int i = 0; i < m_pieces.size(); ++i) {
        Piece &piece = m_pieces[i];
        const int marked = tooBig.contains(piece.id) ? 1 : 0;
        if (piece.mark == marked)
            continue;
        const bool first = piece.mark < 0;
        piece.mark = marked;
        if (GridRowItem *row = m_rows->madeAt(i)) {
            row->insert(u"hasDimensionError"_s, marked == 1);
            if (!first)
                m_rows->refresh(i);
        }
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
