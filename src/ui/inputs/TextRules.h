#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What a text input accepts while the user types, and how a typed number is read and shown.
class TextRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The characters that an input lets the user type. A setting's number also takes the Arabic comma.
    enum Accept { Any, Digits, Decimal, Label, SettingNumber };
    Q_ENUM(Accept)
    // What a catalogue cell holds.
    enum CatalogueKind { CatalogueName, CatalogueNumber, CataloguePrice };
    Q_ENUM(CatalogueKind)
    // How many characters a piece's label input holds, and how many digits its count and its sizes.
    enum PieceLimit { PieceLabel = 8, PieceCount = 4, PieceSize = 5 };
    Q_ENUM(PieceLimit)

    using QObject::QObject;

    static bool accepts(Accept accept, QChar c);

    // The text after the user's edit, with what the user added filtered and held to the limit (0 for none), and
    // the caret after the kept insertion. Only what the user adds is cut: text that stood before stays whole.
    // Gives {text, cursor}.
    Q_INVOKABLE static QVariantMap edit(const QString &before, const QString &after, int cursor, Accept accept,
                                        int limit);

    // Persian and Arabic-Indic digits as Latin ones, and the Arabic decimal separator as ".".
    Q_INVOKABLE static QString normalized(const QString &text);
    // A value as a numeric input shows it: Persian digits in right-to-left layouts.
    Q_INVOKABLE static QString displayed(const QString &value, bool rightToLeft);

    // A size typed into a catalogue cell, as it is stored: one decimal at most, "0" for nothing.
    Q_INVOKABLE static QString decimal(const QString &text);
    // A price as the catalogue shows and stores it: whole, with "," between the thousands; "0" for nothing.
    Q_INVOKABLE static QString price(const QString &text);
    // A stored size with its digits made Latin and its group separators dropped.
    Q_INVOKABLE static QString plainNumber(const QString &text);
    // A product name as the catalogue shows it, with the Arabic yeh.
    Q_INVOKABLE static QString catalogueName(const QString &text);
    // What a piece from outside (a workbook, the service's reply) may hold, as if it had been typed: a label as it
    // would stand in the label input had it been pasted there, and whether a size or a count fits its input.
    static QString pieceLabel(const QString &text);
    static bool isPieceSize(double size);
    static bool isPieceCount(double count);
    // A catalogue cell's stored text as the cell shows it at rest.
    Q_INVOKABLE static QString catalogueShown(CatalogueKind kind, const QString &text);
    // What a commit of a catalogue cell makes of the typed text; an emptied name gives way to the one before.
    Q_INVOKABLE static QString catalogueCleaned(CatalogueKind kind, const QString &text, const QString &before);
};
