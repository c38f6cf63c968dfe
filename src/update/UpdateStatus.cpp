#include "update/UpdateStatus.h"

#include "common/CorePreferences.h"
#include "files/XMLExtension.h"
#include "platform/DateSeconds.h"

namespace UpdateStatus {

QString StoreMessage(const QString& message)
{
    const QString key = QStringLiteral("SoftwareUpdateLastMsg");
    CorePreferences::SetPrefsValue(key, message);
    return CorePreferences::GetPrefsStrValue(key);
}

QString StoreMoment(const QDateTime& moment)
{
    CorePreferences::SetPrefsValue(QStringLiteral("SoftwareUpdateLastCheck"),
                                   static_cast<double>(DateSeconds::TotalSeconds(moment)), false);
    return XMLExtension::NiceDateZRQ(moment, true);
}

}  // namespace UpdateStatus
