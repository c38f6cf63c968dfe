/*
 * Releases an owned URL when its holder goes and, on request, opens security-scoped access to it,
 * handing back a token for that access.
 */
#include "files/simpleCFURLRef.h"

#include "files/CFURLSecurityAccess.h"
#include "platform/SystemLog.h"

simpleCFURLRef::simpleCFURLRef(QString urlPath, BookmarkApi::Ref url) : URLPath(std::move(urlPath)), CFURLRef(url) {}

simpleCFURLRef::~simpleCFURLRef()
{
    if (CFURLRef)
        BookmarkApi::Current().Release(CFURLRef);
    CFURLRef = 0;
}

std::shared_ptr<CFURLSecurityAccess> simpleCFURLRef::startAccessing()
{
    BookmarkApi& api = BookmarkApi::Current();
    if (!api.IsFunctionAvailable(QStringLiteral("CFURLStartAccessingSecurityScopedResource"), QStringLiteral("Cocoa")))
        return nullptr;
    if (!api.StartAccessingSecurityScopedResource(CFURLRef))
        return nullptr;
    // The token gets a weak pointer to this holder, which is empty unless a shared_ptr already
    // owns it.
    auto token = std::make_shared<CFURLSecurityAccess>(weak_from_this());
    SystemLog::Write(QStringLiteral("Access opened \"%1\" (%2)").arg(URLPath).arg(CFURLSecurityAccess::Number(CFURLRef)));
    return token;
}
