/*
 * Backs the import and export sheets with state that QML binds to. An import goes from a chosen
 * material through browse() to readWorkbook(), which parses the pieces, keeps them and emits
 * imported(); they reach the database only when store() is called. An export saves its data once,
 * after which save() opens the folder instead. Both controllers set a closing flag and dispose
 * their file helper in close(), so a pick or save answered later changes nothing.
 */
#include "workbook/ExcelSheets.h"

#include "core/Failure.h"
#include "data/DbTransaction.h"
#include "localization/I18n.h"
#include "state/PubValue.h"

using namespace Qt::StringLiterals;

ExcelImportController::ExcelImportController(QObject *parent)
    : QObject(parent)
{
    m_error = selectText();
}

void ExcelImportController::setBranch(bool branch)
{
    // A controller left at the default false gets no choices from here, since setting the same
    // value returns early; loadProducts() has to be called for it.
    if (m_branch == branch)
        return;
    m_branch = branch;
    loadProducts();
}

void ExcelImportController::loadProducts()
{
    m_choices.clear();
    // The entry for no material goes in before the query, so a failing database still leaves a
    // list with index 0 to select.
    m_choices.append({0, QString()});
    try {
        for (const ProductRow &product : DbTransaction::getInstance().loadProducts().rows())
            if (product.type == (m_branch ? 2 : 1))
                m_choices.append({product.id, product.name});
    } catch (const Failure &failure) {
        qDebug() << "[ExcelImportSheet] materials unavailable:" << failure.message();
    }
    // Indexes may mean other materials in the new list, so the selection falls back to none.
    m_selected = 0;
    m_error = selectText();
    Q_EMIT choicesChanged();
    Q_EMIT stateChanged();
}

QVariantList ExcelImportController::choices() const
{
    QVariantList list;
    for (qsizetype i = 0; i < m_choices.size(); ++i) {
        const QString first = !hasProducts() ? u"excel.importNoProducts"_s
            : m_branch                       ? u"excel.importBranchType"_s
                                             : u"excel.importSheetType"_s;
        list.append(
            QVariantMap{{u"id"_s, m_choices[i].first}, {u"name"_s, i == 0 ? I18n::t(first) : m_choices[i].second}});
    }
    return list;
}

qint64 ExcelImportController::selectedProductId() const
{
    return m_selected > 0 && m_selected < m_choices.size() ? m_choices[m_selected].first : 0;
}

QString ExcelImportController::selectText() const
{
    return I18n::t(m_branch ? u"excel.importSelectBranchMaterial"_s : u"excel.importSelectSheetMaterial"_s);
}

QString ExcelImportController::message() const
{
    const QString hint = m_branch ? u"excel.importBranchHint"_s : u"excel.importUnitHint"_s;
    return I18n::t(u"excel.importMessage"_s) + u'\n' + I18n::format(hint, {{u"unit"_s, m_unit}});
}

void ExcelImportController::choose(int index)
{
    if (m_closing || m_loading || index < 0 || index >= m_choices.size())
        return;
    m_selected = index;
    m_error = index == 0 ? selectText() : QString();
    Q_EMIT stateChanged();
}

void ExcelImportController::browse()
{
    if (!canImport())
        return;
    // Set before the picker starts, because it can answer within the call, for instance when iOS
    // offers no picker. Both callbacks may hold this: m_picker is the last member, so it is
    // destroyed first and then calls neither.
    m_loading = true;
    m_error.clear();
    Q_EMIT stateChanged();
    m_picker.browse(
        [this](const QByteArray &bytes) {
            m_loading = false;
            Q_EMIT stateChanged();
            if (!bytes.isEmpty())
                readWorkbook(bytes);
        },
        [this](const QString &text) {
            m_loading = false;
            showError(text);
        });
}

