#pragma once

#include "files/FilePanel.h"

// The program's own open and save panels: Qt's file dialog, application-modal. Linux has no
// file packages (folders are always entered) and no hidden extensions, so those settings have
// nothing to change here. A message, when there is one, shows below the panel's controls.
class SystemFilePanel final : public FilePanel {
public:
    std::vector<FolderItem> RunOpen(const OpenPanelSettings& settings) override;
    FolderItemRef RunSave(const SavePanelSettings& settings) override;

    // The panels' object names, by which tests find them on screen.
    static constexpr const char* kOpenPanelName = "OpenPanel";
    static constexpr const char* kSavePanelName = "SavePanel";
    static constexpr const char* kMessageName = "PanelMessage";
};
