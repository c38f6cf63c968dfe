/*
 * Puts itself in place of the installed message presenter and restores the earlier one on
 * destruction, so nested recorders must end in reverse order of construction.
 */
#include "support/MessageRecorder.h"

#include "platform/PlatformServices.h"
#include "support/ChangeServices.h"

MessageRecorder::MessageRecorder() : previous_(PlatformServices::InstalledMessages())
{
    ChangeServices<PlatformServices>([this](auto& services) { services.Messages = this; });
}

MessageRecorder::~MessageRecorder()
{
    ChangeServices<PlatformServices>([this](auto& services) { services.Messages = previous_; });
}

void MessageRecorder::Present(const QString& header, const QString& description, bool modal)
{
    messages_.append({header, description, modal});
}
