#pragma once

#include "ui/grid/GridRowItem.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The catalogue screen's rows: every sheet material and profile, read once per visit and edited in place. What a
// row shows is stored or still being typed: a mode change and leaving store the edit under way first.
class CatalogueListing : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY modeChanged)
    Q_PROPERTY(QString unit READ unit CONSTANT)

public:
    explicit CatalogueListing(QObject *parent = nullptr);

    int mode() const { return m_mode; }
    void setMode(int mode);
    // The rows of the mode, in the table's order.
    QVariantList rows() const;
    QString unit() const { return m_unit; }

    // Writes the row's name, price, sizes and rotation as it holds them.
    Q_INVOKABLE void store(GridRowItem *row);
    Q_INVOKABLE void storeRotation(GridRowItem *row, bool rotate);
    // Stores every row that holds typed text, cleaned as the focus leaving its field would clean it; a refused row
    // stays pending.
    Q_INVOKABLE void commitPending();
    Q_INVOKABLE static QString backEvent();

Q_SIGNALS:
    void modeChanged();
    // A write that failed, for the toast.
    void message(const QString &text);

private:
    void readProducts();
    // Remembers the row's texts as the database now holds them.
    void markStored(const GridRowItem *row);
    // Runs one write; a refused one is told and gives false.
    bool write(const std::function<void()> &work);

    int m_mode = 1;
    QString m_unit = QStringLiteral("CM");
    QList<GridRowItem *> m_all;
    // The name, price and sizes of each row as last read or stored, so that a row only shown stores nothing.
    QHash<const GridRowItem *, QHash<QString, QString>> m_stored;
};
