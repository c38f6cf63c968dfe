/*
 * Turns file error codes and byte counts into English text for the user. RetrieveFolderItemErrMsg
 * looks the code up through FullErrorText, whose two-part entries go through Paragraphs, and can
 * then cut the result back to its first line. FormatFileSize settles a unit mode, scales the count
 * by that row of kUnits and adds the unit's name. The tables are constant, so calls do not depend
 * on one another.
 */
#include "files/FileMessages.h"

#include <QLocale>
#include <cmath>

namespace FolderItemExtension {
namespace {

struct ErrorText {
    int code;
    const char* firstLine;
    const char* explanation;
};

constexpr ErrorText kErrorTexts[] = {
    {-5000, "Access denied (-5000).", "The current user does not have the applicable permissions to the file."},
    {-33, "Directory is full (Code -33).", "The destination directory was full."},
    {-34, "No space left on disk (Code -34).", "The destination disk was full."},
    {100, "DestDoesNotExistError (Code 100).", "Destination does not exist. CopyFileTo or MoveFileTo."},
    {101, "FileNotFound (Code 101).", "The file was not found."},
    {102, "AccessDenied (Code 102).", "Access was denied."},
    {103, "NotEnoughMemory (Code 103).", "The system has run out of available memory."},
    {104, "FileInUse (Code 104).", "The file is in use."},
    {105, "InvalidName (Code 105).", "Invalid name specified."},
};

QString FullErrorText(int code)
{
    // The first row with the code wins, so codes must stay unique in the table.
    for (const ErrorText& text : kErrorTexts) {
        if (text.code == code)
            return Paragraphs({QString::fromLatin1(text.firstLine), QString::fromLatin1(text.explanation)});
    }
    return QStringLiteral("Unknown File System Error (Code %1).").arg(code);
}

// Grouping with commas and a decimal point, whatever the user's locale.
QString Formatted(double value, int decimals)
{
    static const QLocale numbers(QLocale::English, QLocale::UnitedStates);
    return numbers.toString(value, 'f', decimals);
}

struct Unit {
    double divisor;  // a power of 1,000 or 1,024, applied one factor at a time
    int factors;
    int decimals;
    const char* name;
};

// Modes 1 to 9.
constexpr Unit kUnits[] = {
    {1, 0, 0, " byte"},  {1000, 1, 0, " KB"},  {1024, 1, 0, " KiB"}, {1000, 2, 1, " MB"}, {1024, 2, 1, " MiB"},
    {1000, 3, 1, " GB"}, {1024, 3, 1, " GiB"}, {1000, 4, 1, " TB"},  {1024, 4, 1, " TiB"},
};

// Returns only the modes whose units are powers of 1,000. Each limit belongs to the larger unit:
// 999 stays in bytes, 1,000 becomes "1 KB".
int AutomaticMode(double bytes)
{
    if (bytes < 1e3)
        return 1;
    if (bytes < 1e6)
        return 2;
    if (bytes < 1e9)
        return 4;
    if (bytes < 1e12)
        return 6;
    return 8;
}

}  // namespace

QString Paragraphs(const QStringList& parts)
{
    return parts.join(QLatin1String(kEndOfLine) + QLatin1String(kEndOfLine));
}

QString RetrieveFolderItemErrMsg(int code, bool firstLineOnly)
{
    const QString text = FullErrorText(code);
    if (!firstLineOnly)
        return text;
    // Works because no first line in the table holds an end of line itself. An unknown code has no
    // second paragraph and comes back whole.
    const qsizetype end = text.indexOf(QLatin1String(kEndOfLine));
    return end < 0 ? text : text.left(end);
}

QString FormatFileSize(double bytes, int mode)
{
    // Must come before the sign is dropped, or -1 would read "1 byte".
    if (bytes == -1)
        return QStringLiteral("--");
    const double size = std::fabs(bytes);
    if (mode == 0)
        mode = AutomaticMode(size);
    if (mode < 1 || mode > 9)
        return {};
    // Row 0 is mode 1, so the order of the rows is the numbering of the modes. The range check
    // above keeps the index within 0 to 8. Example: 1,500,000 with mode 0 becomes mode 4, is
    // divided by 1,000 twice and gives "1.5 MB".
    const Unit& unit = kUnits[mode - 1];
    double value = size;
    for (int i = 0; i < unit.factors; ++i)
        value /= unit.divisor;
    QString text = Formatted(value, unit.decimals) + QLatin1String(unit.name);
    // Plural for every count but exactly 1: "0 bytes", "1 byte", "2 bytes".
    if (mode == 1 && size != 1)
        text += QLatin1Char('s');
    return text;
}

}  // namespace FolderItemExtension
