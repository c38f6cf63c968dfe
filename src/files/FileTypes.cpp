/*
 * Holds the one level file type, shared by the whole program. Initialize fills it in, and
 * XMLLevelFile does so itself when called earlier, so callers get a filled type either way.
 */
#include "files/FileTypes.h"

#include <optional>

namespace FileTypes {
namespace {
std::optional<FileType> pXMLLevelFile;
}  // namespace

QString FileType::DialogFilter() const
{
    return Name + QStringLiteral(" (*") + Extensions + QStringLiteral(")");
}

bool FileType::Matches(const QString& fileName) const
{
    // The length test refuses a bare ".dvx", which has no name before the extension; "Cave.DVX"
    // matches.
    return fileName.endsWith(Extensions, Qt::CaseInsensitive) && fileName.size() > Extensions.size();
}

void Initialize()
{
    pXMLLevelFile.emplace();
    pXMLLevelFile->Name = QStringLiteral("XML Level File");
    pXMLLevelFile->Extensions = QStringLiteral(".dvx");
    pXMLLevelFile->MacType = QStringLiteral("XML?");
    pXMLLevelFile->MacCreator = QStringLiteral("QTVL");
}

const FileType& XMLLevelFile()
{
    if (!pXMLLevelFile)
        Initialize();
    return *pXMLLevelFile;
}

}  // namespace FileTypes
