/*
 * Keeps the accounts in memory and mirrors them in accounts.json. The constructor reads that file
 * once; after that, each change is made under m_mutex and the whole list is written again by
 * save() before the lock is released. signIn() adds a login to an account, refresh() moves that
 * login on to its next generation, and caller() accepts an access token only while the login it
 * names is still held. The remaining public methods look an account up by user id to read or
 * change its profile, inbox or push tokens. The private helpers take no lock themselves: m_mutex
 * is not recursive, so a public method holds it and calls only them.
 */
#include "Accounts.h"

#include "Places.h"
#include "Token.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Divisions drop the remainder, so an age is rounded down to its unit: 3599 seconds give 59
// minutes, and 86399 give 23 hours.
QString ago(qint64 seconds)
{
    if (seconds < 60)
        return u"لحظاتی پیش"_s;
    if (seconds < 3600)
        return u"%1 دقیقه پیش"_s.arg(seconds / 60);
    if (seconds < 86400)
        return u"%1 ساعت پیش"_s.arg(seconds / 3600);
    return u"%1 روز پیش"_s.arg(seconds / 86400);
}

} // namespace

// The secrets are kept by reference and must outlive this object. load() runs without the lock,
// since no other thread can have the object yet; if it throws, no object comes into being.
Accounts::Accounts(const QString &folder, const Secrets &secrets, Clock clock)
    : m_path(QDir(folder).filePath(u"accounts.json"_s))
    , m_secrets(secrets)
    , m_tokenKey(secrets.derive("access-token"))
    , m_clock(std::move(clock))
{
    load();
}

QJsonObject Accounts::signIn(const QString &phone, const QString &deviceId)
{
    const qint64 now = m_clock();
    const std::lock_guard lock(m_mutex);
    auto account
        = std::find_if(m_accounts.begin(), m_accounts.end(), [&](const Account &a) { return a.phone == phone; });
    if (account == m_accounts.end()) {
        Account fresh;
        // Accounts are only ever appended, so the last one has the highest id and ids stay unique.
        // The first account gets 1, which leaves 0 free to mean no account.
        fresh.id = m_accounts.isEmpty() ? 1 : m_accounts.last().id + 1;
        fresh.phone = phone;
        m_accounts.append(fresh);
        // Appending may move the list's elements, so the iterator is taken anew.
        account = m_accounts.end() - 1;
    }
    // Logins stand oldest first. With eight held, a ninth sign-in drops the first, and that
    // login's refresh and access tokens stop working at once, because both are looked up by login
    // id.
    if (account->logins.size() >= loginsPerAccount)
        account->logins.removeFirst();
    Login login;
    login.id = Secrets::randomHex(16);
    login.apiKey = Secrets::randomHex(16);
    login.deviceId = deviceId;
    login.refreshExpires = now + refreshLifetime;
    account->logins.append(login);
    QJsonObject reply = tokens(*account, account->logins.last(), now);
    reply["api_key"] = login.apiKey;
    // caller() encodes the secret in the same way; the two must stay alike, or the client and the
    // service would hold different text for one secret.
    reply["api_secret"] = QString::fromLatin1(apiSecret(login.id).toBase64(QByteArray::Base64UrlEncoding));
    save();
    return reply;
}

