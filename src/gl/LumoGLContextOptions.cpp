/*
 * Turns the four options into a four-byte record and back, one byte each, so byte order makes no
 * difference.
 */
#include "gl/LumoGLContextOptions.h"

#include "gl/RecordBytes.h"

QByteArray LumoGLContextOptions::StringValue(bool) const
{
    QByteArray bytes;
    for (std::uint8_t field : {Samples, DepthBits, StencilBits, AccumBits})
        bytes.append(char(field));
    return bytes;
}

void LumoGLContextOptions::SetStringValue(const QByteArray& given, bool littleEndian)
{
    // The indexes below must follow the order in which StringValue appends.
    const QByteArray bytes = RecordBytes::Overlay(StringValue(littleEndian), given);
    Samples = std::uint8_t(bytes[0]);
    DepthBits = std::uint8_t(bytes[1]);
    StencilBits = std::uint8_t(bytes[2]);
    AccumBits = std::uint8_t(bytes[3]);
}
