#pragma once

#include "files/BookmarkApi.h"

#include <QString>
#include <memory>

class CFURLSecurityAccess;

// The holder of one URL resolved from security-scoped bookmark data. It owns the URL and
// releases it when it goes.
class simpleCFURLRef : public std::enable_shared_from_this<simpleCFURLRef> {
public:
    simpleCFURLRef(QString urlPath, BookmarkApi::Ref url);
    ~simpleCFURLRef();
    simpleCFURLRef(const simpleCFURLRef&) = delete;
    simpleCFURLRef& operator=(const simpleCFURLRef&) = delete;

    // Opens access to the URL: a token that holds it open, or nullptr when the system has no
    // way to open it or refuses.
    std::shared_ptr<CFURLSecurityAccess> startAccessing();

    QString URLPath;
    BookmarkApi::Ref CFURLRef = 0;
};

using simpleCFURLRefPtr = std::shared_ptr<simpleCFURLRef>;
