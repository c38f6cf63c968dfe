#pragma once

#include <QDateTime>
#include <QString>

// The last check's status message and its moment, kept in the preferences across launches and
// shown by the software-update pane.
namespace UpdateStatus {

// Stores the message (Prefs::SoftwareUpdateLastMsg; the empty text removes it) and gives what the
// store now holds, the default "Not checked." after a removal.
QString StoreMessage(const QString& message);
// Stores the moment (Prefs::SoftwareUpdateLastCheck, seconds since 1904) and gives it as the pane
// shows it: the abbreviated date and the short time.
QString StoreMoment(const QDateTime& moment);

}  // namespace UpdateStatus
