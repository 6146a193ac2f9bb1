/*
 * Checks the WAV, smart reply and photo helpers through their public functions, with small inputs
 * and expected results written out in the tests. The sound tests decode the produced bytes with
 * local readers and feed the resampler from a local sine generator. The reply tests go from raw
 * status and body, through the list of pieces, to the text shown about them. Expected messages are
 * looked up through I18n, so they follow the active language instead of fixed wording.
 */
#include "editor/SmartPhoto.h"
#include "editor/SmartReply.h"
#include "editor/WavAudio.h"
#include "localization/I18n.h"
#include "support/Testing.h"

#include <QBuffer>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>
#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;
using SmartReply::Source;

namespace {

// WAV fields are little endian, so the bytes are converted explicitly and the result does not
// depend on the host. There is no bounds check: the caller must make sure that four bytes exist
// from the offset on.
quint32 u32(const QByteArray &wav, int at)
{
    return qFromLittleEndian<quint32>(wav.constData() + at);
}

quint16 u16(const QByteArray &wav, int at)
{
    return qFromLittleEndian<quint16>(wav.constData() + at);
}

QList<qint16> samplesOf(const QByteArray &pcm)
{
    QList<qint16> out;
    // Testing the second byte of each pair keeps the read inside the array; an odd last byte is
    // dropped.
    for (qsizetype at = 0; at + 1 < pcm.size(); at += 2)
        out << qFromLittleEndian<qint16>(pcm.constData() + at);
    return out;
}

// The sine peaks at 0.5, half of full scale, and holds rate times seconds samples, cut to a whole
// number.
QList<float> tone(double hertz, int rate, double seconds)
{
    QList<float> out;
    for (int i = 0; i < int(rate * seconds); ++i)
        out << float(0.5 * std::sin(2 * std::numbers::pi * hertz * i / rate));
    return out;
}

} // namespace

TEST(WavAudio, TheHeaderDescribesSixteenKilohertzMonoPcm)
{
    // Zero samples must still give a complete 44-byte header with a data length of 0.
    for (const int samples : {0, 16000}) {
        const QByteArray wav = WavAudio::wrap(WavAudio::toPcm16(QList<float>(samples, 0.25f)));
        const int data = samples * 2;
        // An assert, not an expect, because the reads below index up to byte 43 and would run past
        // a shorter array.
        ASSERT_EQ(wav.size(), 44 + data);
        EXPECT_EQ(wav.left(4), "RIFF");
        // The RIFF length leaves out its own eight leading bytes: 44 + data - 8. For 16000 samples
        // that is 32036 in a file of 32044 bytes.
        EXPECT_EQ(u32(wav, 4), quint32(36 + data));
        EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(u32(wav, 16), 16u);
        EXPECT_EQ(u16(wav, 20), 1u) << "PCM";
        EXPECT_EQ(u16(wav, 22), 1u) << "channels";
        EXPECT_EQ(u32(wav, 24), 16000u);
        // Bytes per second: 16000 samples of one channel at two bytes each.
        EXPECT_EQ(u32(wav, 28), 32000u);
        EXPECT_EQ(u16(wav, 32), 2u);
        EXPECT_EQ(u16(wav, 34), 16u);
        EXPECT_EQ(wav.mid(36, 4), "data");
        EXPECT_EQ(u32(wav, 40), quint32(data));
    }
}

TEST(WavAudio, SamplesAreClampedScaledAndCut)
{
    // Negative values scale by 32768 and positive ones by 32767, and the fraction is cut: 0.5
    // gives 16383.5, so 16383, while -0.5 gives exactly -16384. Values beyond full scale stop at
    // the limits instead of wrapping, and NaN becomes silence.
    const QList<float> in{-1.0f, 1.0f, 0.5f, 1.5f, -2.0f, 0.0f, -0.5f, NAN};
    EXPECT_EQ(samplesOf(WavAudio::toPcm16(in)), (QList<qint16>{-32768, 32767, 16383, 32767, -32768, 0, -16384, 0}));
}

