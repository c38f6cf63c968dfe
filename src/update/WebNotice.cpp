/*
 * Turns the service's answer into a WebNotice whose Result tells how far the reading came.
 */
#include "update/WebNotice.h"

#include "files/XMLData.h"
#include "files/XMLExtension.h"

WebNotice WebNotice::Read(const QByteArray& content)
{
    WebNotice notice;
    const XMLData root = XMLExtension::LoadXMLStr(content, false);
    if (!root.Exists())
        return notice;
    const XMLData latest(root.GetNode(QStringLiteral("latestnotice")));
    // An answer that parses but lacks the element keeps UUID 0 and an empty Message.
    if (!latest.Exists()) {
        notice.Result = Reading::NoNotice;
        return notice;
    }
    notice.Result = Reading::Notice;
    // The number the text begins with, made a 32-bit integer: "0042" is 42.
    notice.UUID = latest.GetInteger(QStringLiteral("UUID"), 0);
    notice.Message = QString::fromUtf8(latest.GetRawString(QStringLiteral("message"), {}));
    return notice;
}
