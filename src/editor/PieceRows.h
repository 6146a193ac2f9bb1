#pragma once

#include "ui/grid/GridRowItem.h"

#include <QAbstractListModel>
#include <QHash>
#include <QtQml/qqmlregistration.h>

// The piece grid's rows, each made when a view first asks for it and kept from then on, so that a long project
// opens at once and a row's typed text outlives scrolling.
class PieceRows : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The piece model owns its rows")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { RowRole = Qt::UserRole + 1, PositionRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Replaces every row; the old ones go. Each row is made from its stored map and the seed, when it is made.
    void setRows(QList<QVariantMap> stored, std::function<void(GridRowItem *, int position)> seed);
    // Adds one row at the end; the rows in view keep their delegates.
    void append(QVariantMap stored);
    // Takes one row out; the others keep their items and delegates.
    void remove(int position);
    Q_INVOKABLE GridRowItem *rowAt(int position) const;
    Q_INVOKABLE int indexOf(const GridRowItem *row) const { return m_positions.value(row, -1); }
    // What a row is made from; it may hold text typed before the rows were read again.
    const QVariantMap &storedAt(int position) const { return m_stored.at(position); }
    // The row when it has been made, else null.
    GridRowItem *madeAt(int position) const { return m_items.value(position); }
    void refresh(int position);

Q_SIGNALS:
    void countChanged();

private:
    QList<QVariantMap> m_stored;
    mutable QList<GridRowItem *> m_items;
    mutable QHash<const GridRowItem *, int> m_positions;
    std::function<void(GridRowItem *, int)> m_seed;
};
