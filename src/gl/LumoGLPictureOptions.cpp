/*
 * Converts the options to and from their packed record, and swaps the bytes of the four 32-bit
 * values in place; the one-byte flags have no order to swap.
 */
#include "gl/LumoGLPictureOptions.h"

#include "gl/RecordBytes.h"

LumoGLPictureOptions& LumoGLPictureOptions::EndianSwap()
{
    for (std::uint32_t* field : {&WrapX, &WrapY, &Upscaling, &Downscaling})
        *field = RecordBytes::Swap32(*field);
    return *this;
}

QByteArray LumoGLPictureOptions::StringValue(bool littleEndian) const
{
    QByteArray bytes;
    bytes.append(char(Stretch ? 1 : 0));
    bytes.append(char(Mipmapped ? 1 : 0));
    for (std::uint32_t field : {WrapX, WrapY, Upscaling, Downscaling})
        RecordBytes::Put(bytes, field, 4, littleEndian);
    return bytes;
}

void LumoGLPictureOptions::SetStringValue(const QByteArray& given, bool littleEndian)
{
    const QByteArray bytes = RecordBytes::Overlay(StringValue(littleEndian), given);
    // The offsets must match the order in which StringValue appends the fields. Any nonzero flag
    // byte reads as true, though StringValue writes only 0 or 1.
    Stretch = bytes[0] != 0;
    Mipmapped = bytes[1] != 0;
    WrapX = RecordBytes::Get(bytes, 2, 4, littleEndian);
    WrapY = RecordBytes::Get(bytes, 6, 4, littleEndian);
    Upscaling = RecordBytes::Get(bytes, 10, 4, littleEndian);
    Downscaling = RecordBytes::Get(bytes, 14, 4, littleEndian);
}
