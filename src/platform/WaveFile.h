#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

// The facts of a WAV file that decide whether the program can play it: a RIFF container of
// form "WAVE" with a "fmt " chunk of a sample format the player knows and a "data" chunk.
struct WaveFormat {
    std::uint16_t FormatTag = 0;
    std::uint16_t Channels = 0;
    std::uint32_t SampleRate = 0;
    std::uint16_t BitsPerSample = 0;
    // Where the samples start in the file, and how many bytes they take.
    std::uint32_t DataOffset = 0;
    std::uint32_t DataBytes = 0;
    // The samples are IEEE floats (format 3, or an extensible format that says so).
    bool FloatSamples = false;
};

namespace WaveFile {

// The format of a whole file's bytes, or nullopt with the reason in why (when given) for
// anything that is not a playable WAV file.
std::optional<WaveFormat> ParseHeader(const QByteArray& bytes, QString* why = nullptr);

}  // namespace WaveFile