std::optional<QJsonObject> Accounts::refresh(const QJsonValue &userId, const QString &refreshToken)
{
    const qint64 now = m_clock();
    // A token is the login id, a dot and the hash, so the part before the first dot finds the
    // login without trying each hash.
    const QString loginId = refreshToken.section(u'.', 0, 0);
    const std::lock_guard lock(m_mutex);
    for (Account &account : m_accounts) {
        for (Login &login : account.logins) {
            if (login.id != loginId)
                continue;
            // The expected token is computed again from the login. The method needs this-> because
            // the parameter of the same name hides it.
            const auto matches = [&](qint64 generation) {
                return Secrets::same(refreshToken.toLatin1(), this->refreshToken(login, generation).toLatin1());
            };
            const bool current = matches(login.generation);
            // If the token of generation 3 is used at 1000, the login moves to generation 4 and
            // previousUntil becomes 1060. The old token is still answered at 1059 but not at 1060,
            // and one of generation 2 matches neither test.
            const bool previous = !current && now < login.previousUntil && matches(login.generation - 1);
            // The client sends no user id when it has none stored.
            const bool named = !userId.isNull() && !userId.isUndefined();
            // The id may come as a number or as text; both are compared as decimal text.
            const QString claimed = userId.isDouble() ? QString::number(userId.toInteger()) : userId.toString();
            if ((!current && !previous) || now >= login.refreshExpires
                || (named && claimed != QString::number(account.id)))
                return std::nullopt;
            // Only the current token moves the login on. If the previous one did so too, two
            // requests sharing an old token would each advance the generation, and the successor
            // given to the first would already be outdated.
            if (current) {
                ++login.generation;
                login.refreshExpires = now + refreshLifetime;
                login.previousUntil = now + refreshGrace;
            }
            QJsonObject reply = tokens(account, login, now);
            save();
            return reply;
        }
    }
    return std::nullopt;
}

// Fills in the caller only when the result is Valid; otherwise it is left as it was.
Accounts::Check Accounts::caller(const QByteArray &accessToken, Caller &caller) const
{
    const auto claims = Token::read(m_tokenKey, accessToken);
    if (!claims)
        return Check::Invalid;
    // Text that is no number becomes 0, which no account has, as ids start at 1.
    const qint64 userId = claims->value("sub").toString().toLongLong();
    const QString loginId = claims->value("sid").toString();
    const std::lock_guard lock(m_mutex);
    const Account *account = find(userId);
    if (!account)
        return Check::Invalid;
    const auto login
        = std::find_if(account->logins.begin(), account->logins.end(), [&](const Login &s) { return s.id == loginId; });
    if (login == account->logins.end())
        return Check::Invalid;
    // Expiry is tested last, so Expired is reported only for a token whose login still exists;
    // with the login gone, the answer is Invalid even for an old token.
    if (m_clock() >= claims->value("exp").toInteger())
        return Check::Expired;
    caller = {userId, login->apiKey, apiSecret(login->id).toBase64(QByteArray::Base64UrlEncoding)};
    return Check::Valid;
}

QJsonObject Accounts::info(qint64 userId) const
{
    const std::lock_guard lock(m_mutex);
    const Account *account = find(userId);
    if (!account)
        return {};
    return {{"FullName", account->name}, {"Job", Places::jobName(account->jobId)}, {"jobId", account->jobId},
            {"CityId", account->cityId}, {"isComplateProfile", account->complete}, {"phoneOrEmail", account->phone}};
}

void Accounts::saveProfile(qint64 userId, const QString &name, int jobId, int cityId)
{
    const std::lock_guard lock(m_mutex);
    Account *account = find(userId);
    if (!account)
        return;
    // Read before the flag is set below, so that the thanks go out with the first saved profile
    // and not with later edits.
    const bool first = !account->complete;
    account->name = name;
    account->jobId = jobId;
    account->cityId = cityId;
    account->complete = true;
    if (first)
        addNotice(*account, u"MANUAL_COMPLATEINFO"_s, u"اطلاعات حساب شما ثبت شد"_s,
                  u"از اینکه اطلاعات کارگاه خود را تکمیل کردید سپاسگزاریم."_s);
    save();
}

QJsonArray Accounts::inbox(qint64 userId) const
{
    // The time is read before the lock is taken, so a notice added meanwhile can be dated later
    // than this; its age is then counted as 0.
    const qint64 now = m_clock();
    const std::lock_guard lock(m_mutex);
    QJsonArray out;
    if (const Account *account = find(userId)) {
        // Newest first.
        for (auto it = account->inbox.crbegin(); it != account->inbox.crend(); ++it)
            out.append(QJsonObject{{"Id", it->id},
                                   {"IsRead", it->read},
                                   {"Title", it->title},
                                   {"Body", it->body},
                                   {"RuleCode", it->rule},
                                   {"Remaing", ago(std::max<qint64>(0, now - it->at))}});
    }
    return out;
}

