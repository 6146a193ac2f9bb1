#pragma once

#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

// Where the tour's message bubble stands beside the spotlight: below it when there is room, else on the roomier side,
// always inside the limits; its arrow points at the spotlight, and it floats away from it by up to `floatReach`.
class TourBubblePlacement : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QRectF spotlight MEMBER m_spotlight NOTIFY changed)
    Q_PROPERTY(qreal areaWidth MEMBER m_areaWidth NOTIFY changed)
    Q_PROPERTY(QSizeF bubble MEMBER m_bubble NOTIFY changed)
    Q_PROPERTY(qreal topLimit MEMBER m_topLimit NOTIFY changed)
    Q_PROPERTY(qreal bottomLimit MEMBER m_bottomLimit NOTIFY changed)
    Q_PROPERTY(qreal floatReach MEMBER m_floatReach NOTIFY changed)
    Q_PROPERTY(qreal x READ x NOTIFY changed)
    Q_PROPERTY(qreal restingY READ restingY NOTIFY changed)
    Q_PROPERTY(bool below READ below NOTIFY changed)
    Q_PROPERTY(qreal arrowX READ arrowX NOTIFY changed)
    Q_PROPERTY(qreal amplitude READ amplitude NOTIFY changed)

public:
    struct Result
    {
        qreal x = 0;
        qreal restingY = 0;
        bool below = true;
        qreal arrowX = 0;
        // Positive below, negative above.
        qreal amplitude = 0;
    };

    static Result place(const QRectF &spotlight, qreal areaWidth, QSizeF bubble, qreal topLimit, qreal bottomLimit,
                        qreal floatReach);

    qreal x() const { return result().x; }
    qreal restingY() const { return result().restingY; }
    bool below() const { return result().below; }
    qreal arrowX() const { return result().arrowX; }
    qreal amplitude() const { return result().amplitude; }

Q_SIGNALS:
    void changed();

private:
    Result result() const { return place(m_spotlight, m_areaWidth, m_bubble, m_topLimit, m_bottomLimit, m_floatReach); }

    QRectF m_spotlight;
    qreal m_areaWidth = 0;
    QSizeF m_bubble;
    qreal m_topLimit = 0;
    qreal m_bottomLimit = 0;
    qreal m_floatReach = 0;
};
