#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class Random;

// The program's application-wide helpers and the state that start-up fills and the rest of the
// program reads.
namespace GlobalMethods {

// --- program-wide state -------------------------------------------------------------------

// The shared random generator; nullptr until start-up creates it.
Random* MasterRandom();
void SetMasterRandom(std::unique_ptr<Random> generator);

// The selection colours the lists draw with; black until start-up stores the system's.
QColor DarkHighlightColor();
void SetDarkHighlightColor(const QColor& color);
QColor InactiveHighlightColor();
void SetInactiveHighlightColor(const QColor& color);

// The one conversion of a Double to an Int32 used everywhere: the fraction is dropped toward
// zero, and values beyond the range stay at its ends.
std::int32_t ToInt32(double value);

// The platform's standard interface font ("System") and its small one ("SmallSystem").
QFont SystemFont();
QFont SmallSystemFont();

// --- operating system ---------------------------------------------------------------------

// System versions are binary-coded decimal digits of major, minor and bug-fix version
// (0x1068 stands for 10.6.8). Tests put their own source in place (CommonServices).
using SystemVersionSource = std::function<std::optional<std::int32_t>()>;
// The running system's version, or nullopt when it cannot be read.
std::optional<std::int32_t> SystemVersion();

bool IsSupportedOnOS();
bool IsAtLeastOS(std::int32_t version);

// Ends the program at once, without the application's quit handling.
[[noreturn]] void ForceQuit();

// The bundle's name from its settings, "Tolvane" without one.
QString GetBundleName();

// A loosely typed value read as a Boolean: empty, "false", "no", "off" (any case) and numbers
// equal to zero are False; everything else is True.
bool CBool(const QVariant& value);

int Win32FixFontSize(const QString& fontName, int size);

// Runs a tool (no shell: each argument reaches it as one argument), waits for it to end and
// gives what it printed in output. The result is its exit status, or -1 when it could not run.
// When the worker thread that calls it is cancelled, the tool is killed and the thread ends.
std::int32_t TaskExecZRQ(const QString& toolPath, const QStringList& arguments, QString& output, bool normalise);

// The user's own card: its name and e-mail addresses, each address with its label.
struct LabelledAddress {
    QString Label;
    QString Address;
};
struct OwnerCard {
    QString DisplayName;
    // nullopt: the card holds no labelled address list.
    std::optional<QList<LabelledAddress>> Emails;
};
inline const QString kHomeLabel = QStringLiteral("home");
inline const QString kWorkLabel = QStringLiteral("work");

// The card the system knows for the user: the account's full name, and the address of the
// EMAIL setting (labelled "other"); nullopt when the account cannot be read.
std::optional<OwnerCard> ReadOwnerCard();
// Name and e-mail address of a card: the home address wins over the work address, which wins
// over any other; a later address of a kind replaces an earlier one; empty ones are skipped.
QStringList GetUserInfoFrom(const std::optional<OwnerCard>& card);
// Element 0 the user's name, element 1 the e-mail address; unknown parts are empty.
QStringList GetUserInfo();

// A colour of the system theme by brush number (56 and 57: the list rows), or the default.
QColor GetThemeBrushColor(std::int32_t brush, const QColor& defaultColor);
// A colour from three 16-bit components: each divided by 256.
QColor ThemeColorFromComponents(std::uint16_t red, std::uint16_t green, std::uint16_t blue);

// Whether debugging is on: extra log lines and debug-only controls.
bool DebuggingEnabledZRQ();

// --- the message box ----------------------------------------------------------------------

// A message split into its bold header and its description.
struct MessageParts {
    QString Header;
    QString Description;
};
// The first blank line (two line ends in a row, of any kind) separates header and description;
// a text without one is all header. Line ends become the platform's.
MessageParts SplitMessage(const QString& text, bool swapQuotes);

// How a message window takes its first input. A message that opens while the player may still
// be pressing the game's keys (the end of a game) settles first: no key or click of its first
// moment, and no key held from play, answers it.
enum class MessageInput { Immediate, SettleFirst };

// Shows a message: the header, a blank line and the description. Modal: returns once the user
// has dismissed it.
void MsgBoxZRQ(const QString& text, bool swapQuotes, bool modal, MessageInput input = MessageInput::Immediate);
// The program's own message windows sit above these helpers: the program's wiring installs what
// shows one (header, description, modal, its first input; CommonServices::ShowMessage). Without
// it a message is only logged.
using MessageWindowShower =
    std::function<void(const QString& header, const QString& description, bool modal, MessageInput input)>;

}  // namespace GlobalMethods
