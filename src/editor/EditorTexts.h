#pragma once

#include <QString>

// What the level editor says to the user about its unsaved changes and the size of a level.
// Messages are a header, an empty line and a description, as the message box shows them.
namespace EditorTexts {

// The question before changes that were neither saved nor loaded would be lost.
QString SaveQuestion();
QString SaveQuestionExplanation();
QString SaveButtonCaption();
QString DontSaveButtonCaption();
QString CancelButtonCaption();

// Add Line on a level that has as many rows as the game plays.
QString RowLimitMessage();
// The details sheet's plus on a level that has as many planes as the game plays.
QString PlaneLimitMessage();
// Save Levels with a level beyond the bounds; levelNumber counts from 1.
QString TooLargeToSaveMessage(qsizetype levelNumber);

}  // namespace EditorTexts
