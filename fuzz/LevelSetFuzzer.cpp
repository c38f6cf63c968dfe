// Feeds arbitrary bytes through the level-set reader the way the game and the level editor read
// a file, parsed inside the bytes read: nothing may crash, hang or touch memory it does not own,
// the levels read so are those read from a copy of the text, and every set that reads writes
// back into a document that reads again with the same planes and names.
#include "FuzzTarget.h"
#include "files/XMLExtension.h"
#include "files/XmlDocument.h"
#include "game/LevelSetFile.h"
#include "platform/RuntimeException.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

LevelSetFile::Reading ReadInPlace(const QByteArray& bytes)
{
    XmlDocument document;
    try {
        document.LoadXmlInPlace(bytes);
    } catch (const XmlException&) {
        return {};
    }
    return LevelSetFile::ReadLevels(XMLExtension::RootElementOf(document));
}

bool SameReading(const LevelSetFile::Reading& a, const LevelSetFile::Reading& b)
{
    return a.Result == b.Result && a.Oversized == b.Oversized && a.Levels == b.Levels;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // A level file up to this size is read without asking first.
    return FuzzTarget::Initialise(argc, argv, static_cast<qint64>(XMLExtension::kLargeFileLimit));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const LevelSetFile::Reading reading = ReadInPlace(bytes);
    if (!SameReading(reading, LevelSetFile::ReadLevels(XMLExtension::LoadXMLStr(bytes, false))))
        std::abort();
    if (reading.Result != LevelSetFile::Outcome::Read)
        return 0;

    const QByteArray written = LevelSetFile::BuildDocument(reading.Levels).ToXmlText();
    const LevelSetFile::Reading again = ReadInPlace(written);
    if (again.Result != LevelSetFile::Outcome::Read || again.Levels.size() != reading.Levels.size())
        std::abort();
    for (qsizetype i = 0; i < reading.Levels.size(); ++i)
        if (again.Levels[i].Enemies != reading.Levels[i].Enemies || again.Levels[i].Note != reading.Levels[i].Note)
            std::abort();
    return 0;
}
