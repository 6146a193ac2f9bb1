#pragma once

#include <QQmlPropertyMap>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// One database row of a grid edited in place. Its fields are properties by name; the text that the user is typing
// into a field lives in `texts`, so it outlives the cells that show it while the grid scrolls.
class GridRowItem : public QQmlPropertyMap
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Rows are made by the screens' models")
    Q_PROPERTY(QQmlPropertyMap *texts READ texts CONSTANT)

public:
    enum class Kind { Piece, SheetStock, ProfileStock };

    explicit GridRowItem(QObject *parent = nullptr);

    // From an Order_details row. Only pieces (isSheet 0) are rows of the piece grid.
    static GridRowItem *piece(const QVariantMap &stored, QObject *parent = nullptr);
    // From a Store row; empty trims fall back to the fixed trims of the settings row, else 0. A row just added
    // in the grid shows 0 in a number field that has no value.
    static GridRowItem *stock(const QVariantMap &stored, int selectedType, const QVariantMap &settings,
                              QObject *parent = nullptr, bool added = false);

    // The fields of a piece row as piece() gives them, without its inputs.
    static QVariantHash pieceFields(const QVariantMap &stored);
    // The fields of a stock row as stock() gives them, without its inputs.
    static QVariantHash stockFields(const QVariantMap &stored, int selectedType, const QVariantMap &settings);

    QQmlPropertyMap *texts() const { return m_texts; }
    Kind kind() const;

    // The fields that the row edits in inputs.
    Q_INVOKABLE QStringList inputFields() const;
    // The name of a field's input, as "17Width".
    Q_INVOKABLE QString inputName(const QString &field) const;
    Q_INVOKABLE bool isEnabled() const;
    Q_INVOKABLE bool edgeOn(const QString &side) const;
    // Shown in red: too big for every sheet while it takes part.
    Q_INVOKABLE bool inError() const;
    // "4" or "2".
    Q_INVOKABLE QString edgeSizeText() const;

    // The delete question: its title and its sentence, by the kind of row, with the sizes as typed.
    Q_INVOKABLE QString deleteTitle() const;
    Q_INVOKABLE QString deleteQuestion() const;

    // A value as an input first shows it: a number in its shortest form, nothing for an absent value.
    static QString inputText(const QVariant &value);

private:
    // Adds the fields' input names and first texts, with more values, all in one change of the map.
    void addInputs(const QStringList &fields, QVariantHash values = {});

    QQmlPropertyMap *m_texts;
};
