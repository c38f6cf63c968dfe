#pragma once

#include <QByteArray>
#include <pugixml.hpp>

// Collects printed XML into one byte string.
class XmlByteWriter : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override
    {
        bytes.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
    }
    QByteArray bytes;
};
