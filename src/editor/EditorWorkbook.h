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
    Q_PROPERTY(QString fileName READ fileName NOTIFY built)
    Q_PROPERTY(QByteArray data READ data NOTIFY built)

public:
    explicit EditorWorkbook(QObject *parent = nullptr);

    // The workbook of the enabled rows in the shown columns; false when it could not be built.
    Q_INVOKABLE bool build();
    QString fileName() const { return m_fileName; }
    QByteArray data() const { return m_data; }

Q_SIGNALS:
    void piecesChanged();
    void built();

private:
    QPointer<PieceModel> m_pieces;
    QString m_fileName;
    QByteArray m_data;
};
