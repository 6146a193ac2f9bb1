/*
 * Keeps each row twice, as a stored map and as an item made on demand, in two lists that share
 * positions and must grow and shrink together. Asking for a row's data goes through rowAt, which
 * makes the item, records its place for indexOf and seeds it. Replacing or removing rows keeps
 * those places in step and leaves discarded items to deleteLater.
 */
#include "editor/PieceRows.h"

int PieceRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_stored.size());
}

QVariant PieceRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_stored.size())
        return {};
    if (role == RowRole)
        return QVariant::fromValue(rowAt(index.row()));
    if (role == PositionRole)
        return index.row();
    return {};
}

QHash<int, QByteArray> PieceRows::roleNames() const
{
    return {{RowRole, "row"}, {PositionRole, "position"}};
}

void PieceRows::setRows(QList<QVariantMap> stored, std::function<void(GridRowItem *, int)> seed)
{
    // Taken before the lists are replaced, so that countChanged goes out only when the number of
    // rows differs.
    const bool counted = stored.size() != m_stored.size();
    beginResetModel();
    for (GridRowItem *item : std::as_const(m_items))
        if (item)
            item->deleteLater();
    m_stored = std::move(stored);
    m_items = QList<GridRowItem *>(m_stored.size(), nullptr);
    m_positions.clear();
    m_seed = std::move(seed);
    endResetModel();
    if (counted)
        Q_EMIT countChanged();
}

void PieceRows::append(QVariantMap stored)
{
    const int position = int(m_stored.size());
    beginInsertRows({}, position, position);
    m_stored.append(std::move(stored));
    m_items.append(nullptr);
    endInsertRows();
    Q_EMIT countChanged();
}

void PieceRows::remove(int position)
{
    if (position < 0 || position >= m_stored.size())
        return;
    beginRemoveRows({}, position, position);
    // A row never made has a null item and no entry in m_positions, so only its map has to go.
    if (GridRowItem *item = m_items.takeAt(position)) {
        m_positions.remove(item);
        item->deleteLater();
    }
    m_stored.removeAt(position);
    // Only the rows made so far have a place to move.
    for (auto at = m_positions.begin(); at != m_positions.end(); ++at)
        if (at.value() > position)
            --at.value();
    endRemoveRows();
    Q_EMIT countChanged();
}

GridRowItem *PieceRows::rowAt(int position) const
{
    if (position < 0 || position >= m_items.size())
        return nullptr;
    GridRowItem *&item = m_items[position];
    if (!item) {
        item = GridRowItem::piece(m_stored.at(position), const_cast<PieceRows *>(this));
        // The place is recorded before the seed runs, so that indexOf already knows the new item.
        m_positions.insert(item, position);
        if (m_seed)
            m_seed(item, position);
    }
    return item;
}

void PieceRows::refresh(int position)
{
    // A row not yet made and a position out of range both give null here, and neither has anything
    // to refresh.
    if (m_items.value(position))
        Q_EMIT dataChanged(index(position), index(position), {RowRole});
}
