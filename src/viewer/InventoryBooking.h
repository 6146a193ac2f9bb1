#pragma once

#include <QJsonObject>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

class OptimizationResult;
struct ResultPage;

// What the result on show takes from the inventory: the run's snapshot of the stock, whether that run is booked, the
// rows it consumes and the project's earlier bookings. It books once.
class InventoryBooking : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The result viewer owns its booking")
    Q_PROPERTY(bool inventoryHeld READ inventoryHeld NOTIFY changed)
    Q_PROPERTY(bool inventoryRegistered READ inventoryRegistered NOTIFY changed)

public:
    using QObject::QObject;

    // The viewer's result, which outlives the booking, or none; and its project.
    void setResult(const OptimizationResult *result, qint64 projectId);
    // Takes the run's snapshot again, dropping one of another project, and reads whether its run is booked.
    void refresh();
    const std::optional<QJsonObject> &snapshot() const { return m_snapshot; }

    bool inventoryHeld() const { return m_snapshot.has_value(); }
    bool inventoryRegistered() const { return m_registered; }
    Q_INVOKABLE QVariantList consumedRows() const;
    Q_INVOKABLE QString historyText() const;
    // Books the consumption once; the text key of the failure, or empty.
    Q_INVOKABLE QString book(bool returnRemnants);

Q_SIGNALS:
    void changed();
    // The stock has changed: the screen draws again.
    void booked();

private:
    static QString productName(const ResultPage &page);

    const OptimizationResult *m_result = nullptr;
    std::optional<QJsonObject> m_snapshot;
    qint64 m_projectId = 0;
    bool m_registered = false;
};
