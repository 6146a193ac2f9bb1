/*
 * Turns recorded float samples into a WAV file in memory through three independent steps:
 * resample, then toPcm16, then wrap. The resampling must come first, because the header states the
 * fixed rate whatever the bytes hold.
 */
#include "editor/WavAudio.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace {

// The type decides how many bytes are written, so each header field has to be cast to its exact
// width.
template <typename T>
void put(QByteArray &out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

} // namespace

QByteArray WavAudio::toPcm16(const QList<float> &samples)
{
    QByteArray pcm;
    pcm.reserve(samples.size() * 2);
    for (const float sample : samples) {
        // NaN counts as silence.
        const double clamped = std::isnan(sample) ? 0.0 : std::clamp(double(sample), -1.0, 1.0);
        // The 16-bit range is uneven: 1.0 times 32768 would not fit, while -1.0 reaches -32768
        // exactly. 0.5 becomes 16383.
        put(pcm, qint16(std::trunc(clamped < 0 ? clamped * 32768 : clamped * 32767)));
    }
    return pcm;
}

QList<float> WavAudio::resample(const QList<float> &samples, int fromRate, int toRate)
{
    if (fromRate <= 0 || toRate <= 0 || fromRate == toRate || samples.isEmpty())
        return samples;
    const double step = double(fromRate) / toRate;
    // From 48000 to 16000 the step is 3, so 480 samples give 160; a remainder too short for a
    // whole step is dropped.
    const auto count = qsizetype(std::floor(samples.size() / step));
    QList<float> out;
    out.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const double begin = i * step;
        if (step > 1) {
            // Partly covered samples count in full, so spans may overlap: from 44100 the step is
            // 2.75625, and the first two outputs average samples 0 to 2 and 2 to 5.
            const auto first = qsizetype(begin);
            const qsizetype last = std::min(samples.size(), qsizetype(std::ceil(begin + step)));
            double sum = 0;
            for (qsizetype j = first; j < last; ++j)
                sum += samples[j];
            out.append(float(sum / double(last - first)));
        } else {
            const auto left = qsizetype(begin);
            // The last sample has no right neighbour and is paired with itself.
            const qsizetype right = std::min(left + 1, samples.size() - 1);
            const double t = begin - double(left);
            out.append(float(samples[left] * (1 - t) + samples[right] * t));
        }
    }
    return out;
}

QByteArray WavAudio::wrap(const QByteArray &pcm)
{
    QByteArray wav;
    wav.reserve(HeaderSize + pcm.size());
    const auto length = quint32(pcm.size());
    wav.append("RIFF");
    // The RIFF size leaves out the tag and this field, 8 of the 44 header bytes. Empty PCM still
    // yields a complete header.
    put(wav, quint32(36 + length));
    wav.append("WAVE");
    wav.append("fmt ");
    put(wav, quint32(16));
    put(wav, quint16(1));
    put(wav, quint16(Channels));
    put(wav, quint32(SampleRate));
    put(wav, quint32(SampleRate * Channels * BitsPerSample / 8));
    put(wav, quint16(Channels * BitsPerSample / 8));
    put(wav, quint16(BitsPerSample));
    wav.append("data");
    put(wav, length);
    wav.append(pcm);
    return wav;
}
