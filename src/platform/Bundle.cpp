/*
 * Accepts a folder as a bundle by its "Resources" subfolder and looks up single settings in its
 * Info.plist, which is read and parsed again on each lookup.
 */
#include "platform/Bundle.h"

#include <pugixml.hpp>

std::optional<Bundle> Bundle::FromFolder(const FolderItem& folder)
{
    auto resources = folder.Child(QStringLiteral("Resources"));
    if (!folder.IsFolder() || !resources || !resources->IsFolder())
        return std::nullopt;
    return Bundle(folder);
}

QString Bundle::InfoValue(const QString& key) const
{
    auto info = folder_.Child(QStringLiteral("Info.plist"));
    if (!info || !info->Exists())
        return {};
    pugi::xml_document document;
    if (!document.load_file(info->Path().c_str()))
        return {};
    // <plist><dict><key>K</key><string>V</string>...: the value is the key's next sibling.
    const QByteArray wanted = key.toUtf8();
    // Looks at the keys of the outermost dict, not those nested deeper; the first match wins.
    for (pugi::xml_node node : document.child("plist").child("dict").children("key")) {
        if (wanted != node.text().get())
            continue;
        pugi::xml_node value = node.next_sibling();
        // A plist boolean is an empty element, <true/> or <false/>, so its name is the value.
        if (std::string_view(value.name()) == "true" || std::string_view(value.name()) == "false")
            return QString::fromLatin1(value.name());
        return QString::fromUtf8(value.text().get());
    }
    return {};
}
