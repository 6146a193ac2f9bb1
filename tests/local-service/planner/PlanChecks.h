#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <vector>

// A cutting job described plainly, the request made from it, and an independent check of the plan that comes back.
struct StockSpec
{
    double width = 0;
    double height = 0; // 0 for bars
    int count = 1;
    double trim = 0; // on every side, along the length for bars
    double priority = 1;
    QString code = QStringLiteral("rack");
};

struct PieceSpec
{
    double width = 0;
    double height = 0;
    int count = 1;
    bool rotatable = false;
};

struct Job
{
    std::vector<StockSpec> stock;
    std::vector<PieceSpec> pieces;
    double blade = 0;
    double margin = 0; // least distance of a piece from a sheet's edge
    QString priority = QStringLiteral("Auto");
    QString corner = QStringLiteral("TopRight"); // where the leftovers gather

    bool bars() const { return !stock.empty() && stock.front().height == 0; }
    // Piece i has the code "i"; every piece and sheet is of material 1.
    QJsonObject request() const;
};

// What is wrong with the plan: pieces out of place, overlapping or too close, cuts that a saw cannot follow in their
// order, pieces lost, stock overdrawn, totals that do not add up. Empty when the plan can be cut as drawn.
QStringList faultsOf(const Job &job, const QJsonObject &plan);

// The plan without the one figure that differs from run to run.
QJsonObject withoutTiming(QJsonObject plan);
