#pragma once

#include <QString>

// Digits from one script to another. Every other character stays as it is.
namespace Convert_Numbers {

// Folds Arabic-Indic digits too.
QString Convert_Persian2English(QString value);
QString Convert_English2Persian(QString value);

} // namespace Convert_Numbers
