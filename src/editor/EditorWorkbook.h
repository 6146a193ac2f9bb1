#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class PieceModel;

// The editor's side of the spreadsheets: the workbook of the grid as it is shown.
class EditorWorkbook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PieceModel *pieces MEMBER m_pieces NOTIFY piecesChanged)

public:
    explicit EditorWorkbook(QObject *parent = nullptr);

    // {fileName, data} of the enabled rows in the shown columns; empty when the workbook could not be built.
    Q_INVOKABLE QVariantMap build() const;

Q_SIGNALS:
    void piecesChanged();

private:
    QPointer<PieceModel> m_pieces;
};
