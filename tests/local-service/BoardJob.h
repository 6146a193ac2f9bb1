#pragma once

#include <QJsonArray>
#include <QJsonObject>

// A board of 280 x 207 and pieces of a few sizes, as the application sends them.
inline QJsonObject boardJob(int count)
{
    const QJsonObject band{{"Id", 0}, {"Name", ""}, {"Value", 0}};
    const QJsonObject sides{{"Left", 0}, {"Right", 0}, {"Top", 0}, {"Bot", 0}};
    QJsonArray pieces;
    for (int i = 0; i < 4; ++i)
        pieces.append(QJsonObject{{"IdProduct", 1},
                                  {"Width", 30 + 7 * i},
                                  {"Height", 20 + 5 * i},
                                  {"Count", count / 4 + (i < count % 4 ? 1 : 0)},
                                  {"Code", QString::number(i)},
                                  {"IsRotate", false},
                                  {"BoundLeft", band},
                                  {"BoundRight", band},
                                  {"BoundTop", band},
                                  {"BoundBot", band}});
    const QJsonArray sheets{QJsonObject{{"IdProduct", 1},
                                        {"Width", 280},
                                        {"Height", 207},
                                        {"Code", "rack"},
                                        {"Count", 100000},
                                        {"Priority", 1},
                                        {"TrimLeft", 0},
                                        {"TrimRight", 0},
                                        {"TrimTop", 0},
                                        {"TrimBottom", 0}}};
    const QJsonArray infos{QJsonObject{{"Name", "MDF"}, {"IdProduct", 1}, {"IsRotate", false}, {"Price", "1000"}}};
    QJsonObject autoGutter = sides;
    autoGutter["Top"] = 10;
    autoGutter["Right"] = 10;
    const QJsonObject setting{{"ManulGutter", sides},
                              {"AutoGutter", autoGutter},
                              {"MinEdge", 0},
                              {"Thickness", 0.4},
                              {"ThicknessBranch", 0},
                              {"WeastWidth", 0},
                              {"WeastHeight", 0},
                              {"WeastWidthBranch", 0},
                              {"MinimumOneDimensionalRemnantLength", 0},
                              {"Unit", "CM"},
                              {"SheetPriority", "Auto"},
                              {"PiecePriority", "Auto"},
                              {"LessThan", 0},
                              {"IsRotateManual", false},
                              {"IsDecAutoBoundPiece", false},
                              {"cuttingOrigin", "TopRight"}};
    return {{"Pieces", pieces}, {"Sheets", sheets}, {"Infos", infos}, {"Setting", setting}};
}
