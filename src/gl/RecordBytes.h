#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// Byte-level helpers of the library's records: each record is its fields in declared order,
// multi-byte fields in the byte order the caller asks for, nothing between them.
namespace RecordBytes {

// Appends the low `size` bytes of value, little-endian or big-endian.
inline void Put(QByteArray& bytes, std::uint32_t value, int size, bool littleEndian)
{
    for (int i = 0; i < size; ++i) {
        const int shift = 8 * (littleEndian ? i : size - 1 - i);
        bytes.append(char((value >> shift) & 0xFF));
    }
}

// Reads `size` bytes at offset.
inline std::uint32_t Get(const QByteArray& bytes, int offset, int size, bool littleEndian)
{
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
        const int shift = 8 * (littleEndian ? i : size - 1 - i);
        value |= std::uint32_t(std::uint8_t(bytes[offset + i])) << shift;
    }
    return value;
}

// The record's current bytes with the start replaced by `given`: a string shorter than the
// record changes only the fields it covers, and extra bytes are ignored.
inline QByteArray Overlay(QByteArray current, const QByteArray& given)
{
    const qsizetype n = given.size() < current.size() ? given.size() : current.size();
    for (qsizetype i = 0; i < n; ++i)
        current[i] = given[i];
    return current;
}

inline std::uint32_t Swap32(std::uint32_t v)
{
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

}  // namespace RecordBytes
