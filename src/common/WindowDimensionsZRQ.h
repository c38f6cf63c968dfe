#pragma once

#include <QByteArray>
#include <cstdint>

namespace UniversalExtension {

// A window's target position and size; only the fields whose flag is set are applied.
// Its stored form is 20 bytes without padding: each Int32 followed by its flag byte.
struct WindowDimensionsZRQ {
    std::int32_t Top = 0;
    bool TopGiven = false;
    std::int32_t Left = 0;
    bool LeftGiven = false;
    std::int32_t Width = 0;
    bool WidthGiven = false;
    std::int32_t Height = 0;
    bool HeightGiven = false;

    static constexpr int kStoredSize = 20;

    // The stored form, the four integers little-endian or big-endian.
    QByteArray StringValue(bool littleEndian) const;
    // Sets the record from a stored form read in the given byte order; a text that is not
    // exactly 20 bytes leaves the record unchanged and gives false.
    bool SetStringValue(bool littleEndian, const QByteArray& bytes);
    // Reverses the byte order of the four integers; the flags stay.
    void EndianSwap();

    bool operator==(const WindowDimensionsZRQ&) const = default;
};

}  // namespace UniversalExtension
