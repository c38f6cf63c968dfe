// The typed reader's file getters, apart from the rest of the reader: they bring in the
// file-location record, which the reader's other users (the fuzz targets among them) do not need.
#include "files/XMLData.h"

#include "files/SmartFolderItemZRQ.h"
#include "files/UrlCoding.h"

FolderItemRef XMLData::GetFile(const QString& path, const FolderItemRef& defaultValue) const
{
    bool found = false;
    const QByteArray text = GetVariable(path, found);
    if (!found)
        return defaultValue;
    const SmartFolderItemZRQPtr reference = SmartFolderItemZRQ::Create(UrlCoding::Decode(text));
    return reference ? reference->GetFile() : std::nullopt;
}

std::shared_ptr<SmartFolderItemZRQ> XMLData::GetSmartFile(const QString& path,
                                                          const std::shared_ptr<SmartFolderItemZRQ>& defaultValue) const
{
    bool found = false;
    const QByteArray text = GetVariable(path, found);
    if (!found)
        return defaultValue;
    return SmartFolderItemZRQ::Create(UrlCoding::Decode(text));
}
