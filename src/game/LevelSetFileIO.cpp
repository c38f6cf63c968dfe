/*
 * Loads a level set in two stages, file to XML document and document to levels, and writes one
 * back through the same XML layer. Either loading stage can stop with one message box, and the
 * caller's list is replaced only once both have succeeded.
 */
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

// Tells the user why a file gave no reading; false when it did give one.
bool TellWhyNotRead(const XMLExtension::XmlFileReading& reading, const FolderItemRef& file)
{
    using Xml = XMLExtension::XmlFileReading::Outcome;
    const QString name = file ? file->Name() : QString();
    switch (reading.Result) {
    case Xml::Loaded: return false;
    case Xml::Missing:
    case Xml::Unreadable: Tell(NotFoundMessage(name, file->NativePath(), reading.ErrorText)); break;
    case Xml::NotRegular: Tell(NotRegularMessage(name, reading.FileKind)); break;
    case Xml::NotXml: Tell(NotReadableMessage(name, reading.ParsePlace)); break;
    // These outcomes share the message of a document that holds no levels.
    case Xml::NoFile:
    case Xml::Declined: Tell(NoLevelsMessage()); break;
    }
    return true;
}

}  // namespace

bool Load(const FolderItemRef& file, QList<DravelLevel>& levels)
{
    const XMLExtension::XmlFileReading document = XMLExtension::ReadXMLFile(file);
    // This check comes first because ReadLevels reports a missing root as NoLevels, which would
    // bring up a second message.
    if (TellWhyNotRead(document, file))
        return false;
    Reading reading = ReadLevels(document.Root);
    switch (reading.Result) {
    case Outcome::Read:
        levels = std::move(reading.Levels);
        return true;
    case Outcome::NoLevels:
        Tell(NoLevelsMessage());
        return false;
    case Outcome::TooLarge:
        // Oversized is zero-based, so index 0 is reported as level 1. The list is still untouched
        // here, so its being non-empty means earlier levels are kept.
        Tell(TooLargeMessage(file ? file->Name() : QString(), reading.Oversized + 1, !levels.isEmpty()));
        return false;
    }
    return false;
}

bool Write(const QList<DravelLevel>& levels, FolderItemRef& file)
{
    const XmlDocument document = BuildDocument(levels);
    // The document is a local, so the pointer passed is valid only during this call.
    return XMLExtension::ApplyXMLFile(&document, file, false, QStringLiteral("XML?"), QStringLiteral("QTVL"));
}

}  // namespace LevelSetFile
