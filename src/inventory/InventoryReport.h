#pragma once

#include "inventory/ReportFigures.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The inventory report: stock valued at catalogue prices, by material, for sheets or for profiles. It reads the
// database when made and at each mode change, and writes nothing.
class InventoryReport : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QString sortMode READ sortMode WRITE setSortMode NOTIFY cardsChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY cardsChanged)
    Q_PROPERTY(QString overallValue READ overallValue NOTIFY changed)
    Q_PROPERTY(QString modeValue READ modeValue NOTIFY changed)
    Q_PROPERTY(QString totalCount READ totalCount NOTIFY changed)
    Q_PROPERTY(QString totalMetric READ totalMetric NOTIFY changed)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY changed)
    // {name, share, percent, color, start, span}: angles in degrees clockwise from 12 o'clock.
    Q_PROPERTY(QVariantList slices READ slices NOTIFY changed)
    // {name, color, badgeColor, percent, metric, count, sizeCount, unitPrice, value}, searched and sorted.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY cardsChanged)

public:
    explicit InventoryReport(QObject *parent = nullptr);

    int mode() const { return m_mode; }
    void setMode(int mode);
    QString sortMode() const { return m_sort; }
    void setSortMode(const QString &sort);
    QString search() const { return m_search; }
    void setSearch(const QString &search);

    QString overallValue() const;
    QString modeValue() const;
    QString totalCount() const;
    QString totalMetric() const;
    int itemCount() const { return int(m_items.size()); }
    QVariantList slices() const;
    QVariantList cards() const;

    // The point sizes at which the donut's figure and unit, 4 apart, fit the room in its hole: {value, unit}.
    Q_INVOKABLE static QVariantMap centreSizes(const QString &value, const QString &unit, double room);

    const QList<ReportFigures::Item> &items() const { return m_items; }
    double overall() const { return m_overall; }

Q_SIGNALS:
    void changed();
    void cardsChanged();

private:
    void load();
    void read();

    int m_mode = 1;
    QString m_sort = QStringLiteral("share");
    QString m_search;
    bool m_rtl = true;
    QList<ReportFigures::Item> m_items;
    double m_overall = 0;
    double m_metric = 0;
    double m_count = 0;
    double m_value = 0;
};
