/*
 * Turns the service's JSON answer to a photo or voice upload into either an array of items or one
 * translated message, then sifts the items into pieces and a number of rejects. read checks the
 * envelope, readItems judges the content of each item, and addedText words the outcome from the
 * two counts. Both sources share this path; they differ in the prefix of their translation keys,
 * in the error codes they know and in the text that a voice answer must carry. No state is kept
 * between calls.
 */
#include "editor/SmartReply.h"

#include "core/Numbers.h"
#include "localization/I18n.h"
#include "service/ReplyObject.h"
#include "service/SigningError.h"
#include "ui/inputs/TextRules.h"

#include <QJsonObject>
#include <QStringList>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The digit is the index, so the entry for 0 is a placeholder: a zero part is skipped by the
// callers, and formatCount words a plain zero itself.
constexpr QStringView Units[] = {u"", u"یک", u"دو", u"سه", u"چهار", u"پنج", u"شش", u"هفت", u"هشت", u"نه"};
constexpr QStringView Teens[]
    = {u"ده", u"یازده", u"دوازده", u"سیزده", u"چهارده", u"پانزده", u"شانزده", u"هفده", u"هجده", u"نوزده"};
// The first two entries stay empty because belowHundred takes 0 to 19 from the two tables above.
constexpr QStringView Tens[] = {u"", u"", u"بیست", u"سی", u"چهل", u"پنجاه", u"شصت", u"هفتاد", u"هشتاد", u"نود"};
constexpr QStringView Scales[] = {u"", u"هزار", u"میلیون", u"میلیارد"};
constexpr QStringView And = u" و ";

QString belowHundred(int value)
{
    if (value < 10)
        return Units[value].toString();
    if (value < 20)
        return Teens[value - 10].toString();
    QString words = Tens[value / 10].toString();
    if (value % 10)
        words += And.toString() + Units[value % 10].toString();
    return words;
}

// The counts keep their hundreds as the unit word and "صد", as "دو صد".
QString group(int value)
{
    if (value < 100)
        return belowHundred(value);
    QString words = Units[value / 100].toString() + u" صد"_s;
    if (value % 100)
        words += And.toString() + belowHundred(value % 100);
    return words;
}

// Takes a JSON number or a number written as text; blank text, null, booleans and a missing field
// all give NaN.
double number(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (value.isString() && !value.toString().trimmed().isEmpty())
        return Numbers::fromText(value.toString().trimmed());
    return NAN;
}

// A code that the source's key function doesn't know ends in its general processing error.
QString messageFor(SmartReply::Source source, const QJsonObject &reply)
{
    const QString code = Numbers::jsonToText(reply.value(u"error"_s));
    return I18n::t(source == SmartReply::Source::Image ? SmartReply::imageErrorKey(code)
                                                       : SmartReply::voiceErrorKey(code));
}

} // namespace

QString SmartReply::family(Source source)
{
    return source == Source::Image ? u"newProject.image."_s : u"newProject.voice."_s;
}

QString SmartReply::imageErrorKey(const QString &code)
{
    if (code == u"no_items")
        return u"newProject.image.noItems"_s;
    if (code == u"image_too_large")
        return u"newProject.image.fileTooLarge"_s;
    if (code == u"unsupported_image")
        return u"newProject.image.unsupportedFormat"_s;
    return u"newProject.image.processingError"_s;
}

QString SmartReply::voiceErrorKey(const QString &code)
{
    if (code == u"transcription_failed")
        return u"newProject.voice.transcriptionFailed"_s;
    return u"newProject.voice.processingError"_s;
}

SmartReply::Answer SmartReply::read(Source source, int status, const QByteArray &body)
{
    const std::optional<QJsonObject> parsed = replyObject(body);
    if (!parsed)
        return {.text = I18n::t(family(source) + u"processingError"_s)};
    const QJsonObject &reply = *parsed;
    // Looked for before the status is judged, so that a signing error keeps its own text and
    // holding time instead of becoming a general message.
    if (const auto signing = SigningError::in(reply))
        return {.text = signing->text, .holdMs = SigningError::HoldMs};
    if (status != 200)
        return {.text = messageFor(source, reply)};

    // The comparison is strict: 1 or "true" in this field does not count as success.
    const bool success = reply.value(u"success"_s) == QJsonValue(true);
    const QJsonValue items = reply.value(u"items"_s);
    if (source == Source::Voice) {
        // Only a missing or null text fails here; an empty string passes, and the items decide.
        const QJsonValue text = reply.value(u"text"_s);
        if (!success || text.isUndefined() || text.isNull())
            return {.text = messageFor(source, reply)};
    } else if (!success) {
        return {.text = messageFor(source, reply)};
    }
    // An empty array goes on as an answer with items; readItems then finds none, and addedText
    // says that nothing valid came.
    if (!items.isArray())
        return {.text = I18n::t(family(source) + u"noItems"_s)};
    return {.hasItems = true, .items = items.toArray()};
}

SmartReply::Items SmartReply::readItems(const QJsonArray &items)
{
    Items reading;
    for (const QJsonValue &value : items) {
        // An entry that is not an object becomes an empty one, so its three numbers are NaN and it
        // is counted as invalid.
        const QJsonObject item = value.toObject();
        const double width = number(item.value(u"width"_s));
        const double height = number(item.value(u"height"_s));
        // Cut before the check, so that the number judged is the number stored: 2.9 is both
        // checked and kept as 2.
        const double count = std::trunc(number(item.value(u"count"_s)));
        // A piece holds what the editor's inputs would take, as one read from a workbook does; a missing number is
        // NaN, which fails them.
        if (!TextRules::isPieceSize(width) || !TextRules::isPieceSize(height) || !TextRules::isPieceCount(count)) {
            ++reading.invalid;
            continue;
        }
        const QJsonValue label = item.value(u"label"_s);
        reading.valid.append({width, height, int(count),
                              label.isUndefined() ? QString() : TextRules::pieceLabel(Numbers::jsonToText(label))});
    }
    return reading;
}

QString SmartReply::formatCount(qint64 count, bool rightToLeft)
{
    if (!rightToLeft)
        return Numbers::grouped(QString::number(count));
    if (count == 0)
        return u"صفر"_s;
    QStringList groups;
    qint64 rest = std::abs(count);
    // Splits off three digits at a time from the right, so each new group goes in front. 12005
    // gives 5 first, then 12 with the word for thousand. The limit of 4 keeps the index inside
    // Scales.
    for (int scale = 0; rest > 0 && scale < 4; rest /= 1000, ++scale) {
        // A group of zeros adds no words, so 1000005 reads as one million and five, without a
        // thousand between them.
        if (const int value = int(rest % 1000))
            groups.prepend(scale ? group(value) + u' ' + Scales[scale].toString() : group(value));
    }
    // Past the milliards the words end; such counts never come from one reply.
    if (rest > 0)
        return Numbers::grouped(QString::number(count));
    return groups.join(And);
}

QString SmartReply::addedText(Source source, int added, int invalid, bool rightToLeft)
{
    const QString prefix = family(source);
    // Comes first, so that a reply with nothing but invalid items gets this text and not a count
    // of zero rows.
    if (added == 0)
        return I18n::t(prefix + u"noValidItems"_s);
    if (invalid == 0)
        return I18n::format(prefix + u"rowsAdded"_s, {{u"count"_s, formatCount(added, rightToLeft)}});
    return I18n::format(
        prefix + u"rowsAddedWithInvalid"_s,
        {{u"added"_s, formatCount(added, rightToLeft)}, {u"invalid"_s, formatCount(invalid, rightToLeft)}});
}
