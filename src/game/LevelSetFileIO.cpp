#include "game/LevelSetFile.h"

#include "common/GlobalMethods.h"
#include "files/XMLExtension.h"

// The level-set file's meeting points with the file system and the user.
namespace LevelSetFile {
namespace {

void Tell(const QString& message)
{
    GlobalMethods::MsgBoxZRQ(message, false, true);
}

}  // namespace

bool Load(const FolderItemRef& file, QList<DravelLevel>& levels)
{
    Reading reading = ReadLevels(XMLExtension::LoadXMLFile(file, true));
    switch (reading.Result) {
    case Outcome::Read:
        levels = std::move(reading.Levels);
        return true;
    case Outcome::NoLevels:
        Tell(NoLevelsMessage());
        return false;
    case Outcome::TooLarge:
        Tell(TooLargeMessage(file ? file->Name() : QString(), reading.Oversized + 1));
        return false;
    }
    return false;
}

bool Write(const QList<DravelLevel>& levels, FolderItemRef& file)
{
    const XmlDocument document = BuildDocument(levels);
    return XMLExtension::ApplyXMLFile(&document, file, false, QStringLiteral("XML?"), QStringLiteral("QTVL"));
}

}  // namespace LevelSetFile
