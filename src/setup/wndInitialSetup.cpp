#include "setup/wndInitialSetup.h"

#include "common/CorePreferences.h"

namespace {
wndInitialSetup::Assistant gAssistant;
}  // namespace

wndInitialSetup::wndInitialSetup() = default;

void wndInitialSetup::ConfigureControls() {}

void wndInitialSetup::ShowModal()
{
    const bool finished = gAssistant ? gAssistant() : true;
    CorePreferences::SetPrefsValue(QStringLiteral("CompletedInitialSetup"), finished, false);
}

void wndInitialSetup::SetAssistant(Assistant assistant)
{
    gAssistant = std::move(assistant);
}
