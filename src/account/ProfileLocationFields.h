#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class AuthenticatedApiRequest;

struct LocationItem
{
    int id = 0;
    QString name;
    bool operator==(const LocationItem &) const = default;
};

// The province and city pickers of the profile: loads the lists, offers a retry after a failure, and drops every
// answer that arrives after the user moved on or the block was stopped.
class ProfileLocationFields : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The profile makes the pickers")
    Q_PROPERTY(QVariantList provinces READ provinces NOTIFY changed)
    Q_PROPERTY(QVariantList cities READ cities NOTIFY changed)
    Q_PROPERTY(int provinceIndex READ provinceIndex NOTIFY changed)
    Q_PROPERTY(int cityIndex READ cityIndex NOTIFY changed)
    Q_PROPERTY(bool provinceEnabled READ provinceEnabled NOTIFY changed)
    Q_PROPERTY(bool cityEnabled READ cityEnabled NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool errorShown READ errorShown NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool isComplete READ isComplete NOTIFY changed)
    Q_PROPERTY(int provinceId READ provinceId NOTIFY changed)
    Q_PROPERTY(int cityId READ cityId NOTIFY changed)

public:
    using Cancel = std::function<void()>;
    using Requester
        // The failure has the text key that tells what refused a refresh's new tokens, when that is why; else empty.
        = std::function<Cancel(const QString &path, std::function<void(const QString &)>,
                               std::function<void(const QString &savingKey)>)>;

    explicit ProfileLocationFields(Requester requester = {}, QObject *parent = nullptr);
    ~ProfileLocationFields() override;

    // Nullopt for a reply without a list.
    static std::optional<QList<LocationItem>> parseItems(const QString &raw, bool provinces);

    Q_INVOKABLE void load();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void stop();
    // A choice of the user; index 0 is the prompt row.
    Q_INVOKABLE void chooseProvince(int index);
    Q_INVOKABLE void chooseCity(int index);

    QVariantList provinces() const { return rows(m_provinces); }
    QVariantList cities() const { return rows(m_cities); }
    int provinceIndex() const { return m_provinces.selected; }
    int cityIndex() const { return m_cities.selected; }
    bool provinceEnabled() const { return m_provinces.enabled; }
    bool cityEnabled() const { return m_cities.enabled; }
    bool busy() const { return m_busy; }
    bool errorShown() const { return m_errorShown; }
    QString errorText() const;
    bool stopped() const { return m_stopped; }
    int provinceId() const { return m_provinces.selectedId(); }
    int cityId() const { return m_cities.selectedId(); }
    bool isComplete() const { return !m_stopped && !m_busy && provinceId() > 0 && cityId() > 0; }

Q_SIGNALS:
    void changed();

private:
    struct Picker
    {
        QString prompt;
        QList<LocationItem> items;
        int selected = 0;
        bool enabled = false;
        int selectedId() const { return selected > 0 && selected <= items.size() ? items[selected - 1].id : 0; }
        void fill(QList<LocationItem> list, const QString &promptKey);
        void reset(const QString &promptKey);
    };

    static QVariantList rows(const Picker &picker);
    void loadCities(int province);
    void fail(bool province, const QString &savingKey = {});

    Requester m_request;
    QPointer<AuthenticatedApiRequest> m_api;
    Cancel m_cancelProvinces;
    Cancel m_cancelCities;
    Picker m_provinces;
    Picker m_cities;
    int m_generation = 0;
    bool m_stopped = false;
    bool m_busy = false;
    bool m_provinceFailed = false;
    bool m_errorShown = false;
    QString m_refusal;
};
