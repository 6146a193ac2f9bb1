#pragma once

#include "SettingValue.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <array>

class DbTransaction;

// The technical settings as the page holds them: read from the Settings row and five store keys when the page is
// made, and all written again at every change, which also drops the stored request so that the next optimization
// asks anew. Switching the unit converts no number.
class SettingsPage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool millimetres READ millimetres WRITE setMillimetres NOTIFY millimetresChanged)
    Q_PROPERTY(int corner READ corner WRITE setCorner NOTIFY cornerChanged)
    Q_PROPERTY(int priority READ priority WRITE setPriority NOTIFY priorityChanged)
    Q_PROPERTY(QVariantList sheetModels READ sheetModels CONSTANT)
    Q_PROPERTY(QVariantList profileModels READ profileModels CONSTANT)
    // The value whose inline editor is open, else null; one editor at a time.
    Q_PROPERTY(SettingValue *editing READ editing WRITE setEditing NOTIFY editingChanged)
    Q_PROPERTY(QStringList sheetTitles READ sheetTitles CONSTANT)
    Q_PROPERTY(QStringList profileTitles READ profileTitles CONSTANT)

public:
    // The priority codes in the order of the options.
    static const QStringList Priorities;

    explicit SettingsPage(QObject *parent = nullptr);
    // For tests; the shared database otherwise.
    explicit SettingsPage(DbTransaction &db, QObject *parent = nullptr);

    bool millimetres() const { return m_millimetres; }
    void setMillimetres(bool millimetres);
    // 0 top-right, 1 top-left, 2 bottom-right, 3 bottom-left.
    int corner() const { return m_corner; }
    void setCorner(int corner);
    int priority() const { return m_priority; }
    void setPriority(int priority);

    SettingValue *editing() const { return m_editing; }
    void setEditing(SettingValue *value)
    {
        if (m_editing != value) {
            m_editing = value;
            Q_EMIT editingChanged();
        }
    }

    // Before a step or a change of unit: the open editor, which stays open, shows the held value in place of what
    // was typed (typing has already gone to its value).
    Q_INVOKABLE void commitTyped()
    {
        if (m_editing)
            Q_EMIT committing();
    }

    // Blade, margin, waste length, waste width, invoice area.
    QList<SettingValue *> sheetValues() const
    {
        return {m_sheetBlade, m_margin, m_sheetWasteLength, m_sheetWasteWidth, m_invoiceArea};
    }
    // Blade, waste length, minimum remnant.
    QList<SettingValue *> profileValues() const { return {m_profileBlade, m_profileWasteLength, m_remnant}; }
    QVariantList sheetModels() const;
    QVariantList profileModels() const;
    QStringList sheetTitles() const;
    QStringList profileTitles() const;

    // Writes every setting into the row and the store together: both take the change or neither does. A failure is
    // logged, told by its cause, and the page shows what is stored.
    Q_INVOKABLE void save();
    // The event that leaving sends: "newProject" once when the editor asked to come back, else "complete".
    Q_INVOKABLE static QString leavingEvent();

Q_SIGNALS:
    void millimetresChanged();
    void cornerChanged();
    void priorityChanged();
    // Why the change was not saved, in the user's words.
    void saveFailed(const QString &text);
    void editingChanged();
    void committing();

private:
    void load();
    void loadValues();
    DbTransaction &database() const;

    DbTransaction *m_db = nullptr;
    bool m_loading = true;
    QPointer<SettingValue> m_editing;
    bool m_millimetres = false;
    int m_corner = 0;
    int m_priority = 0;
    SettingValue *m_sheetBlade, *m_margin, *m_sheetWasteLength, *m_sheetWasteWidth, *m_invoiceArea;
    SettingValue *m_profileBlade, *m_profileWasteLength, *m_remnant;
    std::array<SettingValue *, 4> m_trims{};
};
