#pragma once

#include "optimization/OptimizationPayload.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <optional>

// Records by the text of one of their values; a later record with the same value replaces an earlier one.
template <typename T, typename Key>
QHash<QString, T> indexBy(const QList<T> &records, Key key)
{
    QHash<QString, T> index;
    for (const T &record : records) {
        if (const std::optional<QString> value = key(record))
            index.insert(*value, record);
    }
    return index;
}

// Records by the text of one of their values, each group in list order.
template <typename T, typename Key>
QHash<QString, QList<T>> groupBy(const QList<T> &records, Key key)
{
    QHash<QString, QList<T>> groups;
    for (const T &record : records) {
        if (const std::optional<QString> value = key(record))
            groups[*value].append(record);
    }
    return groups;
}

// The same over JSON records and one member; records without the member are left out.
QHash<QString, QJsonObject> indexBy(const QJsonArray &records, const QString &key);
QHash<QString, QJsonArray> groupBy(const QJsonArray &records, const QString &key);

struct FitPiece
{
    qint64 idProduct = 0;
    double width = 0;
    double height = 0;
    bool isRotate = false;
    // The editor's row, for its too-big marks.
    std::optional<qint64> pieceId;
};

struct FitSheet
{
    qint64 idProduct = 0;
    double width = 0;
    double height = 0;
};

struct FitInfo
{
    qint64 idProduct = 0;
    QString name;
    bool isRotate = false;
};

struct FitIssue
{
    enum class Type { NoSheet, TooBig };

    Type type = Type::NoSheet;
    std::optional<qint64> pieceId;
    QString name;
    double pw = 0, ph = 0;
    bool rotate = false;
    // The first sheet of the material that would take the piece turned; 0 and 0 when none would.
    double sw = 0, sh = 0;
};

struct FitInput
{
    QList<FitPiece> pieces;
    QList<FitSheet> sheets;
    QList<FitInfo> infos;

    static FitInput of(const OptimizationPayload &payload);
};

// Whether each piece fits at least one sheet or bar of its material, sizes taken as they stand: trims, blade and
// edge bands are the service's business.
class PieceFit
{
public:
    PieceFit() = delete;

    // The issues in piece order; empty when every piece fits.
    static QList<FitIssue> validatePiecesAgainstSheets(const FitInput &input, bool bars, bool rotationColumnShown);

    // The editor's toast text for one issue, in the current language and direction.
    static QString message(const FitIssue &issue, bool bars, bool rightToLeft);
};
