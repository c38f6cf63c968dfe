/*
 * Writes a check's outcome to the preferences and returns the text to show; the moment is
 * formatted from the argument, not from the stored seconds.
 */
#include "update/UpdateStatus.h"

#include "common/Prefs.h"
#include "files/XMLExtension.h"
#include "platform/DateSeconds.h"

namespace UpdateStatus {

QString StoreMessage(const QString& message)
{
    Prefs::SoftwareUpdateLastMsg.Write(message);
    return Prefs::SoftwareUpdateLastMsg.Read();
}

QString StoreMoment(const QDateTime& moment)
{
    Prefs::SoftwareUpdateLastCheck.Write(static_cast<double>(DateSeconds::TotalSeconds(moment)));
    return XMLExtension::NiceDateZRQ(moment, true);
}

}  // namespace UpdateStatus
