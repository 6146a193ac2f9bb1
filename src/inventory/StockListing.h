#pragma once

#include "data/Rows.h"
#include "inventory/StockRules.h"
#include "ui/grid/GridRowModel.h"

#include <QObject>
#include <functional>

class Failure;

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The inventory screen's listing: the stock rows of one mode and one material choice in the order of a sort chip,
// the live checks and stores of the grid's inputs, the footer's sums and the arrange.
class StockListing : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(qint64 materialId READ materialId WRITE setMaterialId NOTIFY materialIdChanged)
    Q_PROPERTY(QString activeSort READ activeSort WRITE setActiveSort NOTIFY activeSortChanged)
    Q_PROPERTY(bool showPriorityColumn READ showPriorityColumn CONSTANT)
    Q_PROPERTY(bool showTrimColumns READ showTrimColumns WRITE setShowTrimColumns NOTIFY columnsChanged)
    Q_PROPERTY(bool showLabelColumn READ showLabelColumn WRITE setShowLabelColumn NOTIFY columnsChanged)
    Q_PROPERTY(QStringList fields READ fields NOTIFY columnsChanged)
    Q_PROPERTY(GridRowModel *rows READ rows CONSTANT)
    Q_PROPERTY(QVariantList materials READ materials NOTIFY materialsChanged)
    Q_PROPERTY(QVariantMap productNames READ productNames NOTIFY materialsChanged)
    Q_PROPERTY(QString unit READ unit CONSTANT)
    Q_PROPERTY(int rowCount READ rowCount NOTIFY totalsChanged)
    Q_PROPERTY(QString piecesText READ piecesText NOTIFY totalsChanged)
    Q_PROPERTY(QString metricText READ metricText NOTIFY totalsChanged)

public:
    explicit StockListing(QObject *parent = nullptr);

    int mode() const { return m_mode; }
    // Material and sort go back to all rows.
    void setMode(int mode);
    qint64 materialId() const { return m_materialId; }
    void setMaterialId(qint64 id);
    QString activeSort() const { return m_sort; }
    void setActiveSort(const QString &sort);
    bool showPriorityColumn() const { return m_showPriority; }
    bool showTrimColumns() const { return m_showTrims; }
    void setShowTrimColumns(bool show);
    bool showLabelColumn() const { return m_showLabel; }
    void setShowLabelColumn(bool show);
    // The shown input columns, in the order that Enter follows.
    QStringList fields() const;
    GridRowModel *rows() const { return m_rows; }
    // The picker's items: {label, id}, the first one for every material of the mode.
    QVariantList materials() const;
    QVariantMap productNames() const;
    QString unit() const { return m_unit; }
    int rowCount() const { return m_rows->rowCount(); }
    QString piecesText() const;
    QString metricText() const;

    // Reads the listing again; an empty listing gets one blank row of the chosen material. A grid row is built
    // when the grid first shows it, so that a large inventory opens quickly.
    Q_INVOKABLE void load();
    // A keystroke. Gives the text to put back when a trim is too large, else nothing.
    Q_INVOKABLE QVariant edit(GridRowItem *row, const QString &field, const QString &text);
    // Enter or the focus leaving. For Enter gives {position, field} of the input to focus next, appending a row
    // after the last field of the last row.
    Q_INVOKABLE QVariantMap commit(GridRowItem *row, const QString &field, bool enter);
    // Gives the new row's position, or -1 when there is no material to give it.
    Q_INVOKABLE int addRow();
    Q_INVOKABLE void deleteRow(GridRowItem *row);
    // The materials of the mode for the sheet: {id, name, sizes, rotatable}.
    Q_INVOKABLE QVariantList materialChoices() const;
    Q_INVOKABLE void chooseMaterial(GridRowItem *row, qint64 productId);
    // Merges and orders the listed rows, all in one transaction, and reads them again. A failed write changes
    // nothing and is told.
    Q_INVOKABLE bool arrange();
    // Stores every row that holds typed text, as the focus leaving its field would, also a row not built or not
    // listed that holds text carried over a reload; a refused row stays pending.
    Q_INVOKABLE void commitPending();
    // The event of the back action; clears the editor's return flag.
    Q_INVOKABLE static QString backEvent();

Q_SIGNALS:
    void modeChanged();
    void materialIdChanged();
    void activeSortChanged();
    void columnsChanged();
    void materialsChanged();
    void totalsChanged();
    // A text for the toast.
    void message(const QString &text);

private:
    void readSources();
    void sortRows(QList<StoreRow> &rows) const;
    GridRowItem *build(const StoreRow &stored);
    // The shown texts of a listed row, built or not, as arrange reads them.
    StockRules::Arranged arranged(int position) const;
    // Reads the listing again, carrying nothing over.
    void read();
    StoreRow record(const GridRowItem *row) const;
    // Gives false when the write was refused.
    bool store(GridRowItem *row);
    // Cleans every field typed into since the row was stored; true when one was.
    bool settle(GridRowItem *row);
    qint64 firstMaterial() const;
    QList<StockRules::Sizes> sizes() const;
    GridRowItem *blankRow(qint64 productId, bool added);
    void markStored(GridRowItem *row);
    // A failed read or write is told in the toast; the screen stays as it was.
    // Runs one write; a refused one is told and gives false.
    bool write(const std::function<void()> &work);

    GridRowModel *m_rows;
    // The rows read, in display order; the grid's keys point into it.
    QList<StoreRow> m_listed;
    int m_mode = 1;
    qint64 m_materialId = 0;
    QString m_sort = QStringLiteral("all");
    bool m_showPriority = false;
    bool m_showTrims = false;
    bool m_showLabel = false;
    QString m_unit = QStringLiteral("CM");
    QVariantMap m_settings;
    // id, name, type, width, height, isRotate of every product, in the table's order.
    QVariantList m_products;
    // What each input showed when its row was last stored, so that passing through a field stores nothing.
    QHash<const GridRowItem *, QHash<QString, QString>> m_stored;
    // Typed and not stored, by row id, for the rows of the next listing.
    QHash<qint64, QHash<QString, QString>> m_pending;
    // The record of each row with carried text, as it stood, to store a row that the listing no longer shows.
    QHash<qint64, StoreRow> m_carried;
};
