#include "game/LevelSetFile.h"

#include "common/UniversalExtension.h"
#include "files/XMLExtension.h"

#include <bit>
#include <cstring>
#include <vector>

namespace LevelSetFile {
namespace {

const QString kLevel = QStringLiteral("level");

// The speeds of "enemies": each "-"-separated field's leading number. Fields of plain digits,
// the way the editor writes them, are read here without a text per field; any other text goes
// the general way, which gives the same numbers for these.
QList<std::int32_t> Speeds(const QByteArray& text)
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

// Where the stars of a layout are, found eight bytes at a time; false when a byte is not
// ASCII (the layout is then converted as UTF-8 and split the plain way).
bool FindAsciiStars(const QByteArray& layout, std::vector<qsizetype>& stars)
{
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr std::uint64_t kStars = 0x2A2A2A2A2A2A2A2AULL;
    stars.clear();
    const char* bytes = layout.constData();
    const qsizetype size = layout.size();
    std::uint64_t seen = 0;
    qsizetype at = 0;
    for (; at + 8 <= size; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + at, sizeof word);
        seen |= word;
        // The top bit of each byte that equals '*', and of no other byte.
        const std::uint64_t diff = word ^ kStars;
        std::uint64_t hits = ~(((diff & kLow7) + kLow7) | diff | kLow7);
        for (; hits != 0; hits &= hits - 1)
            stars.push_back(at + std::countr_zero(hits) / 8);
    }
    for (; at < size; ++at) {
        seen |= static_cast<unsigned char>(bytes[at]);
        if (bytes[at] == '*')
            stars.push_back(at);
    }
    return (seen & ~kLow7) == 0;
}

// The rows of "layout", split at "*". A set holds hundreds of thousands of rows: rather than a
// text of its own each, the rows of one level share the level's converted text, each seeing
// its own stretch, ended by a NUL written over the "*" after it. The shared text counts one
// owner per row, so that a row written to is copied first as any shared text is, and the text
// goes with the last row.
QStringList Rows(const QByteArray& layout)
{
    thread_local std::vector<qsizetype> stars;
    // An empty layout is one empty row; a layout with other than ASCII goes the plain way.
    if (layout.isEmpty() || !FindAsciiStars(layout, stars))
        return QString::fromUtf8(layout).split(u'*');
    // ASCII converts alike as UTF-8 and as Latin-1, which is the quicker conversion.
    QString whole = QString::fromLatin1(layout);
    QString::DataPointer& all = whole.data_ptr();
    if (!all.d_ptr() || all->isShared())
        return whole.split(u'*');
    QStringList rows;
    rows.reserve(qsizetype(stars.size()) + 1);
    char16_t* const text = all.data();
    qsizetype start = 0;
    const auto addRow = [&](qsizetype end) {
        text[end] = u'\0';
        rows.append(QString(QString::DataPointer(all.d_ptr(), text + start, end - start)));
        start = end + 1;
    };
    for (const qsizetype star : stars)
        addRow(star);
    addRow(all.size);
    // The rows just made and whole itself, which lets go of its share on leaving.
    all.d_ptr()->ref_.storeRelaxed(int(rows.size()) + 1);
    return rows;
}

QString Paragraphs(const QString& header, const QString& description)
{
    return header + QStringLiteral("\n\n") + description;
}

}  // namespace

bool BeyondBounds(const DravelLevel& level)
{
    return level.Lines.size() > kMaxRows || level.Enemies.size() > kMaxPlanes;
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
    DravelLevel read;
    read.Enemies = Speeds(level.GetRawString(QStringLiteral("enemies"), {}));
    // An empty layout is one empty row, which plays as a row of snow.
    read.Lines = Rows(level.GetRawString(QStringLiteral("layout"), {}));
    read.Note = QString::fromUtf8(level.GetURLDecodedString(QStringLiteral("note"), {}, false));
    return read;
}

Reading ReadLevels(const XMLData& root)
{
    Reading reading;
    if (!root.Exists())
        return reading;
    const XmlNode holder = root.GetNode({});
    reading.Levels.reserve(holder.ChildCount());
    for (const XmlNode& child : holder.Children()) {
        if (!child.IsElement() || !child.HasNameIgnoringCase(kLevel))
            continue;
        DravelLevel level = ReadLevel(XMLData(child));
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
