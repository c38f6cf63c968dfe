#pragma once

#include <QByteArray>

#include <cstdint>

// A rectangle in pixels. The field order is that of a platform buffer rectangle (x, y, width,
// height as four 32-bit integers).
struct GLIntRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    static constexpr int kSize = 16;

    // Reverses the bytes of every field; returns the record.
    GLIntRect& EndianSwap();
    QByteArray StringValue(bool littleEndian) const;
    void SetStringValue(const QByteArray& bytes, bool littleEndian);

    friend bool operator==(const GLIntRect&, const GLIntRect&) = default;
};
