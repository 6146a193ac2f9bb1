#pragma once

#include <QByteArray>
#include <QList>

// Sound as the voice upload carries it: 16-bit PCM, one channel, 16000 samples a second, in a WAV container.
namespace WavAudio {

constexpr int SampleRate = 16000;
constexpr int Channels = 1;
constexpr int BitsPerSample = 16;
constexpr int HeaderSize = 44;

// Each sample clamped to [-1, 1] and scaled by 32768 below zero and 32767 above, the fraction cut; little-endian.
QByteArray toPcm16(const QList<float> &samples);
// The same sound at another rate: each new sample averages the span of old ones it stands for, or, when there are
// fewer old ones than new, is interpolated between its two neighbours.
QList<float> resample(const QList<float> &samples, int fromRate, int toRate);
// The 44-byte header, which always says 16000 Hz mono 16 bit, and the PCM bytes unchanged.
QByteArray wrap(const QByteArray &pcm);

} // namespace WavAudio
