/*
 * Turns a JSON object into an Advertisement, replacing whatever is missing or mistyped by a
 * default instead of failing. fromJson() picks among the accepted spellings of a key and passes
 * each value through a converter for text, colour or number. The version is only stored there;
 * versionAdmits() is a separate comparison for the caller to make. The update tests rely on the
 * button types having been lower-cased while reading.
 */
#include "home/Advertisement.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The first key present wins, even when its value is null.
QJsonValue firstOf(const QJsonObject &object, std::initializer_list<QLatin1StringView> keys)
{
    for (QLatin1StringView key : keys) {
        if (object.contains(key))
            return object.value(key);
    }
    return QJsonValue(QJsonValue::Undefined);
}

QString text(const QJsonValue &value)
{
    // A number becomes text, so a version sent as 2.5 reads "2.5"; null, booleans, arrays and
    // objects give an empty text.
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble());
    return {};
}

bool isUsable(const QString &text)
{
    // A lone dash counts as no value.
    return !text.isEmpty() && text != u"-";
}

QList<qint64> numberRuns(const QString &version)
{
    static const QRegularExpression digits(u"[0-9]+"_s);
    QList<qint64> runs;
    // Cutting each run to 15 digits keeps it within qint64, since an overflowing conversion would
    // yield 0. "1.20.3-beta4" gives 1, 20, 3, 4.
    for (auto match = digits.globalMatch(version); match.hasNext();)
        runs.append(match.next().captured().left(15).toLongLong());
    return runs;
}

} // namespace

quint32 Advertisement::colour(const QJsonValue &value, quint32 fallback)
{
    if (value.isUndefined())
        return fallback;
    QString hex = text(value).trimmed();
    if (hex.startsWith(u'#'))
        hex.remove(0, 1);
    else if (hex.startsWith(u"0x", Qt::CaseInsensitive))
        hex.remove(0, 2);
    // Of eight digits the first two are the alpha and are dropped: "0xFF336699" becomes "336699".
    if (hex.size() == 8)
        hex.remove(0, 2);
    // Checked before converting, because a failed toUInt() returns 0 and would pass for black.
    static const QRegularExpression sixDigits(u"^[0-9A-Fa-f]{6}$"_s);
    if (!sixDigits.match(hex).hasMatch())
        return fallback;
    return hex.toUInt(nullptr, 16);
}

qint32 Advertisement::idNumber(const QJsonValue &value)
{
    double number = 0;
    if (value.isDouble())
        number = value.toDouble();
    else if (value.isString())
        number = value.toString().trimmed().toDouble();
    // A text such as "inf" parses to infinity, which has no integer value.
    if (!std::isfinite(number))
        return 0;
    // fmod() brings the number into the range of qint64 before the cast, then the low 32 bits are
    // kept: 7.9 gives 7, 4294967297 gives 1.
    return qint32(qint64(std::trunc(std::fmod(number, 4294967296.0))));
}

bool Advertisement::versionAdmits(const QString &announced, const QString &installed)
{
    const QString wanted = announced.trimmed(), have = installed.trimmed();
    // A version that is missing or holds no digits, on either side, does not hold the announcement
    // back.
    if (!isUsable(wanted) || !isUsable(have))
        return true;
    const QList<qint64> a = numberRuns(wanted), b = numberRuns(have);
    if (a.isEmpty() || b.isEmpty())
        return true;
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        // Past its end a list reads as 0, so "2.1" equals "2.1.0" and is not admitted. Installed
        // 1.9 against announced 1.10 is admitted, as 9 is less than 10.
        const qint64 x = a.value(i), y = b.value(i);
        if (x != y)
            return y < x;
    }
    return false;
}

Advertisement Advertisement::fromJson(const QJsonObject &object)
{
    Advertisement ad;
    ad.rawId = object.value(u"id");
    ad.id = idNumber(ad.rawId);
    ad.title = text(firstOf(object, {"tittle"_L1, "title"_L1}));
    ad.titleColor = colour(firstOf(object, {"tittleColor"_L1, "titleColor"_L1}), 0x000000);
    ad.backColor = colour(object.value(u"backColor"), 0xFFFFFF);
    const QString link = text(object.value(u"imageLink")).trimmed();
    if (isUsable(link)) {
        const QUrl url(link, QUrl::StrictMode);
        if (url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty())
            ad.picture = url;
    }
    ad.version = text(firstOf(object, {"version"_L1, "Version"_L1})).trimmed();

    QJsonValue buttons = firstOf(object, {"buttonJson"_L1, "ButtonJson"_L1});
    // The buttons may come as an array or as a text that itself holds JSON.
    if (buttons.isString()) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(buttons.toString().toUtf8(), &error);
        if (error.error != QJsonParseError::NoError)
            ad.buttonError = error.errorString();
        // Null turns into an empty array below, so an unreadable text means no buttons.
        buttons = document.isArray() ? QJsonValue(document.array()) : QJsonValue();
    }
    for (const QJsonValue &element : buttons.toArray()) {
        if (!element.isObject())
            continue;
        const QJsonObject button = element.toObject();
        ad.buttons.append({text(firstOf(button, {"Type"_L1, "type"_L1})).trimmed().toLower(),
                           text(firstOf(button, {"Text"_L1, "text"_L1})),
                           text(firstOf(button, {"Link"_L1, "link"_L1})).trimmed()});
    }
    return ad;
}

bool Advertisement::asksForUpdate() const
{
    return std::any_of(buttons.begin(), buttons.end(),
                       [](const Button &b) { return b.type == u"update" || b.type == u"updateforce"; });
}

bool Advertisement::forcesUpdate() const
{
    return std::any_of(buttons.begin(), buttons.end(), [](const Button &b) { return b.type == u"updateforce"; });
}

QString Advertisement::idText() const
{
    return text(rawId);
}
