#include "ui/grid/GridRowModel.h"

GridRowModel::~GridRowModel()
{
    qDeleteAll(m_rows);
}

int GridRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant GridRowModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role == RowRole)
        return QVariant::fromValue(m_rows.at(index.row()));
    if (role == PositionRole)
        return index.row();
    return {};
}

QHash<int, QByteArray> GridRowModel::roleNames() const
{
    return {{RowRole, "row"}, {PositionRole, "position"}};
}

void GridRowModel::setRows(QList<GridRowItem *> rows)
{
    beginResetModel();
    // Delegates may still look at the old rows until the reset is done.
    for (GridRowItem *row : std::as_const(m_rows))
        row->deleteLater();
    m_rows = std::move(rows);
    for (GridRowItem *row : std::as_const(m_rows))
        row->setParent(this);
    endResetModel();
    Q_EMIT countChanged();
}

void GridRowModel::append(GridRowItem *row)
{
    const int at = int(m_rows.size());
    beginInsertRows({}, at, at);
    row->setParent(this);
    m_rows.append(row);
    endInsertRows();
    Q_EMIT countChanged();
}

void GridRowModel::append(const QList<GridRowItem *> &rows)
{
    if (rows.isEmpty())
        return;
    const int at = int(m_rows.size());
    beginInsertRows({}, at, at + int(rows.size()) - 1);
    for (GridRowItem *row : rows)
        row->setParent(this);
    m_rows.append(rows);
    endInsertRows();
    Q_EMIT countChanged();
}

GridRowItem *GridRowModel::rowAt(int position) const
{
    return position >= 0 && position < m_rows.size() ? m_rows.at(position) : nullptr;
}

int GridRowModel::indexOf(GridRowItem *row) const
{
    return int(m_rows.indexOf(row));
}

void GridRowModel::remove(GridRowItem *row)
{
    const int at = indexOf(row);
    if (at < 0)
        return;
    beginRemoveRows({}, at, at);
    m_rows.takeAt(at)->deleteLater();
    endRemoveRows();
    // The zebra colour follows the position.
    if (at < m_rows.size())
        Q_EMIT dataChanged(index(at), index(int(m_rows.size()) - 1), {PositionRole});
    Q_EMIT countChanged();
}

void GridRowModel::refresh(GridRowItem *row)
{
    const int at = indexOf(row);
    if (at >= 0)
        Q_EMIT dataChanged(index(at), index(at), {RowRole});
}
