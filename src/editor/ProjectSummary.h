#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class GridRowModel;

// The figures of the bar under the grid: rows, pieces and the total area or length, as the user types.
class ProjectSummary : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The piece model owns its summary")
    Q_PROPERTY(QString rows READ rows NOTIFY changed)
    Q_PROPERTY(QString pieces READ pieces NOTIFY changed)
    Q_PROPERTY(QString total READ total NOTIFY changed)

public:
    using QObject::QObject;

    QString rows() const { return m_rows; }
    QString pieces() const { return m_pieces; }
    QString total() const { return m_total; }

    // Sheets add width x height x count in square metres, bars width x count in metres.
    void compute(const QList<double> &widths, const QList<double> &heights, const QList<double> &counts, bool bars,
                 bool millimetres);

Q_SIGNALS:
    void changed();

private:
    QString m_rows = QStringLiteral("0");
    QString m_pieces = QStringLiteral("0");
    QString m_total = QStringLiteral("0");
};
