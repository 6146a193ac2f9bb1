#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The displayed texts, and what else depends on the language. A screen keeps the locale that it was built in.
class I18n : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString currentLocale READ currentLocale CONSTANT)
    Q_PROPERTY(bool isRTL READ isRTL CONSTANT)
    Q_PROPERTY(Qt::Alignment textAlign READ textAlign CONSTANT)
    Q_PROPERTY(QString regularFont READ regularFont CONSTANT)
    Q_PROPERTY(QString boldFont READ boldFont CONSTANT)
    Q_PROPERTY(QString regularFont2 READ regularFont2 CONSTANT)
    Q_PROPERTY(QString boldFont2 READ boldFont2 CONSTANT)

public:
    using QObject::QObject;

    static QString currentLocale();
    // A locale without a table selects English.
    static void setLocale(const QString &locale);

    // The current locale's text, else the English one, else the key.
    Q_INVOKABLE static QString t(const QString &key);
    // Fills each "{name}" literally: digits are not converted and no direction marks are added.
    Q_INVOKABLE static QString format(const QString &key, const QVariantMap &values);

    // The text with Persian digits in right-to-left layouts, else as it is.
    Q_INVOKABLE static QString digits(const QString &text);
    // Keeps a date or size in its own order inside a right-to-left sentence.
    Q_INVOKABLE static QString leftToRight(const QString &text);
    // A path or file name for a message: kept left to right inside a right-to-left sentence. A label that shows the
    // message takes messageFont(), so the path keeps its own digits too.
    Q_INVOKABLE static QString path(const QString &path);
    // The face of a message label: the locale's own, or, right to left, the same letters with Latin digits when
    // the message holds a path (a left-to-right run) whose digits the Persian-digit face would turn.
    Q_INVOKABLE static QString messageFont(const QString &message, bool bold = false);

    static bool isRTL();
    static Qt::Alignment textAlign();
    static QString regularFont();
    static QString boldFont();
    static QString regularFont2();
    static QString boldFont2();
};
