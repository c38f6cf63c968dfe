/*
 * Open and save panels draw on separate queues, and each request is recorded before its queue is
 * looked at, so a cancelled panel is on record too.
 */
#include "support/ScriptedFilePanel.h"

#include "files/FileServices.h"
#include "support/ChangeServices.h"

ScriptedFilePanel::ScriptedFilePanel() : previous_(FileServices::Installed().Panels)
{
    ChangeServices<FileServices>([this](auto& services) { services.Panels = this; });
}

ScriptedFilePanel::~ScriptedFilePanel()
{
    // Nested instances must end in reverse order, or a replaced panel comes back.
    ChangeServices<FileServices>([this](auto& services) { services.Panels = previous_; });
}

void ScriptedFilePanel::ChooseToOpen(std::vector<FolderItem> items)
{
    openAnswers_.push_back(std::move(items));
}

void ScriptedFilePanel::ChooseToSave(FolderItemRef place)
{
    saveAnswers_.push_back(std::move(place));
}

std::vector<FolderItem> ScriptedFilePanel::RunOpen(const OpenPanelSettings& settings)
{
    openPanels_.append(settings);
    if (openAnswers_.empty())
        return {};
    std::vector<FolderItem> answer = std::move(openAnswers_.front());
    // A queued empty list uses up a turn too: after {} and {a}, the first panel is cancelled and
    // the second chooses a.
    openAnswers_.pop_front();
    return answer;
}

FolderItemRef ScriptedFilePanel::RunSave(const SavePanelSettings& settings)
{
    savePanels_.append(settings);
    if (saveAnswers_.empty())
        return std::nullopt;
    FolderItemRef answer = std::move(saveAnswers_.front());
    saveAnswers_.pop_front();
    return answer;
}
