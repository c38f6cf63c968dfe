#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// What an answer of the maker's web-notice service says: the first "latestnotice" under the
// document's root element, with the first "UUID" (a decimal number naming the notice; 0 when
// missing or not a number) and the first "message" (an HTML page, empty when missing).
struct WebNotice {
    enum class Reading { NotParsed, NoNotice, Notice };

    Reading Result = Reading::NotParsed;
    std::int32_t UUID = 0;
    QString Message;

    // Never fails: an empty answer, or one that is not well-formed XML, reads NotParsed.
    static WebNotice Read(const QByteArray& content);
};
