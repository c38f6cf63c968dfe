#include "game/HighScoreEntry.h"

#include "platform/SystemLog.h"
#include "platform/WindowList.h"

#include <QWidget>

namespace {

HighScoreEntry::Maker& InstalledMaker()
{
    static HighScoreEntry::Maker maker;
    return maker;
}

}  // namespace

void HighScoreEntry::SetMaker(Maker maker)
{
    InstalledMaker() = std::move(maker);
}

HighScoreEntry* HighScoreEntry::FindOpen()
{
    for (QWidget* window : WindowList::Windows())
        if (auto* entry = dynamic_cast<HighScoreEntry*>(window))
            return entry;
    return nullptr;
}

HighScoreEntry* HighScoreEntry::Make()
{
    if (!InstalledMaker()) {
        SystemLog::Write(QStringLiteral("No window can take the name of a new high score."));
        return nullptr;
    }
    return InstalledMaker()();
}
