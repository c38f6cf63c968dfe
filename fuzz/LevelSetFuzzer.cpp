// Feeds arbitrary bytes through the level-set reader the way the game and the level editor
// read a file: nothing may crash, hang or touch memory it does not own, and every set that
// reads writes back into a document that reads again with the same planes and names.
#include "files/XMLExtension.h"
#include "game/LevelSetFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const LevelSetFile::Reading reading = LevelSetFile::ReadLevels(XMLExtension::LoadXMLStr(bytes, false));
    if (reading.Result != LevelSetFile::Outcome::Read)
        return 0;

    const QByteArray written = LevelSetFile::BuildDocument(reading.Levels).ToXmlText();
    const LevelSetFile::Reading again = LevelSetFile::ReadLevels(XMLExtension::LoadXMLStr(written, false));
    if (again.Result != LevelSetFile::Outcome::Read || again.Levels.size() != reading.Levels.size())
        std::abort();
    for (qsizetype i = 0; i < reading.Levels.size(); ++i)
        if (again.Levels[i].Enemies != reading.Levels[i].Enemies || again.Levels[i].Note != reading.Levels[i].Note)
            std::abort();
    return 0;
}
