#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The splash's little story: pieces fly onto a board, a scan line sweeps it, a loader fills and a tick appears. It has
// no clock of its own; the progress places everything, in a design square of 512 units.
class SplashAnimation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(QRectF startBounds READ startBounds WRITE fitPlacementBounds NOTIFY progressChanged)
    Q_PROPERTY(QVariantList pieces READ pieces NOTIFY progressChanged)
    Q_PROPERTY(double scanY READ scanY NOTIFY progressChanged)
    Q_PROPERTY(double scanOpacity READ scanOpacity NOTIFY progressChanged)
    Q_PROPERTY(double loaderScale READ loaderScale NOTIFY progressChanged)
    Q_PROPERTY(double tickOpacity READ tickOpacity NOTIFY progressChanged)

public:
    struct Piece
    {
        QSizeF size;
        QPointF target;
        QPointF wantedStart;
        double turn;
        double on;
        QColor color;
    };

    struct PieceState
    {
        QPointF centre;
        double rotation;
        double opacity;
    };

    static const QList<Piece> &design();

    explicit SplashAnimation(QObject *parent = nullptr);

    double progress() const { return m_progress; }
    // Not a number counts as 0.
    void setProgress(double progress);

    QRectF startBounds() const { return m_bounds; }
    // Keeps each piece's start, turned as it starts, inside the bounds; where they are too narrow the lower edge wins.
    void fitPlacementBounds(const QRectF &bounds);

    QPointF start(int piece) const { return m_starts.value(piece); }
    PieceState piece(int index) const;
    QVariantList pieces() const;
    double scanY() const;
    double scanOpacity() const;
    double loaderScale() const;
    double tickOpacity() const;

Q_SIGNALS:
    void progressChanged();

private:
    double step() const { return 240 * m_progress; }

    double m_progress = 0;
    QRectF m_bounds;
    QList<QPointF> m_starts;
};