// True means that the notice exists, even if it was read before; in that case nothing is written.
// False means an unknown account or notice.
bool Accounts::markRead(qint64 userId, qint64 notificationId)
{
    const std::lock_guard lock(m_mutex);
    Account *account = find(userId);
    if (!account)
        return false;
    for (Notice &notice : account->inbox) {
        if (notice.id == notificationId) {
            if (!notice.read) {
                notice.read = true;
                save();
            }
            return true;
        }
    }
    return false;
}

void Accounts::notify(qint64 userId, const QString &rule, const QString &title, const QString &body)
{
    const std::lock_guard lock(m_mutex);
    if (Account *account = find(userId)) {
        addNotice(*account, rule, title, body);
        save();
    }
}

void Accounts::notifyFirstPlan(qint64 userId)
{
    const std::lock_guard lock(m_mutex);
    Account *account = find(userId);
    if (!account || account->planned)
        return;
    // The flag is saved with the account, apart from the inbox, so the notice does not come back
    // after it has been pushed out by newer ones.
    account->planned = true;
    addNotice(*account, u"FIRST_OPTIMIZATION_SUCCESS"_s, u"اولین نقشه برش شما آماده شد"_s,
              u"نخستین بهینه‌سازی شما با موفقیت انجام شد."_s);
    save();
}

void Accounts::setPushToken(qint64 userId, const QString &deviceId, const QString &token)
{
    const std::lock_guard lock(m_mutex);
    Account *account = find(userId);
    if (!account)
        return;
    QList<PushToken> &tokens = account->pushTokens;
    const auto known
        = std::find_if(tokens.begin(), tokens.end(), [&](const PushToken &t) { return t.deviceId == deviceId; });
    // Each visit of the home screen tells the token again; only news is written.
    if (known != tokens.end() && known->token == token && known + 1 == tokens.end())
        return;
    // Removing the entry and appending it again keeps one per device and moves it to the end. With
    // devices A, B held, a call from A leaves B, A, even when its token is unchanged.
    if (known != tokens.end())
        tokens.erase(known);
    tokens.append({deviceId, token});
    while (tokens.size() > devicesPerAccount)
        tokens.removeFirst();
    save();
}

// The caller must hold m_mutex. The pointer leads into m_accounts and must not be used after the
// lock is released, as a new account may move the elements.
Accounts::Account *Accounts::find(qint64 userId)
{
    for (Account &account : m_accounts)
        if (account.id == userId)
            return &account;
    return nullptr;
}

const Accounts::Account *Accounts::find(qint64 userId) const
{
    // Casting const away is harmless here: the other overload changes nothing, and the result is
    // const again.
    return const_cast<Accounts *>(this)->find(userId);
}

// Call it after the generation and expiry are set, since it reads both from the login. A token
// renewed at 1000 and answered again at 1030 reports 2591970 seconds left, not the full 2592000.
QJsonObject Accounts::tokens(const Account &account, const Login &login, qint64 now) const
{
    const QJsonObject claims{
        {"sub", QString::number(account.id)}, {"sid", login.id}, {"iat", now}, {"exp", now + accessLifetime}};
    return {{"access_token", QString::fromLatin1(Token::issue(m_tokenKey, claims))},
            {"refresh_token", refreshToken(login, login.generation)},
            {"expires_in", accessLifetime},
            {"refresh_expires_in", login.refreshExpires - now},
            {"token_type", "Bearer"}};
}

