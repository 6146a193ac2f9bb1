#pragma once

#include "ProfileLocationFields.h"
#include "service/SignedClient.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The profile sheet's logic: the job choices, the enabling rule and the save with the account refresh after it.
// It lives with the shell, so a save that ends after its sheet closed still counts.
class ProfileController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(int jobIndex READ jobIndex WRITE setJobIndex NOTIFY changed)
    Q_PROPERTY(QVariantList jobItems READ jobItems NOTIFY changed)
    Q_PROPERTY(ProfileLocationFields *location READ location NOTIFY locationChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)

public:
    explicit ProfileController(QObject *parent = nullptr);

    // The job prompt, then each usable job category.
    static QVariantList jobChoices();
    // Tests hand in their own pickers.
    void setRequester(ProfileLocationFields::Requester requester) { m_requester = std::move(requester); }

    // A fresh form for a sheet that opens, its provinces loading.
    Q_INVOKABLE void begin();
    // The sheet closed: its pickers stop, a save under way goes on.
    Q_INVOKABLE void end();
    // The database goes away: the save and the account refresh are dropped too, and nothing of theirs follows.
    Q_INVOKABLE void abandon();
    Q_INVOKABLE void submit();

    QString name() const { return m_name; }
    void setName(const QString &name);
    int jobIndex() const { return m_jobIndex; }
    void setJobIndex(int index);
    QVariantList jobItems() const { return m_jobItems; }
    ProfileLocationFields *location() const { return m_location; }
    bool canSubmit() const;

Q_SIGNALS:
    void changed();
    void locationChanged();
    void message(const QString &text);
    // The profile is saved: the sheet closes.
    void saved();
    void signInRequired();

private:
    // Tells of a failed request: by what refused the new tokens, when that is why, else as the server's fault.
    void failed(const QString &savingKey = {});
    void refreshAccountInfo();

    SignedClient m_client;
    ProfileLocationFields::Requester m_requester;
    QPointer<ProfileLocationFields> m_location;
    QVariantList m_jobItems;
    QString m_name;
    int m_jobIndex = 0;
    bool m_saving = false;
};
