#pragma once

#include "files/BookmarkApi.h"

#include <memory>

class simpleCFURLRef;

// A token that keeps the access to one resolved URL open until it is stopped or dropped. It
// holds its URL's holder weakly, so it never keeps it alive; a token made for a file without a
// resolved URL holds nothing.
class CFURLSecurityAccess {
public:
    explicit CFURLSecurityAccess(std::weak_ptr<simpleCFURLRef> ref = {});
    ~CFURLSecurityAccess();
    CFURLSecurityAccess(const CFURLSecurityAccess&) = delete;
    CFURLSecurityAccess& operator=(const CFURLSecurityAccess&) = delete;

    // Ends the access, at most once.
    void stopAccessing();
    bool HoldsAccess() const { return !Ref.expired(); }

    // The number by which the log lines name a URL.
    static unsigned Number(BookmarkApi::Ref url);

    std::weak_ptr<simpleCFURLRef> Ref;
};

using CFURLSecurityAccessPtr = std::shared_ptr<CFURLSecurityAccess>;