TEST(WavAudio, SoundAtAnotherRateIsResampledToSixteenKilohertz)
{
    struct Case
    {
        int rate;
    };
    for (const auto [rate] : {Case{48000}, Case{44100}, Case{8000}, Case{16000}}) {
        const QList<float> out = WavAudio::resample(tone(440, rate, 1), rate, WavAudio::SampleRate);
        // One second stays one second.
        EXPECT_NEAR(out.size(), 16000, 1) << rate;
        // And it is still the same tone. A shrunk sample averages a span of old ones, so it stands for the middle of
        // that span, which lies a little later.
        const double step = double(rate) / WavAudio::SampleRate;
        // At 48000 the step is 3, so an output sample averages old samples 0, 1 and 2 and stands
        // for sample 1, which is 1/48000 s later. Leaving this out would add an error of about
        // 0.029, nearly the whole tolerance below. When the rate rises or stays the same there is
        // no shift.
        const double lag = step > 1 ? (step - 1) / 2 / rate : 0;
        double worst = 0;
        // Ten samples at each end are left out of the comparison, so only the steady middle of the
        // tone is judged.
        for (qsizetype i = 10; i < out.size() - 10; ++i) {
            const double expected = 0.5 * std::sin(2 * std::numbers::pi * 440 * (double(i) / 16000 + lag));
            worst = std::max(worst, std::abs(out[i] - expected));
        }
        EXPECT_LT(worst, 0.03) << rate;
    }
}

TEST(SmartReply, RepliesMapToItemsOrToTheirMessage)
{
    const auto text = [](const char *key) { return I18n::t(QString::fromLatin1(key)); };
    struct Case
    {
        Source source;
        int status;
        QByteArray body;
        bool items;
        QString message;
        int holdMs = 3000;
    };
    // Success must be the JSON boolean true; the string "true" counts as failure, though its error
    // code is still used. An empty image list is an answer with items, but a missing list is not.
    // Voice also needs its text: a missing text is a processing error, an empty one means no
    // items. The same code can depend on source and status: "no_items" has its own message for an
    // image with 422, but not for voice with 503.
    const QList<Case> cases{
        {Source::Image, 200, R"({"success": true, "items": [{"width": 1}]})", true, {}},
        {Source::Image, 200, R"({"success": true, "items": []})", true, {}},
        {Source::Image, 200, R"({"success": true})", false, text("newProject.image.noItems")},
        {Source::Image, 200, R"({"success": "true", "items": [], "error": "image_too_large"})", false,
         text("newProject.image.fileTooLarge")},
        {Source::Image, 200, R"({"success": "true", "items": []})", false, text("newProject.image.processingError")},
        {Source::Image, 422, R"({"error": "unsupported_image"})", false, text("newProject.image.unsupportedFormat")},
        {Source::Image, 422, R"({"error": "no_items"})", false, text("newProject.image.noItems")},
        {Source::Image, 500, "Bad gateway", false, text("newProject.image.processingError")},
        {Source::Image, 200, "{not json", false, text("newProject.image.processingError")},
        {Source::Image, 400, R"({"error": "timestamp_invalid"})", false, text("newProject.deviceTimeError"), 2000},
        {Source::Image, 200, R"({"error": "invalid_signature"})", false,
         text("newProject.authError") + u" (invalid_signature)"_s, 2000},
        {Source::Voice, 200, R"({"success": true, "text": "شصت در چهل", "items": [{"width": 1}]})", true, {}},
        {Source::Voice, 200, R"({"success": true, "items": [{"width": 1}]})", false,
         text("newProject.voice.processingError")},
        {Source::Voice, 200, R"({"success": true, "text": ""})", false, text("newProject.voice.noItems")},
        {Source::Voice, 200, R"({"success": false, "error": "transcription_failed"})", false,
         text("newProject.voice.transcriptionFailed")},
        {Source::Voice, 503, R"({"error": "no_items"})", false, text("newProject.voice.processingError")},
        {Source::Voice, 200, "]]", false, text("newProject.voice.processingError")},
    };
    for (const Case &c : cases) {
        const SmartReply::Answer answer = SmartReply::read(c.source, c.status, c.body);
        EXPECT_EQ(answer.hasItems, c.items) << c.body.constData();
        EXPECT_EQ(answer.text, c.message) << c.body.constData();
        // The hold time is compared only for replies without items, where the message is what the
        // user gets.
        if (!c.items) {
            EXPECT_EQ(answer.holdMs, c.holdMs) << c.body.constData();
        }
    }
}

