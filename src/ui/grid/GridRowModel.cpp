/*
 * Keeps the grid's rows in slots that hold a finished row, a key to build one from, or both. With
 * a builder, slots start without rows, and rowAt() fills one on its first read, whether from
 * data(), rows() or a direct call. Changes of the list are announced to the views between begin
 * and end calls, with countChanged() after them. Rows taken out are released through
 * deleteLater(), as delegates may still hold them.
 */
#include "ui/grid/GridRowModel.h"

// Deleting a row here also takes it off the model's children, so QObject does not delete it twice.
// Unbuilt slots hold null, which delete ignores.
GridRowModel::~GridRowModel()
{
    for (const Slot &slot : std::as_const(m_slots))
        delete slot.row;
}

int GridRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_slots.size());
}

QVariant GridRowModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role == RowRole)
        return QVariant::fromValue(rowAt(index.row()));
    if (role == PositionRole)
        return index.row();
    return {};
}

QHash<int, QByteArray> GridRowModel::roleNames() const
{
    return {{RowRole, "row"}, {PositionRole, "position"}};
}

// Call it only inside a model reset, since it announces nothing itself. The builder goes too, as
// its keys belong to the old listing.
void GridRowModel::drop()
{
    // Delegates may still look at the old rows until the reset is done.
    for (const Slot &slot : std::as_const(m_slots))
        if (slot.row)
            slot.row->deleteLater();
    m_slots.clear();
    m_build = {};
}

// The rows must not be null, and the model becomes their parent.
void GridRowModel::setRows(QList<GridRowItem *> rows)
{
    beginResetModel();
    drop();
    m_slots.reserve(rows.size());
    for (GridRowItem *row : std::as_const(rows)) {
        row->setParent(this);
        m_slots.append({row, -1});
    }
    endResetModel();
    Q_EMIT countChanged();
}

void GridRowModel::setRows(int count, Builder build)
{
    beginResetModel();
    drop();
    m_build = std::move(build);
    m_slots.resize(std::max(count, 0));
    // The key stays in its slot when positions shift: after position 2 of five is removed,
    // position 2 holds key 3.
    for (int key = 0; key < m_slots.size(); ++key)
        m_slots[key].key = key;
    endResetModel();
    Q_EMIT countChanged();
}

void GridRowModel::append(GridRowItem *row)
{
    append(QList<GridRowItem *>{row});
}

void GridRowModel::append(const QList<GridRowItem *> &rows)
{
    // An empty list would announce a range whose last row lies before its first.
    if (rows.isEmpty())
        return;
    const int at = int(m_slots.size());
    beginInsertRows({}, at, at + int(rows.size()) - 1);
    for (GridRowItem *row : rows) {
        row->setParent(this);
        m_slots.append({row, -1});
    }
    endInsertRows();
    Q_EMIT countChanged();
}

GridRowItem *GridRowModel::rowAt(int position) const
{
    if (position < 0 || position >= m_slots.size())
        return nullptr;
    Slot &slot = m_slots[position];
    if (!slot.row && m_build) {
        // The builder must return a row, not null, and must not change this model: `slot` refers
        // into the list during the call.
        slot.row = m_build(slot.key);
        slot.row->setParent(const_cast<GridRowModel *>(this));
    }
    return slot.row;
}

GridRowItem *GridRowModel::builtRowAt(int position) const
{
    return position >= 0 && position < m_slots.size() ? m_slots.at(position).row : nullptr;
}

int GridRowModel::keyAt(int position) const
{
    return position >= 0 && position < m_slots.size() ? m_slots.at(position).key : -1;
}

int GridRowModel::indexOf(GridRowItem *row) const
{
    // Without this test, null would match the first unbuilt slot.
    if (!row)
        return -1;
    const auto found
        = std::find_if(m_slots.cbegin(), m_slots.cend(), [row](const Slot &slot) { return slot.row == row; });
    return found == m_slots.cend() ? -1 : int(found - m_slots.cbegin());
}

void GridRowModel::remove(GridRowItem *row)
{
    const int at = indexOf(row);
    if (at < 0)
        return;
    beginRemoveRows({}, at, at);
    m_slots.takeAt(at).row->deleteLater();
    endRemoveRows();
    // The zebra colour follows the position.
    if (at < m_slots.size())
        Q_EMIT dataChanged(index(at), index(int(m_slots.size()) - 1), {PositionRole});
    Q_EMIT countChanged();
}

// A row that is not in the model is ignored.
void GridRowModel::refresh(GridRowItem *row)
{
    const int at = indexOf(row);
    if (at >= 0)
        Q_EMIT dataChanged(index(at), index(at), {RowRole});
}

// Builds each row still missing, so on a large listing it gives up the saving of building on
// demand.
QList<GridRowItem *> GridRowModel::rows() const
{
    QList<GridRowItem *> rows;
    rows.reserve(m_slots.size());
    for (int position = 0; position < m_slots.size(); ++position)
        rows.append(rowAt(position));
    return rows;
}
