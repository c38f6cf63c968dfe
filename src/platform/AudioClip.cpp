#include "platform/AudioClip.h"

#include "platform/WaveFile.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// One sample of the file on the 16-bit scale; exact for 16-bit files.
double ReadSample(const char* at, const WaveFormat& format)
{
    switch (format.BitsPerSample) {
    case 8:
        return (double(std::uint8_t(*at)) - 128.0) * 256.0;
    case 16:
        return double(qFromLittleEndian<std::int16_t>(at));
    case 24: {
        const std::int32_t raw = std::int32_t(std::uint8_t(at[0])) | std::int32_t(std::uint8_t(at[1])) << 8 |
                                 std::int32_t(std::int8_t(at[2])) * 65536;
        return double(raw) / 256.0;
    }
    default:
        if (format.FloatSamples) {
            const std::uint32_t bits = qFromLittleEndian<std::uint32_t>(at);
            float value = 0;
            std::memcpy(&value, &bits, sizeof value);
            return std::isfinite(value) ? double(value) * 32768.0 : 0.0;
        }
        return double(qFromLittleEndian<std::int32_t>(at)) / 65536.0;
    }
}

// The file's frames, each the mean of its channels.
std::vector<double> MonoFrames(const QByteArray& bytes, const WaveFormat& format)
{
    const std::size_t sampleBytes = format.BitsPerSample / 8;
    const std::size_t frameBytes = sampleBytes * format.Channels;
    const std::size_t frames = format.DataBytes / frameBytes;
    std::vector<double> mono(frames);
    const char* data = bytes.constData() + format.DataOffset;
    for (std::size_t f = 0; f < frames; ++f) {
        double sum = 0;
        for (std::size_t c = 0; c < format.Channels; ++c)
            sum += ReadSample(data + f * frameBytes + c * sampleBytes, format);
        mono[f] = sum / format.Channels;
    }
    return mono;
}

// Linear interpolation onto the mixer's rate; nothing changes when the rates agree.
std::vector<double> ToMixerRate(std::vector<double> frames, std::uint32_t rate)
{
    if (rate == std::uint32_t(AudioClip::kSampleRate) || frames.empty())
        return frames;
    const double step = double(rate) / AudioClip::kSampleRate;
    const auto count = std::size_t(std::floor(double(frames.size() - 1) / step)) + 1;
    std::vector<double> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double at = double(i) * step;
        const auto left = std::size_t(at);
        const std::size_t right = std::min(left + 1, frames.size() - 1);
        const double share = at - double(left);
        out[i] = frames[left] * (1.0 - share) + frames[right] * share;
    }
    return out;
}

// A mono 16-bit file at the mixer's rate is the clip itself: its samples are taken as they
// are, which is what the general road gives for them too, in a fraction of the time (the
// program's own effects are all of this kind, and are read while start-up waits for them).
bool IsMixerReady(const WaveFormat& format)
{
    return format.BitsPerSample == 16 && !format.FloatSamples && format.Channels == 1 &&
           format.SampleRate == std::uint32_t(AudioClip::kSampleRate);
}

std::vector<std::int16_t> MixerReadySamples(const QByteArray& bytes, const WaveFormat& format)
{
    std::vector<std::int16_t> samples(format.DataBytes / 2);
    const char* data = bytes.constData() + format.DataOffset;
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = qFromLittleEndian<std::int16_t>(data + 2 * i);
    return samples;
}

}  // namespace

AudioClipPtr AudioClip::FromWave(const QByteArray& bytes)
{
    const std::optional<WaveFormat> format = WaveFile::ParseHeader(bytes);
    if (!format)
        return nullptr;
    if (IsMixerReady(*format))
        return std::make_shared<const AudioClip>(MixerReadySamples(bytes, *format));
    const std::vector<double> frames = ToMixerRate(MonoFrames(bytes, *format), format->SampleRate);
    std::vector<std::int16_t> samples(frames.size());
    std::transform(frames.begin(), frames.end(), samples.begin(), [](double v) {
        return std::int16_t(std::clamp(std::lround(v), -32768L, 32767L));
    });
    return std::make_shared<const AudioClip>(std::move(samples));
}
