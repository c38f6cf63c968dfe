/*
 * Renders sound effects into one fixed-length buffer of mono samples and saves it as a WAV file.
 * Tone and Noise add their output to what the buffer already holds, so layers overlap freely; Bell
 * and Jingle are built from calls to those two. Sums may pass 1.0 while mixing. Normalize and
 * FadeEdges rework only what has been mixed so far, so they belong after the last layer and before
 * WriteWav.
 */
#include "Synth.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

namespace {
constexpr double kPi = 3.14159265358979323846;

void PutLe(QByteArray& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}
}  // namespace

double NoteHz(int midiNote)
{
    // Twelve steps double the frequency: 69 gives 440 Hz, 81 gives 880 Hz and 60 about 261.6 Hz.
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

Synth::Synth(double seconds) : samples_(static_cast<size_t>(seconds * kRate), 0.0) {}

void Synth::Tone(double start, double length, double fromHz, double toHz, double gain, double decay,
                 const std::vector<double>& harmonics)
{
    // Times become unsigned sample indices, so start and length must not be negative.
    const size_t first = static_cast<size_t>(start * kRate);
    const size_t count = static_cast<size_t>(length * kRate);
    double phase = 0;
    // Whatever runs past the end of the buffer is dropped; the buffer never grows.
    for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = fromHz + (toHz - fromHz) * (t / length);
        // Phase is accumulated rather than computed as hz * t, because hz changes during a glide
        // and the product would bend the pitch wrongly.
        phase += 2 * kPi * hz / kRate;
        double value = 0;
        for (size_t h = 0; h < harmonics.size(); ++h)
            value += harmonics[h] * std::sin(phase * static_cast<double>(h + 1));
        const double attack = std::min(1.0, t / 0.004);
        // The release is timed from length, so a tone cut off by the buffer's end gets no fade
        // here; FadeEdges covers that case.
        const double release = std::min(1.0, (length - t) / 0.01);
        samples_[first + i] += gain * value * attack * release * std::exp(-decay * t);
    }
}

void Synth::Bell(double start, double hz, double gain, double decay)
{
    const double ratios[] = {1.0, 2.0, 2.76, 4.07, 5.43};
    const double levels[] = {1.0, 0.5, 0.35, 0.2, 0.1};
    // After 4 / decay seconds the lowest partial has fallen to e^-4, about 2%; higher partials die
    // sooner. With decay 3 that is 1.33 s.
    for (int i = 0; i < 5; ++i)
        Tone(start, 4.0 / decay, hz * ratios[i], hz * ratios[i], gain * levels[i], decay * (1 + i * 0.6));
}

void Synth::Noise(double start, double length, double gain, double brightness, double decay, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> white(-1, 1);
    const size_t first = static_cast<size_t>(start * kRate);
    const size_t count = static_cast<size_t>(length * kRate);
    double low = 0;
    const double smoothing = 0.02 + 0.9 * (1 - brightness);
    for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double w = white(random);
        // At brightness 0 low moves 8% of the way to each new white sample, at 1 it moves 98%.
        low += (w - low) * (1 - smoothing);
        const double value = brightness > 0.5 ? w - low * 0.8 : low;
        const double attack = std::min(1.0, t / 0.003);
        const double release = std::min(1.0, (length - t) / 0.01);
        samples_[first + i] += gain * value * attack * release * std::exp(-decay * t);
    }
}

void Synth::Jingle(double start, double gain, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> jitter(0, 0.03);
    std::uniform_real_distribution<double> pitch(0, 1);
    for (int i = 0; i < 4; ++i) {
        const double at = start + jitter(random);
        const double hz = 2600 + pitch(random) * 1800;
        Tone(at, 0.12, hz, hz, gain * 0.35, 30, {1.0, 0.0, 0.4});
        // Offsetting the seed gives each strike different noise, still repeatable for a given
        // seed.
        Noise(at, 0.06, gain * 0.18, 1.0, 60, seed + i);
    }
}

void Synth::Normalize(double peak)
{
    double loudest = 0;
    for (double s : samples_)
        loudest = std::max(loudest, std::abs(s));
    // Silent or empty buffers stay untouched, avoiding a division by zero.
    if (loudest <= 0)
        return;
    for (double& s : samples_)
        s *= peak / loudest;
}

void Synth::FadeEdges(double seconds)
{
    // Capping at half the buffer keeps the two ramps from overlapping.
    const size_t n = std::min(samples_.size() / 2, static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i) {
        const double k = static_cast<double>(i) / n;
        samples_[i] *= k;
        samples_[samples_.size() - 1 - i] *= k;
    }
}

bool Synth::WriteWav(const QString& file) const
{
    QByteArray data;
    for (double s : samples_) {
        // Clamping first keeps loud sums from wrapping around in 16 bits.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767));
        PutLe(data, static_cast<std::uint16_t>(v), 2);
    }
    QByteArray out("RIFF");
    // Counts the bytes after this field: 36 of remaining header plus the samples.
    PutLe(out, 36 + static_cast<std::uint32_t>(data.size()), 4);
    out.append("WAVEfmt ");
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, 1, 2);  // mono
    PutLe(out, kRate, 4);
    PutLe(out, kRate * 2, 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    out.append("data");
    PutLe(out, static_cast<std::uint32_t>(data.size()), 4);
    out.append(data);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    return f.open(QIODevice::WriteOnly) && f.write(out) == out.size();
}
