#include "files/FilePanel.h"

#include "files/SystemFilePanel.h"

namespace {

FilePanel* gInstalled = nullptr;

}  // namespace

FilePanel& FilePanel::Current()
{
    static SystemFilePanel system;
    return gInstalled ? *gInstalled : system;
}

void FilePanel::Install(FilePanel* panel)
{
    gInstalled = panel;
}

FilePanel* FilePanel::Installed()
{
    return gInstalled;
}
