#pragma once

#include "ui/grid/GridRowItem.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The rows of a grid, for a ListView that makes delegates only for the rows in view. It owns its rows. A large
// listing gives its rows as keys and a builder, and each row is built when it is first asked for.
class GridRowModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { RowRole = Qt::UserRole + 1, PositionRole };
    // Makes the row of a key; the model takes it.
    using Builder = std::function<GridRowItem *(int key)>;

    using QAbstractListModel::QAbstractListModel;
    ~GridRowModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Replaces every row; the old ones go.
    void setRows(QList<GridRowItem *> rows);
    // Replaces every row with the keys 0 to count - 1, none of them built yet.
    void setRows(int count, Builder build);
    void append(GridRowItem *row);
    // Adds many rows in one change, as the views see it.
    void append(const QList<GridRowItem *> &rows);
    // Builds the row when it is not built yet.
    Q_INVOKABLE GridRowItem *rowAt(int position) const;
    // The row when it is built, else null.
    GridRowItem *builtRowAt(int position) const;
    // The key that a row was given by, -1 for a row given whole or a position out of range.
    int keyAt(int position) const;
    Q_INVOKABLE int indexOf(GridRowItem *row) const;
    // Takes the row out and drops it.
    Q_INVOKABLE void remove(GridRowItem *row);
    // Asks the views to show a row's fields again after a screen changed them.
    Q_INVOKABLE void refresh(GridRowItem *row);
    // Every row, built.
    QList<GridRowItem *> rows() const;

Q_SIGNALS:
    void countChanged();

private:
    struct Slot
    {
        GridRowItem *row = nullptr;
        int key = -1;
    };

    void drop();

    // Building a row on a read changes no row that a view has seen.
    mutable QList<Slot> m_slots;
    Builder m_build;
};
