#pragma once

#include <QImage>
#include <QObject>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// Whether the first-run guide is due, and its completion flag.
namespace GuideState {

inline const QString STORAGE_KEY = QStringLiteral("guide.completed.v1");

// "mainMenu" for any stored sign-in other than "False", else "login" once the guide is done, else "guide".
QString initialScreen(const std::optional<QString> &completed, const std::optional<QString> &verifiedLogin);
// Throws the store's failure.
void complete();

} // namespace GuideState

// The guide's pages and what the buttons may do; the screen only fades and draws.
class GuidePage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int stepIndex READ stepIndex NOTIFY changed)
    Q_PROPERTY(bool transitioning READ transitioning NOTIFY changed)
    Q_PROPERTY(bool completed READ completed NOTIFY changed)
    Q_PROPERTY(bool completionError READ completionError NOTIFY changed)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(QString picture READ picture NOTIFY changed)

public:
    static constexpr int Pages = 3;

    using QObject::QObject;

    int stepIndex() const { return m_index; }
    bool transitioning() const { return m_pending >= 0; }
    bool completed() const { return m_completed; }
    bool completionError() const { return m_completionError; }
    bool enabled() const { return !transitioning() && !m_completed; }
    double progress() const { return double(m_index + 1) / Pages; }
    QString title() const;
    QString description() const;
    QString picture() const;

    Q_INVOKABLE void next();
    Q_INVOKABLE void previous();
    // Called half-way through the fade, then when it is over.
    Q_INVOKABLE void applyChange();
    Q_INVOKABLE void endChange();
    Q_INVOKABLE void showCompletionError();

    // Scale of the controls for a screen of that width, and whether the screen counts as landscape.
    Q_INVOKABLE static double scaleFor(double width);
    Q_INVOKABLE static bool landscape(double width, double height);

Q_SIGNALS:
    void changed();
    void changeStarted();
    void finished();

private:
    void begin(int target);

    int m_index = 0;
    int m_pending = -1;
    bool m_completed = false;
    bool m_completionError = false;
};

// The white page with two soft glows and a fading grid, computed once into a small image and stretched.
class GuideBackground : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit GuideBackground(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;

    static const QImage &image();
};
