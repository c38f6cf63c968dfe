/*
 * Chooses the panel at each call, so a newly installed one takes effect at once; the fallback is a
 * single shared SystemFilePanel.
 */
#include "files/FilePanel.h"

#include "files/FileServices.h"
#include "files/SystemFilePanel.h"

FilePanel& FilePanel::Current()
{
    static SystemFilePanel system;
    FilePanel* installed = FileServices::Installed().Panels;
    return installed ? *installed : system;
}