TEST(SmartReply, OnlyPositiveSizesAndWholeCountsMakePieces)
{
    // The first three entries are valid, the other six are not. A number in a string is accepted,
    // a boolean is not, and a count of 0.5 is cut to 0 and so refused.
    const QJsonArray items = QJsonDocument::fromJson(R"([
        {"width": 60, "height": 40, "count": 2, "label": "درب"},
        {"width": "72.5", "height": 56, "count": 3.9},
        {"width": 10, "height": 10, "count": 1, "label": 7},
        {"width": 0, "height": 40, "count": 2},
        {"width": 60, "count": 2},
        {"width": 60, "height": 40, "count": 0.5},
        {"width": true, "height": 40, "count": 1},
        {"width": -5, "height": 40, "count": 1},
        "not a piece"
    ])")
                                 .array();
    const SmartReply::Items reading = SmartReply::readItems(items);
    // Stops here on a wrong size, since the indexing below needs three pieces.
    ASSERT_EQ(reading.valid.size(), 3);
    EXPECT_EQ(reading.invalid, 6);
    EXPECT_EQ(reading.valid[0].label, u"درب"_s);
    EXPECT_EQ(reading.valid[1].width, 72.5);
    EXPECT_EQ(reading.valid[1].count, 3) << "the fraction is cut";
    EXPECT_EQ(reading.valid[1].label, u""_s);
    EXPECT_EQ(reading.valid[2].label, u"7"_s);
}

TEST(SmartReply, PiecesHoldTheTypedLimitsOfTheirFields)
{
    // As a piece read from a workbook: a size of five typed digits, a count of four, the label that the label
    // input would keep of a paste.
    QJsonArray items = QJsonDocument::fromJson(R"([
        {"width": 99999, "height": 40, "count": 9999, "label": "  Door 12  "},
        {"width": 60, "height": 40, "count": 9999.9, "label": "D-1/2 #A"},
        {"width": 60, "height": 40, "count": 1, "label": "کابینت بالایی"},
        {"width": 100000, "height": 40, "count": 1},
        {"width": 60, "height": 99999.5, "count": 1},
        {"width": 60, "height": 1e300, "count": 1},
        {"width": 60, "height": 40, "count": 10000},
        {"width": 60, "height": 40, "count": 1e9}
    ])")
                           .array();
    items.append(
        QJsonObject{{u"width"_s, 60}, {u"height"_s, 40}, {u"count"_s, 1}, {u"label"_s, u"x"_s.repeated(1000)}});
    // A count is cut before its limit is applied, so 9999.9 passes as 9999, while a height of
    // 99999.5 is not cut and fails. Labels are trimmed before they are shortened to eight
    // characters: cutting "  Door 12  " first would leave "Door 1". Characters such as "-", "/"
    // and "#" are dropped.
    const SmartReply::Items reading = SmartReply::readItems(items);
    EXPECT_EQ(reading.invalid, 5);
    QStringList labels;
    for (const SmartReply::Piece &piece : reading.valid)
        labels.append(piece.label);
    EXPECT_EQ(labels, (QStringList{u"Door 12"_s, u"D12 A"_s, u"کابینت ب"_s, u"xxxxxxxx"_s}));
    // value() returns a default piece when the index is missing, so a short list fails the test
    // instead of crashing it.
    EXPECT_EQ(reading.valid.value(1).count, 9999);
}

