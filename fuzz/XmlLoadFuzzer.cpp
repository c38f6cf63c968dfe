// Feeds arbitrary bytes through the XML load path the way the level readers, the update feed and
// the web notices use it, and through the text-file mark detector: nothing may crash, hang or
// touch memory it does not own.
#include "FuzzTarget.h"
#include "files/EncodedText.h"
#include "files/HtmlEntities.h"
#include "files/TextFiles.h"
#include "files/XMLData.h"
#include "files/XMLExtension.h"
#include "platform/RuntimeException.h"

#include <QBuffer>
#include <cstddef>
#include <cstdint>

namespace {

constexpr qsizetype kLargestQueriedDocument = 64 * 1024;

void ReadLevel(const XMLData& level)
{
    (void)level.GetRawString(QStringLiteral("enemies"), {});
    (void)level.GetRawString(QStringLiteral("layout"), {});
    (void)level.GetURLDecodedString(QStringLiteral("note"), {}, false);
    (void)level.GetURLDecodedString(QStringLiteral("note"), {}, true);
    (void)level.GetInteger(QStringLiteral("enemies"), 0);
    (void)level.GetBoolean(QStringLiteral("@flag"), false);
    (void)level.GetHTMLDecodedString(QStringLiteral("message"), {});
    (void)level.GetRawStrings(QStringLiteral("*"));
    (void)level.GetArray({}, QStringLiteral("level"), true, false);
    (void)level.ToString();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The largest text of the load path's users: a level file up to this size is read without
    // asking first (the update feed and the web notices are smaller).
    return FuzzTarget::Initialise(argc, argv, static_cast<qint64>(XMLExtension::kLargeFileLimit));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    const XMLData root = XMLExtension::LoadXMLStr(bytes, false);
    if (root.Exists()) {
        ReadLevel(root);
        int walked = 0;
        for (XmlNode child = root.GetNode({}).FirstChild(); !child.IsNull() && walked < 2000;
             child = child.NextSibling(), ++walked)
            ReadLevel(XMLData(child));
        // The first line of the input doubles as a query: a bad one raises, nothing worse. Only
        // over a small document: the program's queries are its own, never read from a file, and
        // some queries take any XPath engine time quadratic in the depth of a large one.
        if (bytes.size() <= kLargestQueriedDocument) {
            const QString query = QString::fromUtf8(bytes.left(bytes.indexOf('\n')).left(64));
            try {
                (void)root.GetRawStrings(query);
            } catch (const XmlException&) {
            }
        }
    }

    QByteArray copy = bytes;
    QBuffer stream(&copy);
    stream.open(QIODevice::ReadOnly);
    const std::optional<UnicodeEncoding> encoding = FolderItemExtension::ReadEncodingBitsZRQ(stream);
    (void)FolderItemExtension::ReadRemainderZRQ(stream, encoding).ToUtf8();
    (void)DecodeHtmlEntities(bytes);
    return 0;
}