// The same login and generation always give the same token, which lets refresh() check one without
// having stored it. Changing the label, the separator or the encoding would end every refresh
// token already handed out.
QString Accounts::refreshToken(const Login &login, qint64 generation) const
{
    const QByteArray mac
        = Secrets::hmac(m_secrets.derive("refresh-token"), login.id.toLatin1() + '/' + QByteArray::number(generation));
    return login.id + u'.'
        + QString::fromLatin1(mac.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QByteArray Accounts::apiSecret(const QString &loginId) const
{
    // The prefix keeps these labels apart from those of the access and refresh token keys.
    return m_secrets.derive("api-secret/" + loginId.toLatin1());
}

// The caller holds m_mutex and saves afterwards. Notice numbers run across all accounts, and the
// next one is saved too, so a restart does not hand out a number again.
void Accounts::addNotice(Account &account, const QString &rule, const QString &title, const QString &body)
{
    account.inbox.append({m_nextNotice++, rule, title, body, m_clock(), false});
    while (account.inbox.size() > inboxSize)
        account.inbox.removeFirst();
}

void Accounts::load()
{
    QFile file(m_path);
    // No file yet means a first start with no accounts.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error((m_path + u": "_s + file.errorString()).toStdString());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // Never start over a damaged file: the next save would drop every account.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw std::runtime_error((m_path + u": damaged"_s).toStdString());
    const QJsonObject root = document.object();
    // A missing number reads as 0 and is raised to 1.
    m_nextNotice = std::max<qint64>(1, root["nextNotice"].toInteger());
    for (const QJsonValue &value : root["accounts"].toArray()) {
        const QJsonObject a = value.toObject();
        // Values are given by position, so they must follow the order of the fields in Account;
        // the same holds for the logins and notices below.
        Account account{a["id"].toInteger(),
                        a["phone"].toString(),
                        a["name"].toString(),
                        a["jobId"].toInt(),
                        a["cityId"].toInt(),
                        a["complete"].toBool(),
                        a["planned"].toBool(),
                        {},
                        {},
                        {}};
        // Older files kept the tokens by device, in no order.
        const QJsonValue tokens = a["pushTokens"];
        // A value of the other kind converts to an empty object or array, so only one of the two
        // loops adds anything.
        const QJsonObject byDevice = tokens.toObject();
        for (auto it = byDevice.begin(); it != byDevice.end(); ++it)
            account.pushTokens.append({it.key(), it.value().toString()});
        for (const QJsonValue &t : tokens.toArray())
            account.pushTokens.append({t["deviceId"].toString(), t["token"].toString()});
        while (account.pushTokens.size() > devicesPerAccount)
            account.pushTokens.removeFirst();
        for (const QJsonValue &s : a["logins"].toArray()) {
            const QJsonObject o = s.toObject();
            account.logins.append({o["id"].toString(), o["apiKey"].toString(), o["generation"].toInteger(),
                                   o["refreshExpires"].toInteger(), o["previousUntil"].toInteger(),
                                   o["deviceId"].toString()});
        }
        for (const QJsonValue &n : a["inbox"].toArray()) {
            const QJsonObject o = n.toObject();
            account.inbox.append({o["id"].toInteger(), o["rule"].toString(), o["title"].toString(),
                                  o["body"].toString(), o["at"].toInteger(), o["read"].toBool()});
        }
        m_accounts.append(account);
    }
}

// The caller holds m_mutex. Each key here must match the one load() reads: a missing key raises no
// error there, but silently becomes an empty or zero value.
void Accounts::save() const
{
    QJsonArray accounts;
    for (const Account &account : m_accounts) {
        QJsonArray logins, inbox, tokens;
        for (const Login &s : account.logins)
            logins.append(QJsonObject{{"id", s.id},
                                      {"apiKey", s.apiKey},
                                      {"generation", s.generation},
                                      {"refreshExpires", s.refreshExpires},
                                      {"previousUntil", s.previousUntil},
                                      {"deviceId", s.deviceId}});
        for (const PushToken &t : account.pushTokens)
            tokens.append(QJsonObject{{"deviceId", t.deviceId}, {"token", t.token}});
        for (const Notice &n : account.inbox)
            inbox.append(QJsonObject{
                {"id", n.id}, {"rule", n.rule}, {"title", n.title}, {"body", n.body}, {"at", n.at}, {"read", n.read}});
        accounts.append(QJsonObject{{"id", account.id},
                                    {"phone", account.phone},
                                    {"name", account.name},
                                    {"jobId", account.jobId},
                                    {"cityId", account.cityId},
                                    {"complete", account.complete},
                                    {"planned", account.planned},
                                    {"logins", logins},
                                    {"inbox", inbox},
                                    {"pushTokens", tokens}});
    }
    const QJsonObject root{{"nextNotice", m_nextNotice}, {"accounts", accounts}};
    PrivateFile::write(m_path, QJsonDocument(root).toJson(QJsonDocument::Compact));
}
