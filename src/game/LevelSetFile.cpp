#include "game/LevelSetFile.h"

#include "common/UniversalExtension.h"
#include "files/XMLExtension.h"

#include <array>

namespace LevelSetFile {
namespace {

const QString kLevel = QStringLiteral("level");

// A level's fields, found in one walk of its children.
enum Field : size_t { kEnemies, kLayout, kNote, kFieldCount };
constexpr std::array<const char*, kFieldCount> kFieldNames = {"enemies", "layout", "note"};

// The speeds of "enemies": each "-"-separated field's leading number. Fields of plain digits,
// the way the editor writes them, are read here without a text per field; any other text goes
// the general way, which gives the same numbers for these.
QList<std::int32_t> Speeds(QByteArrayView text)
{
    QList<std::int32_t> speeds;
    if (text.isEmpty())
        return speeds;
    speeds.reserve(text.count('-') + 1);
    std::int32_t value = 0;
    int digits = 0;
    for (const char c : text) {
        if (c == '-') {
            speeds.append(value);
            value = 0;
            digits = 0;
            continue;
        }
        // Nine digits always fit; a longer field may be clamped, which the general way does.
        if (c < '0' || c > '9' || ++digits > 9)
            return UniversalExtension::SplitIntegerArrayZRQ(QString::fromUtf8(text), QStringLiteral("-"));
        value = value * 10 + (c - '0');
    }
    speeds.append(value);
    return speeds;
}

// One level read with noteBytes as the buffer its note is decoded in: a set's reader passes
// one buffer for all its levels. The enemies are read where they lie in the document, and only
// the layout, which the level keeps, shares the document's bytes.
DravelLevel ReadLevelWith(const XMLData& level, QByteArray& noteBytes)
{
    std::array<const char*, kFieldCount> texts;
    level.FindChildTexts(kFieldNames, texts);
    DravelLevel read;
    read.Enemies = Speeds(QByteArrayView(texts[kEnemies]));
    // An empty layout is one empty row, which plays as a row of snow.
    read.Lines = LevelRows::FromLayout(level.RawText(texts[kLayout], {}));
    level.URLDecodedTextInto(texts[kNote], {}, false, noteBytes);
    read.Note = QString::fromUtf8(noteBytes);
    return read;
}

QString Paragraphs(const QString& header, const QString& description)
{
    return header + QStringLiteral("\n\n") + description;
}

}  // namespace

bool BeyondBounds(const DravelLevel& level)
{
    return level.Lines.MoreThan(kMaxRows) || level.Enemies.size() > kMaxPlanes;
}

qsizetype FirstBeyondBounds(const QList<DravelLevel>& levels)
{
    for (qsizetype i = 0; i < levels.size(); ++i)
        if (BeyondBounds(levels.at(i)))
            return i;
    return -1;
}

DravelLevel ReadLevel(const XMLData& level)
{
    QByteArray noteBytes;
    return ReadLevelWith(level, noteBytes);
}

Reading ReadLevels(const XMLData& root)
{
    Reading reading;
    if (!root.Exists())
        return reading;
    const XmlNode holder = root.GetNode({});
    reading.Levels.reserve(holder.ChildCount());
    QByteArray noteBytes;
    for (const XmlNode& child : holder.Children()) {
        if (!child.IsElement() || !child.HasNameIgnoringCase(kLevel))
            continue;
        DravelLevel level = ReadLevelWith(XMLData(child), noteBytes);
        if (BeyondBounds(level)) {
            reading.Result = Outcome::TooLarge;
            reading.Oversized = reading.Levels.size();
            reading.Levels.clear();
            return reading;
        }
        // A level just read shares nothing, so it moves into the list as it is.
        reading.Levels.append(std::move(level));
    }
    reading.Result = reading.Levels.isEmpty() ? Outcome::NoLevels : Outcome::Read;
    return reading;
}

XmlDocument BuildDocument(const QList<DravelLevel>& levels)
{
    XmlDocument document;
    XmlNode root = document.AppendElement("levels");
    for (const DravelLevel& level : levels) {
        XmlNode element = root.AppendElement("level");
        XMLExtension::SetString(element, "note", level.Note.toUtf8(), true);
        XMLExtension::SetString(element, "enemies",
                                UniversalExtension::JoinIntegerArrayZRQ(level.Enemies, QStringLiteral("-")).toUtf8(), false);
        XMLExtension::SetString(element, "layout", level.Lines.join(u'*').toUtf8(), false);
    }
    return document;
}

QString NoLevelsMessage()
{
    return Paragraphs(QStringLiteral("No levels found in this file!"),
                      QStringLiteral("This file may not be in a Tolvane compatible format."));
}

QString NotFoundMessage(const QString& displayName, const QString& path, const QString& reason)
{
    return Paragraphs(QStringLiteral("The levels file \"") + displayName + QStringLiteral("\" could not be found or read."),
                      path + QStringLiteral(": ") + reason + QLatin1Char('.'));
}

QString NotReadableMessage(const QString& displayName, const QString& place)
{
    return Paragraphs(QStringLiteral("The file \"") + displayName + QStringLiteral("\" is not a readable level set."),
                      QStringLiteral("The XML reader stopped at ") + place + QLatin1Char('.'));
}

QString NotRegularMessage(const QString& displayName, const QString& fileKind)
{
    return Paragraphs(QLatin1Char('"') + displayName + QStringLiteral("\" could not be opened as a level set."),
                      QStringLiteral("It is ") + fileKind +
                          QStringLiteral(", not a regular file. Only regular files are read as level sets."));
}

QString LoadedMessage(const QString& displayName, qsizetype levelCount)
{
    return Paragraphs(QStringLiteral("The levels file \"") + displayName + QStringLiteral("\" has been successfully loaded."),
                      QStringLiteral("Level Count: ") + QString::number(levelCount));
}

QString TooLargeMessage(const QString& displayName, qsizetype levelNumber, bool keptBefore)
{
    return Paragraphs(QStringLiteral("The levels file \"") + displayName + QStringLiteral("\" could not be loaded."),
                      QStringLiteral("Level ") + QString::number(levelNumber) +
                          QStringLiteral(" is too large to play: a level may have at most ") +
                          UniversalExtension::ToStringZRQ(std::int32_t(kMaxRows), true) + QStringLiteral(" rows and ") +
                          UniversalExtension::ToStringZRQ(std::int32_t(kMaxPlanes), true) +
                          QStringLiteral(" planes.") +
                          (keptBefore ? QStringLiteral(" The levels loaded before are kept.")
                                      : QStringLiteral(" No levels were loaded.")));
}

}  // namespace LevelSetFile
