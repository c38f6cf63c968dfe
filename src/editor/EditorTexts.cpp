/*
 * Builds the editor's wording as plain strings and keeps no state. The three size messages share
 * one sentence for the bounds, which takes its numbers from LevelSetFile, so a changed limit shows
 * up in all of them without touching the text.
 */
#include "editor/EditorTexts.h"

#include "common/UniversalExtension.h"
#include "game/LevelSetFile.h"

namespace EditorTexts {
namespace {

// The cast narrows to 32 bits, so this suits numbers up to 2,147,483,647; only the row and plane
// limits are passed in.
QString Grouped(qsizetype number)
{
    return UniversalExtension::ToStringZRQ(static_cast<std::int32_t>(number), true);
}

// The bounds as the game's reader states them.
QString Bounds()
{
    return QStringLiteral("a level may have at most ") + Grouped(LevelSetFile::kMaxRows) + QStringLiteral(" rows and ") +
           Grouped(LevelSetFile::kMaxPlanes) + QStringLiteral(" planes");
}

QString Paragraphs(const QString& header, const QString& description)
{
    return header + QStringLiteral("\n\n") + description;
}

}  // namespace

QString SaveQuestion()
{
    return QStringLiteral("Do you want to save the changes you made to the levels?");
}

QString SaveQuestionExplanation()
{
    return QStringLiteral("Your changes will be lost if you don't save them.");
}

QString SaveButtonCaption()
{
    // In a Qt button caption the ampersand marks the next letter as the keyboard mnemonic: S here,
    // D for Don't Save.
    return QStringLiteral("&Save");
}

QString DontSaveButtonCaption()
{
    return QStringLiteral("&Don't Save");
}

QString CancelButtonCaption()
{
    return QStringLiteral("Cancel");
}

QString RowLimitMessage()
{
    return Paragraphs(QStringLiteral("This level has as many rows as a level may have."),
                      QStringLiteral("The game plays no larger level: ") + Bounds() + QLatin1Char('.'));
}

QString PlaneLimitMessage()
{
    return Paragraphs(QStringLiteral("This level has as many planes as a level may have."),
                      QStringLiteral("The game plays no larger level: ") + Bounds() + QLatin1Char('.'));
}

QString TooLargeToSaveMessage(qsizetype levelNumber)
{
    // The level number is printed as given, so the caller adds 1 to a list index: index 0 must
    // arrive as 1.
    return Paragraphs(QStringLiteral("The levels could not be saved."),
                      QStringLiteral("Level ") + QString::number(levelNumber) + QStringLiteral(" is too large to play: ") +
                          Bounds() + QStringLiteral(". Remove rows or planes from it, then save again."));
}

}  // namespace EditorTexts
