#pragma once

#include "ui/grid/GridRowItem.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The catalogue screen's rows: every sheet material and profile, read once per visit and edited in place, so that a
// mode change shows the edits made before it.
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
    Q_INVOKABLE static QString backEvent();

Q_SIGNALS:
    void modeChanged();
    // A write that failed, for the toast.
    void message(const QString &text);

private:
    void readProducts();
    // Runs one write; a refused one is told.
    void write(const std::function<void()> &work);

    int m_mode = 1;
    QString m_unit = QStringLiteral("CM");
    QList<GridRowItem *> m_all;
};
