/*
 * Packs a window's position and size into a fixed 20-byte record and reads it back at explicit
 * offsets, so struct padding never enters the stored form. Each integer is followed by its flag,
 * which puts the fields at 0, 5, 10 and 15. Reading must use the byte order that was used for
 * writing.
 */
#include "common/WindowDimensionsZRQ.h"

#include <QtEndian>

namespace UniversalExtension {
namespace {

void PutInt(QByteArray& bytes, int offset, std::int32_t value, bool littleEndian)
{
    // The offset need not be a multiple of 4, so the bytes go through Qt's endian functions, not
    // an Int32 pointer.
    auto* at = reinterpret_cast<uchar*>(bytes.data() + offset);
    if (littleEndian)
        qToLittleEndian<qint32>(value, at);
    else
        qToBigEndian<qint32>(value, at);
}

std::int32_t GetInt(const QByteArray& bytes, int offset, bool littleEndian)
{
    const auto* at = reinterpret_cast<const uchar*>(bytes.constData() + offset);
    return littleEndian ? qFromLittleEndian<qint32>(at) : qFromBigEndian<qint32>(at);
}

}  // namespace

QByteArray WindowDimensionsZRQ::StringValue(bool littleEndian) const
{
    QByteArray bytes(kStoredSize, '\0');
    PutInt(bytes, 0, Top, littleEndian);
    bytes[4] = TopGiven ? 1 : 0;
    PutInt(bytes, 5, Left, littleEndian);
    bytes[9] = LeftGiven ? 1 : 0;
    PutInt(bytes, 10, Width, littleEndian);
    bytes[14] = WidthGiven ? 1 : 0;
    PutInt(bytes, 15, Height, littleEndian);
    bytes[19] = HeightGiven ? 1 : 0;
    return bytes;
}

bool WindowDimensionsZRQ::SetStringValue(bool littleEndian, const QByteArray& bytes)
{
    // This check keeps every fixed offset below within the bytes.
    if (bytes.size() != kStoredSize)
        return false;
    Top = GetInt(bytes, 0, littleEndian);
    // Any nonzero byte counts as set, although StringValue writes only 1.
    TopGiven = bytes[4] != 0;
    Left = GetInt(bytes, 5, littleEndian);
    LeftGiven = bytes[9] != 0;
    Width = GetInt(bytes, 10, littleEndian);
    WidthGiven = bytes[14] != 0;
    Height = GetInt(bytes, 15, littleEndian);
    HeightGiven = bytes[19] != 0;
    return true;
}

// Swapping twice restores the record; a Top of 1 becomes 16777216 and then 1 again.
void WindowDimensionsZRQ::EndianSwap()
{
    Top = qbswap(Top);
    Left = qbswap(Left);
    Width = qbswap(Width);
    Height = qbswap(Height);
}

}  // namespace UniversalExtension
