#pragma once

#include "files/XMLData.h"
#include "files/XmlDocument.h"
#include "game/DravelLevel.h"
#include "platform/FolderItem.h"

#include <QList>
#include <QString>

// The level-set file, read by the game and the level editor and written by the editor: an
// XML document whose root "levels" holds one "level" per level, each with a URL-encoded
// "note", its plane speeds in "enemies" joined by "-" and its rows in "layout" joined by "*".
namespace LevelSetFile {

// Every cell of a level becomes a sprite and every plane one more: a level beyond these
// bounds is refused rather than built.
inline constexpr qsizetype kMaxRows = 10'000;
inline constexpr qsizetype kMaxPlanes = 1'000;

// Whether the level has more rows or planes than the bounds allow.
bool BeyondBounds(const DravelLevel& level);
// The index of the first level beyond the bounds; -1 when every level is within them.
qsizetype FirstBeyondBounds(const QList<DravelLevel>& levels);

// --- reading --------------------------------------------------------------------------------

enum class Outcome {
    Read,      // Levels holds at least one level
    NoLevels,  // no document, a root without children, or no "level" among them
    TooLarge,  // a level beyond kMaxRows or kMaxPlanes; Oversized names it
};

struct Reading {
    Outcome Result = Outcome::NoLevels;
    QList<DravelLevel> Levels;
    // The zero-based index of the first level beyond the bounds, for TooLarge.
    qsizetype Oversized = -1;
};

// One "level" element's fields: no planes, no rows and no name where an element is missing.
// Enemies: each "-"-separated field's leading number, 0 when it has none; rows taken as they
// are; the note percent-decoded and made valid text.
DravelLevel ReadLevel(const XMLData& level);
// The levels of a loaded document, from the root's "level" children in document order (the
// name compared without regard to case; other children are skipped).
Reading ReadLevels(const XMLData& root);

// The shared reading steps: reads the file through the program's XML reader, reads its levels,
// and either replaces levels with what was read and answers True, or tells the user in one
// message why nothing was read and leaves levels as they were.
bool Load(const FolderItemRef& file, QList<DravelLevel>& levels);

// --- writing --------------------------------------------------------------------------------

// The document for a level set: "note", "enemies" and "layout" in that order under each level.
XmlDocument BuildDocument(const QList<DravelLevel>& levels);
// Writes the level set by the safe save; a failure has been reported to the user.
bool Write(const QList<DravelLevel>& levels, FolderItemRef& file);

// --- messages -------------------------------------------------------------------------------

QString NoLevelsMessage();
// A file that is not there or may not be read; reason is the system's explanation.
QString NotFoundMessage(const QString& displayName, const QString& path, const QString& reason);
// A file that is not XML; place says where the reader stopped and why.
QString NotReadableMessage(const QString& displayName, const QString& place);
// Something that is not a regular file (fileKind: "a folder", "a named pipe", ...).
QString NotRegularMessage(const QString& displayName, const QString& fileKind);
// The game's announcement of a set read from the file displayName.
QString LoadedMessage(const QString& displayName, qsizetype levelCount);
// The refusal of a set with a level beyond the bounds; levelNumber counts from 1. keptBefore:
// levels were loaded before, and they stay.
QString TooLargeMessage(const QString& displayName, qsizetype levelNumber, bool keptBefore);

}  // namespace LevelSetFile
