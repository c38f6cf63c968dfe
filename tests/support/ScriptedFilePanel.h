#pragma once

#include "files/FilePanel.h"

#include <QList>
#include <deque>

// Answers the program's open and save panels in the user's place, in the order the answers
// were given, and keeps what each panel was asked to show. A panel without an answer left is
// cancelled. Installs itself for its lifetime (FileServices::Panels).
class ScriptedFilePanel final : public FilePanel {
public:
    ScriptedFilePanel();
    ~ScriptedFilePanel() override;
    ScriptedFilePanel(const ScriptedFilePanel&) = delete;
    ScriptedFilePanel& operator=(const ScriptedFilePanel&) = delete;

    // The next open panel chooses these items (none: cancelled).
    void ChooseToOpen(std::vector<FolderItem> items);
    // The next save panel names this place (nullopt: cancelled).
    void ChooseToSave(FolderItemRef place);

    std::vector<FolderItem> RunOpen(const OpenPanelSettings& settings) override;
    FolderItemRef RunSave(const SavePanelSettings& settings) override;

    const QList<OpenPanelSettings>& OpenPanels() const { return openPanels_; }
    const QList<SavePanelSettings>& SavePanels() const { return savePanels_; }

private:
    FilePanel* previous_;
    std::deque<std::vector<FolderItem>> openAnswers_;
    std::deque<FolderItemRef> saveAnswers_;
    QList<OpenPanelSettings> openPanels_;
    QList<SavePanelSettings> savePanels_;
};
