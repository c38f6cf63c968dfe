/*
 * Converts a rectangle to 16 bytes and back in a chosen byte order, with Left, Top, Width and
 * Height at offsets 0, 4, 8 and 12 in both directions.
 */
#include "gl/GLIntRect.h"

#include "gl/RecordBytes.h"

GLIntRect& GLIntRect::EndianSwap()
{
    // Swapping twice restores the value: 1 becomes 0x01000000, then 1 again.
    for (std::int32_t* field : {&Left, &Top, &Width, &Height})
        *field = std::int32_t(RecordBytes::Swap32(std::uint32_t(*field)));
    return *this;
}

QByteArray GLIntRect::StringValue(bool littleEndian) const
{
    QByteArray bytes;
    for (std::int32_t field : {Left, Top, Width, Height})
        RecordBytes::Put(bytes, std::uint32_t(field), 4, littleEndian);
    return bytes;
}

void GLIntRect::SetStringValue(const QByteArray& given, bool littleEndian)
{
    const QByteArray bytes = RecordBytes::Overlay(StringValue(littleEndian), given);
    Left = std::int32_t(RecordBytes::Get(bytes, 0, 4, littleEndian));
    Top = std::int32_t(RecordBytes::Get(bytes, 4, 4, littleEndian));
    Width = std::int32_t(RecordBytes::Get(bytes, 8, 4, littleEndian));
    Height = std::int32_t(RecordBytes::Get(bytes, 12, 4, littleEndian));
}
