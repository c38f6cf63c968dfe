#pragma once

#include <QString>
#include <QtGlobal>

// Where the document channel of this user on this display lives, and the checks that keep
// another user out of it: the socket sits in the user's runtime folder (or, without one, in a
// folder of the user's own in the temporary folder) that only the user may enter, and a socket
// or a peer of another user is never used.
namespace DocumentChannelPlace {

// The socket's file name for the display the program shows its windows on: one name per X
// display (":0" and ":0.0" are one display), per Wayland display, or per other platform.
QString SocketName(const QString& platformName, const QString& x11Display, const QString& waylandDisplay);

// The folder for the socket: $XDG_RUNTIME_DIR when it is a private folder of this user, else
// "tolvane-<uid>" in the temporary folder, created when missing. Empty when neither can be had
// (a folder of that name belongs to somebody else or others may enter it); why is logged.
QString PrivateFolder();

// The full path of the socket for the running program's display; empty without a private folder.
QString DefaultSocketPath();

// Whether the folder is one that only this user may enter: a real folder (not a link), owned by
// the user, with no permission for group or others.
bool IsPrivateFolder(const QString& path);
// Whether nothing is at the path, or a socket of this user is.
bool IsFreeOrOwnSocket(const QString& path);
// Whether the other end of a connected local socket runs as this user.
bool PeerIsThisUser(qintptr descriptor);

}  // namespace DocumentChannelPlace
