#include "ProfileLocationFields.h"

#include "localization/I18n.h"
#include "service/AuthenticatedApiRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

int readId(const QJsonValue &value)
{
    double number = 0;
    if (value.isDouble()) {
        number = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        number = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            return 0;
    } else {
        return 0;
    }
    if (!std::isfinite(number) || number < 1 || number > 2147483647.0)
        return 0;
    return static_cast<int>(number);
}

void cancel(ProfileLocationFields::Cancel &pending)
{
    if (pending)
        std::exchange(pending, {})();
}

} // namespace

void ProfileLocationFields::Picker::fill(QList<LocationItem> list, const QString &promptKey)
{
    prompt = I18n::t(promptKey);
    items = std::move(list);
    selected = 0;
    enabled = !items.isEmpty();
}

void ProfileLocationFields::Picker::reset(const QString &promptKey)
{
    fill({}, promptKey);
    enabled = false;
}

ProfileLocationFields::ProfileLocationFields(Requester requester, QObject *parent)
    : QObject(parent)
    , m_request(std::move(requester))
{
    if (!m_request) {
        m_api = new AuthenticatedApiRequest(this);
        m_request = [api = m_api](const QString &path, auto success, auto failure) -> Cancel {
            return api ? api->request(
                       path, std::move(success), [failure] { failure({}); },
                       [failure](const QString &savingKey) { failure(savingKey); })
                       : Cancel([] {});
        };
    }
    m_provinces.reset(u"projects.profile.provincePrompt"_s);
    m_cities.reset(u"projects.profile.cityPrompt"_s);
}

ProfileLocationFields::~ProfileLocationFields()
{
    m_stopped = true;
    cancel(m_cancelProvinces);
    cancel(m_cancelCities);
}

std::optional<QList<LocationItem>> ProfileLocationFields::parseItems(const QString &raw, bool provinces)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(raw.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    QJsonArray list;
    if (document.isArray()) {
        list = document.array();
    } else if (document.isObject() && document.object().value("data"_L1).isArray()) {
        list = document.object().value("data"_L1).toArray();
    } else if (document.isObject() && document.object().value("items"_L1).isArray()) {
        list = document.object().value("items"_L1).toArray();
    } else {
        return std::nullopt;
    }

    const QStringList idNames = provinces ? QStringList{u"id"_s, u"Id"_s, u"idProvince"_s, u"provinceId"_s}
                                          : QStringList{u"id"_s, u"Id"_s, u"idCity"_s, u"cityId"_s};
    QList<LocationItem> items;
    QSet<int> taken;
    for (const QJsonValue &element : std::as_const(list)) {
        const QJsonObject object = element.toObject();
        QJsonValue idValue;
        for (const QString &name : idNames) {
            const QJsonValue candidate = object.value(name);
            if (!candidate.isUndefined() && !candidate.isNull()) {
                idValue = candidate;
                break;
            }
        }
        const int id = readId(idValue);
        const QString name
            = object.contains("name"_L1) ? object.value("name"_L1).toString() : object.value("Name"_L1).toString();
        if (id <= 0 || name.trimmed().isEmpty() || taken.contains(id))
            continue;
        taken.insert(id);
        items.append({id, name});
    }
    return items;
}

QVariantList ProfileLocationFields::rows(const Picker &picker)
{
    QVariantList rows{QVariantMap{{u"id"_s, 0}, {u"name"_s, picker.prompt}}};
    for (const LocationItem &item : picker.items)
        rows.append(QVariantMap{{u"id"_s, item.id}, {u"name"_s, item.name}});
    return rows;
}

void ProfileLocationFields::load()
{
    if (m_stopped)
        return;
    cancel(m_cancelProvinces);
    cancel(m_cancelCities);
    const int generation = ++m_generation;
    m_busy = true;
    m_provinceFailed = false;
    m_errorShown = false;
    m_provinces.reset(u"projects.profile.locationLoading"_s);
    m_cities.reset(u"projects.profile.cityPrompt"_s);
    Q_EMIT changed();

    m_cancelProvinces = m_request(
        u"/api/v1/provinces?idCountry=1"_s,
        [this, generation](const QString &text) {
            if (m_stopped || generation != m_generation)
                return;
            m_cancelProvinces = {};
            const auto items = parseItems(text, true);
            if (!items || items->isEmpty()) {
                fail(true);
                return;
            }
            m_provinces.fill(*items, u"projects.profile.provincePrompt"_s);
            m_busy = false;
            Q_EMIT changed();
        },
        [this, generation](const QString &savingKey) {
            if (m_stopped || generation != m_generation)
                return;
            m_cancelProvinces = {};
            fail(true, savingKey);
        });
}

void ProfileLocationFields::chooseProvince(int index)
{
    if (m_stopped || index < 0 || index > m_provinces.items.size() || index == m_provinces.selected)
        return;
    m_provinces.selected = index;
    cancel(m_cancelCities);
    ++m_generation;
    m_errorShown = false;
    m_cities.reset(u"projects.profile.cityPrompt"_s);
    m_busy = provinceId() > 0;
    Q_EMIT changed();
    if (provinceId() > 0)
        loadCities(provinceId());
}

void ProfileLocationFields::chooseCity(int index)
{
    if (m_stopped || index < 0 || index > m_cities.items.size() || index == m_cities.selected)
        return;
    m_cities.selected = index;
    Q_EMIT changed();
}

void ProfileLocationFields::loadCities(int province)
{
    const int generation = m_generation;
    m_cities.reset(u"projects.profile.locationLoading"_s);
    Q_EMIT changed();
    const auto current
        = [this, generation, province] { return !m_stopped && generation == m_generation && provinceId() == province; };
    m_cancelCities = m_request(
        u"/api/v1/cities?idProvince="_s + QString::number(province),
        [this, current](const QString &text) {
            if (!current())
                return;
            m_cancelCities = {};
            const auto items = parseItems(text, false);
            if (!items || items->isEmpty()) {
                fail(false);
                return;
            }
            m_cities.fill(*items, u"projects.profile.cityPrompt"_s);
            m_busy = false;
            Q_EMIT changed();
        },
        [this, current](const QString &savingKey) {
            if (!current())
                return;
            m_cancelCities = {};
            fail(false, savingKey);
        });
}

QString ProfileLocationFields::errorText() const
{
    return I18n::t(m_refusal.isEmpty() ? u"projects.profile.locationError"_s : m_refusal);
}

void ProfileLocationFields::fail(bool province, const QString &savingKey)
{
    m_refusal = savingKey;
    m_busy = false;
    m_provinceFailed = province;
    if (province)
        m_provinces.reset(u"projects.profile.provincePrompt"_s);
    else
        m_cities.reset(u"projects.profile.cityPrompt"_s);
    m_errorShown = true;
    Q_EMIT changed();
}

void ProfileLocationFields::retry()
{
    if (m_stopped)
        return;
    if (m_provinceFailed || provinceId() <= 0) {
        load();
        return;
    }
    m_busy = true;
    m_errorShown = false;
    Q_EMIT changed();
    ++m_generation;
    loadCities(provinceId());
}

void ProfileLocationFields::stop()
{
    if (m_stopped)
        return;
    m_stopped = true;
    ++m_generation;
    cancel(m_cancelProvinces);
    cancel(m_cancelCities);
}
