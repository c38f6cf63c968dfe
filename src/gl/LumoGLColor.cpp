/*
 * Turns a colour into a four-byte string and back, red first; littleEndian changes nothing because
 * each channel is a single byte.
 */
#include "gl/LumoGLColor.h"

#include "gl/RecordBytes.h"

QByteArray LumoGLColor::StringValue(bool) const
{
    return QByteArray(reinterpret_cast<const char*>(Bytes()), kSize);
}

void LumoGLColor::SetStringValue(const QByteArray& given, bool littleEndian)
{
    const QByteArray bytes = RecordBytes::Overlay(StringValue(littleEndian), given);
    Red = std::uint8_t(bytes[0]);
    Green = std::uint8_t(bytes[1]);
    Blue = std::uint8_t(bytes[2]);
    Alpha = std::uint8_t(bytes[3]);
}
