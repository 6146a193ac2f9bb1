#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QString>

// The rules of the photo and voice uploads: what the service's answer means and what the user is told.
namespace SmartReply {

enum class Source { Image, Voice };

// "newProject.image." or "newProject.voice.".
QString family(Source source);
QString imageErrorKey(const QString &code);
QString voiceErrorKey(const QString &code);

// Either the recognised items, to be added, or a message that ends the upload.
struct Answer
{
    bool hasItems = false;
    QJsonArray items;
    QString text;
    int holdMs = 3000;
};

// A reply of any status but the 401 that the sender answers itself.
Answer read(Source source, int status, const QByteArray &body);

struct Piece
{
    double width = 0;
    double height = 0;
    int count = 0;
    QString label;
};

struct Items
{
    QList<Piece> valid;
    int invalid = 0;
};

// Width, height and count (once its fraction is cut) must fit the editor's inputs, and the label is held to what
// its input takes.
Items readItems(const QJsonArray &items);

// Digits with grouping in left-to-right layouts, Persian words in right-to-left ones.
QString formatCount(qint64 count, bool rightToLeft);

// What the toast says once the valid items are stored.
QString addedText(Source source, int added, int invalid, bool rightToLeft);

} // namespace SmartReply
