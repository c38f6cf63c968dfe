/*
 * Finds the open name entry by interface, or has the installed maker build one.
 */
#include "game/HighScoreEntry.h"

#include "game/GameServices.h"
#include "platform/SystemLog.h"
#include "platform/WindowList.h"

#include <QWidget>

HighScoreEntry* HighScoreEntry::FindOpen()
{
    // The cast crosses from the widget to the interface, so it finds only windows whose class
    // derives from both.
    for (QWidget* window : WindowList::Windows())
        if (auto* entry = dynamic_cast<HighScoreEntry*>(window))
            return entry;
    return nullptr;
}

HighScoreEntry* HighScoreEntry::Make()
{
    const Maker make = GameServices::Installed().MakeHighScoreEntry;
    if (!make) {
        SystemLog::Write(QStringLiteral("No window can take the name of a new high score."));
        return nullptr;
    }
    return make();
}
