#pragma once

#include "files/ExportFileActions.h"
#include "workbook/ExcelFilePicker.h"
#include "workbook/ProjectExcelImport.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What the import sheet decides: the material choices, when importing may start, the pick and read of a workbook,
// and the one error line.
class ExcelImportController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool branch READ branch WRITE setBranch NOTIFY choicesChanged)
    // "CM" or "MM".
    Q_PROPERTY(QString unit MEMBER m_unit NOTIFY unitChanged)
    // {id, name}; the first, id 0, stands for no material.
    Q_PROPERTY(QVariantList choices READ choices NOTIFY choicesChanged)
    Q_PROPERTY(bool hasProducts READ hasProducts NOTIFY choicesChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY stateChanged)
    // A number in QML, which has no 64-bit integer.
    Q_PROPERTY(double selectedProductId READ selectedProductNumber NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool canImport READ canImport NOTIFY stateChanged)
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY unitChanged)

public:
    explicit ExcelImportController(QObject *parent = nullptr);

    bool branch() const { return m_branch; }
    void setBranch(bool branch);
    QVariantList choices() const;
    bool hasProducts() const { return m_choices.size() > 1; }
    int selectedIndex() const { return m_selected; }
    qint64 selectedProductId() const;
    double selectedProductNumber() const { return double(selectedProductId()); }
    bool loading() const { return m_loading; }
    bool canImport() const { return !m_loading && !m_closing && selectedProductId() > 0; }
    QString error() const { return m_error; }
    QString message() const;

    // Reads the materials of the project's kind afresh.
    Q_INVOKABLE void loadProducts();
    Q_INVOKABLE void choose(int index);
    Q_INVOKABLE void browse();
    Q_INVOKABLE void showError(const QString &text);
    // Appends the pieces of the last import to the open project in one transaction; false, with the error shown,
    // when nothing was stored.
    Q_INVOKABLE bool store();
    // The sheet is leaving: a pick under way is dropped.
    Q_INVOKABLE void close();

    // The workbook as the picker would hand it over.
    void readWorkbook(const QByteArray &bytes);
    ExcelFilePicker &picker() { return m_picker; }

Q_SIGNALS:
    void choicesChanged();
    void unitChanged();
    void stateChanged();
    // An error was set, so that the sheet brings its line into view, whatever set it.
    void errorShown();
    void imported(int count, qint64 productId);

private:
    QString selectText() const;

    bool m_branch = false;
    QString m_unit = QStringLiteral("CM");
    QList<QPair<qint64, QString>> m_choices;
    int m_selected = 0;
    bool m_loading = false;
    bool m_closing = false;
    QString m_error;
    QList<ImportedPiece> m_rows;
    qint64 m_rowsProduct = 0;
    ExcelFilePicker m_picker;
};

// What the export sheet decides: saving once, then opening the folder, sharing, and the message that tells how it
// went.
class ExcelExportController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString fileName MEMBER m_fileName NOTIFY fileChanged)
    Q_PROPERTY(QByteArray data MEMBER m_data NOTIFY fileChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
    Q_PROPERTY(bool messageIsError READ messageIsError NOTIFY stateChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(QString savedFile READ savedFile NOTIFY stateChanged)

public:
    explicit ExcelExportController(QObject *parent = nullptr);
    ~ExcelExportController() override;

    static ExportFileActions::Kind kind();

    QString message() const { return m_message; }
    bool messageIsError() const { return m_isError; }
    bool busy() const { return m_files.isPending(); }
    QString savedFile() const { return m_saved; }

    // Saves, or once saved opens the folder.
    Q_INVOKABLE void save();
    Q_INVOKABLE void share();
    Q_INVOKABLE void close();
    ExportFileActions &files() { return m_files; }

Q_SIGNALS:
    void fileChanged();
    void stateChanged();
    void dismissRequested();

private:
    void setMessage(const QString &text, bool error);

    ExportFileActions m_files;
    QString m_fileName;
    QByteArray m_data;
    QString m_message;
    bool m_isError = false;
    bool m_closing = false;
    QString m_saved;
};