void ExcelImportController::readWorkbook(const QByteArray &bytes)
{
    if (m_closing)
        return;
    try {
        m_rows = ProjectExcelImport::read(bytes, m_branch, m_unit);
    } catch (const Failure &failure) {
        // Pieces of an earlier import are dropped, so store() cannot append them after a failed
        // read.
        m_rows.clear();
        return showError(failure.message());
    }
    // The material is kept with the pieces, so a later choice does not change where store() puts
    // them.
    m_rowsProduct = selectedProductId();
    Q_EMIT imported(int(m_rows.size()), m_rowsProduct);
}

bool ExcelImportController::store()
{
    try {
        ProjectExcelImport::append(DbTransaction::getInstance(), m_rows, m_rowsProduct, PubValue::PROJECT_ID, m_branch);
    } catch (const std::exception &error) {
        qDebug() << "[ExcelImportSheet] import not stored:" << error.what();
        // A full disk, a database that may not be written or a failing device is told as such; any other refusal
        // points at the material chosen.
        const auto *failure = dynamic_cast<const Failure *>(&error);
        const bool named = failure && failure->cause() != Failure::Cause::Unknown;
        showError(I18n::t(named ? Failure::savingKey(*failure) : u"excel.importSaveError"_s));
        return false;
    }
    // Cleared only on success: after a failure the pieces stay for another store(), and after a
    // success a second call does not append them again.
    m_rows.clear();
    return true;
}

void ExcelImportController::showError(const QString &text)
{
    m_error = text;
    // The text is announced before errorShown(), so the sheet's line already has it when it is
    // brought into view.
    Q_EMIT stateChanged();
    if (!text.isEmpty())
        Q_EMIT errorShown();
}

void ExcelImportController::close()
{
    if (m_closing)
        return;
    m_closing = true;
    m_loading = false;
    m_picker.dispose();
    Q_EMIT stateChanged();
}

ExcelExportController::ExcelExportController(QObject *parent)
    : QObject(parent)
    , m_files(kind())
    , m_message(I18n::t(u"excel.message"_s))
{
}

ExcelExportController::~ExcelExportController()
{
    m_files.dispose();
}

ExportFileActions::Kind ExcelExportController::kind()
{
    return {u"xlsx"_s,
            u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"_s,
            u"Excel"_s,
            u"excel.saveTitle"_s,
            u"excel.saveError"_s,
            u"excel.permissionDenied"_s,
            true};
}

void ExcelExportController::setMessage(const QString &text, bool error)
{
    m_message = text;
    m_isError = error;
    Q_EMIT stateChanged();
}

void ExcelExportController::save()
{
    if (m_closing || busy())
        return;
    // Once a file is saved, further calls open its folder; dismissal is asked for only if that
    // worked, else the message names the folder.
    if (!m_saved.isEmpty()) {
        if (ExportFileActions::openSavedFolder(m_saved))
            Q_EMIT dismissRequested();
        else
            setMessage(I18n::format(u"excel.openFolderError"_s,
                                    {{u"path"_s, I18n::path(ExportFileActions::savedFolderLocation(m_saved))}}),
                       true);
        return;
    }
    m_files.save(
        m_data, m_fileName,
        [this](const QString &file) {
            if (m_closing)
                return;
            // Without a file nothing was saved: the message stays, the signal only refreshes the
            // bound state, and the next save() tries again.
            if (file.isEmpty())
                return Q_EMIT stateChanged();
            m_saved = file;
            // The path reads left to right inside the right-to-left message, its folders in order.
            const QString path = I18n::path(ExportFileActions::savedLocation(file));
            setMessage(I18n::format(u"excel.saved"_s, {{u"path"_s, path}}), false);
        },
        [this](const QString &text) {
            if (!m_closing)
                setMessage(text, true);
        });
    // busy() has no signal of its own, so its change after the start is announced here.
    Q_EMIT stateChanged();
}

void ExcelExportController::share()
{
    if (m_closing || busy())
        return;
    if (!m_files.share(m_data, m_fileName))
        setMessage(I18n::t(u"excel.shareError"_s), true);
}

void ExcelExportController::close()
{
    m_closing = true;
    m_files.dispose();
    Q_EMIT stateChanged();
}
