/*
 * Walks the chunks of a RIFF/WAVE file held in memory and gathers what playback needs into one
 * WaveFormat. The format chunk fills in the sample description and has to pass KnownSampleFormat;
 * the data chunk, which must come after it, adds the place and size of the samples and ends the
 * walk. Every refusal goes through Fail, so the caller gets either a complete format or nullopt
 * with a reason.
 */
#include "platform/WaveFile.h"

namespace WaveFile {
namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kIeeeFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;

// Little-endian; the caller has made sure that four bytes exist from at. Each byte goes through
// uint8_t first, since a char of 0x80 or more can be negative and its sign bits would spill into
// the higher bytes.
std::uint32_t Le32(const QByteArray& b, qsizetype at)
{
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

std::uint16_t Le16(const QByteArray& b, qsizetype at)
{
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

std::optional<WaveFormat> Fail(QString* why, const char* reason)
{
    if (why)
        *why = QString::fromLatin1(reason);
    return std::nullopt;
}

bool KnownSampleFormat(const WaveFormat& f)
{
    if (f.Channels == 0 || f.SampleRate == 0)
        return false;
    switch (f.FormatTag) {
    case kPcm:
    case kExtensible:
        return f.BitsPerSample == 8 || f.BitsPerSample == 16 || f.BitsPerSample == 24 || f.BitsPerSample == 32;
    case kIeeeFloat:
        return f.BitsPerSample == 32;
    default:
        return false;
    }
}

}  // namespace

std::optional<WaveFormat> ParseHeader(const QByteArray& bytes, QString* why)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return Fail(why, "not a RIFF/WAVE file");
    std::optional<WaveFormat> format;
    // Chunks follow one another, each padded to an even length.
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const std::uint32_t size = Le32(bytes, at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > bytes.size())
                return Fail(why, "format chunk too short");
            WaveFormat f;
            f.FormatTag = Le16(bytes, body);
            f.Channels = Le16(bytes, body + 2);
            f.SampleRate = Le32(bytes, body + 4);
            f.BitsPerSample = Le16(bytes, body + 14);
            f.FloatSamples = f.FormatTag == kIeeeFloat;
            // An extensible format names its sample type in the first two bytes of its GUID.
            if (f.FormatTag == kExtensible && size >= 40 && body + 26 <= bytes.size())
                f.FloatSamples = Le16(bytes, body + 24) == kIeeeFloat;
            if (!KnownSampleFormat(f))
                return Fail(why, "unsupported sample format");
            format = f;
        } else if (id == "data") {
            if (!format)
                return Fail(why, "data before format chunk");
            if (qint64(size) > bytes.size() - body)
                return Fail(why, "data chunk runs past the end of the file");
            format->DataOffset = std::uint32_t(body);
            format->DataBytes = size;
            return format;
        }
        // An odd size is followed by one pad byte that the size does not count: a chunk with its
        // body at 20 and a size of 5 puts the next header at 26.
        at = body + qsizetype(size) + (size & 1);
    }
    return Fail(why, format ? "no data chunk" : "no format chunk");
}

}  // namespace WaveFile
