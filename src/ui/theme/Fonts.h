#pragma once

#include <QString>

// The typefaces that ship with the application, under the family names that the texts ask for.
class Fonts
{
public:
    Fonts() = delete;

    // Registers every face once; the application calls it before it builds any text.
    static void install();

    // The face of the printed report, which keeps Latin digits.
    static QString reportFamily();

    // A copy of a TrueType or OpenType file whose name table calls it by another family.
    static QByteArray renamed(const QByteArray &font, const QString &family);
};
