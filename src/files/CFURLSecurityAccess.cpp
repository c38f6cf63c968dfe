/*
 * Ends a token's access to its URL, on request or at destruction, and logs it. A completed stop
 * drops the weak reference, so later calls return early.
 */
#include "files/CFURLSecurityAccess.h"

#include "files/simpleCFURLRef.h"
#include "platform/SystemLog.h"

CFURLSecurityAccess::CFURLSecurityAccess(std::weak_ptr<simpleCFURLRef> ref) : Ref(std::move(ref)) {}

CFURLSecurityAccess::~CFURLSecurityAccess()
{
    stopAccessing();
}

void CFURLSecurityAccess::stopAccessing()
{
    const std::shared_ptr<simpleCFURLRef> holder = Ref.lock();
    if (!holder)
        return;
    BookmarkApi& api = BookmarkApi::Current();
    if (!holder->CFURLRef ||
        !api.IsFunctionAvailable(QStringLiteral("CFURLStopAccessingSecurityScopedResource"), QStringLiteral("Cocoa")))
        return;
    api.StopAccessingSecurityScopedResource(holder->CFURLRef);
    SystemLog::Write(QStringLiteral("Access closed \"%1\"").arg(Number(holder->CFURLRef)));
    Ref.reset();
}

unsigned CFURLSecurityAccess::Number(BookmarkApi::Ref url)
{
    // Keeps the low 32 bits: a reference of 0x100000002 is logged as 2.
    return static_cast<unsigned>(url & 0xffffffffu);
}