TEST(SmartReply, CountsAreWordsRightToLeftAndGroupedDigitsOtherwise)
{
    struct Case
    {
        qint64 count;
        QString words;
        QString digits;
    };
    // Groups are joined with "و", and an empty group is skipped: 2000017 has no thousands part. A
    // single hundred or thousand keeps its "یک".
    const QList<Case> cases{
        {0, u"صفر"_s, u"0"_s},
        {3, u"سه"_s, u"3"_s},
        {13, u"سیزده"_s, u"13"_s},
        {25, u"بیست و پنج"_s, u"25"_s},
        {40, u"چهل"_s, u"40"_s},
        {100, u"یک صد"_s, u"100"_s},
        {1250, u"یک هزار و دو صد و پنجاه"_s, u"1,250"_s},
        {2000017, u"دو میلیون و هفده"_s, u"2,000,017"_s},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SmartReply::formatCount(c.count, true), c.words) << c.count;
        EXPECT_EQ(SmartReply::formatCount(c.count, false), c.digits) << c.count;
    }
    EXPECT_EQ(
        SmartReply::addedText(Source::Image, 3, 2, true),
        I18n::format(u"newProject.image.rowsAddedWithInvalid"_s, {{u"added"_s, u"سه"_s}, {u"invalid"_s, u"دو"_s}}));
    EXPECT_EQ(SmartReply::addedText(Source::Voice, 4, 0, true),
              I18n::format(u"newProject.voice.rowsAdded"_s, {{u"count"_s, u"چهار"_s}}));
    // With nothing added the invalid count is not mentioned, even though five pieces were refused.
    EXPECT_EQ(SmartReply::addedText(Source::Voice, 0, 5, true), I18n::t(u"newProject.voice.noValidItems"_s));
}

TEST(SmartPhoto, PicturesAreShrunkToEighteenHundredOnWhite)
{
    struct Case
    {
        QSize in, out;
    };
    // The longer side is brought down to 1800 and the other follows: 4000 x 3000 is scaled by
    // 0.45. Smaller pictures are not enlarged. For 9000 x 2 the height would be 0.4, so it is held
    // at 1 to keep the picture from vanishing.
    for (const auto &[in, out] : {Case{{4000, 3000}, {1800, 1350}}, Case{{1000, 800}, {1000, 800}},
                                  Case{{3000, 4000}, {1350, 1800}}, Case{{9000, 2}, {1800, 1}}})
        EXPECT_EQ(SmartPhoto::scaledSize(in), out) << in.width() << "x" << in.height();

    QImage clear(4000, 3000, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const QByteArray jpeg = SmartPhoto::encode(clear);
    QBuffer buffer;
    buffer.setData(jpeg);
    // The reader is given no format and opens the buffer itself, so the format is found from the
    // bytes. The buffer must outlive the reader.
    QImageReader reader(&buffer);
    EXPECT_EQ(reader.format(), "jpeg");
    const QImage sent = reader.read();
    EXPECT_EQ(sent.size(), QSize(1800, 1350));
    // JPEG has no alpha, and Qt::transparent is black underneath, so merely dropping the alpha
    // would give a black picture. The margin below 255 leaves room for lossy compression.
    EXPECT_GT(qGray(sent.pixel(900, 700)), 250) << "a transparent picture goes on white";
    EXPECT_TRUE(SmartPhoto::encode(QImage()).isEmpty());
}

TEST(SmartPhoto, HeicAndHeifAreRefused)
{
    // Case does not matter, and the extension counts even when another follows it, as in
    // "b.heic.jpg". A folder called "heic" does not make its files refused.
    for (const auto &[path, refused] :
         {std::pair{u"/a/IMG_1.HEIC"_s, true}, std::pair{u"/a/b.heif"_s, true}, std::pair{u"/a/b.heic.jpg"_s, true},
          std::pair{u"/a/photo.jpg"_s, false}, std::pair{u"/a/heic/photo.png"_s, false}})
        EXPECT_EQ(SmartPhoto::isUnsupportedFormat(path), refused) << path.toStdString();
}
