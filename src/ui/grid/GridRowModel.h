#pragma once

#include "ui/grid/GridRowItem.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The rows of a grid, for a ListView that makes delegates only for the rows in view. It owns its rows.
class GridRowModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { RowRole = Qt::UserRole + 1, PositionRole };

    using QAbstractListModel::QAbstractListModel;
    ~GridRowModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Replaces every row; the old ones go.
    void setRows(QList<GridRowItem *> rows);
    void append(GridRowItem *row);
    // Adds many rows in one change, as the views see it.
    void append(const QList<GridRowItem *> &rows);
    Q_INVOKABLE GridRowItem *rowAt(int position) const;
    Q_INVOKABLE int indexOf(GridRowItem *row) const;
    // Takes the row out and drops it.
    Q_INVOKABLE void remove(GridRowItem *row);
    // Asks the views to show a row's fields again after a screen changed them.
    Q_INVOKABLE void refresh(GridRowItem *row);
    QList<GridRowItem *> rows() const { return m_rows; }

Q_SIGNALS:
    void countChanged();

private:
    QList<GridRowItem *> m_rows;
};
