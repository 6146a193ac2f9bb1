#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

// One announcement of the service, read leniently: every field may be absent or of the wrong type.
struct Advertisement
{
    struct Button
    {
        // Trimmed and lower case.
        QString type;
        QString text;
        // Trimmed.
        QString link;

        bool hasLink() const { return !link.isEmpty() && link != u"-"; }
    };

    QJsonValue rawId;
    qint32 id = 0;
    QString title;
    quint32 titleColor = 0x000000;
    quint32 backColor = 0xFFFFFF;
    // Empty when the link is no picture we may load.
    QUrl picture;
    QString version;
    QList<Button> buttons;
    // Why the buttons could not be read, or empty.
    QString buttonError;

    static Advertisement fromJson(const QJsonObject &object);
    // A colour as the service writes it: "#RRGGBB", "0xAARRGGBB", "RRGGBB"; anything else gives the default.
    static quint32 colour(const QJsonValue &value, quint32 fallback);
    // The number the report echoes: a fraction is cut off, a text is read as a number, anything else is 0.
    static qint32 idNumber(const QJsonValue &value);
    // Whether an installation of that version is offered an update announcement for this version.
    static bool versionAdmits(const QString &announced, const QString &installed);

    bool asksForUpdate() const;
    bool forcesUpdate() const;
    // The id as the log names it.
    QString idText() const;
};
