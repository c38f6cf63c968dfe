#include "game/DravelLevel.h"

DravelLevel DravelLevel::duplicateMe() const
{
    DravelLevel copy;
    // Built element by element so that the copy owns its arrays from the start, not only
    // once one side writes.
    copy.Enemies.reserve(Enemies.size());
    for (const std::int32_t speed : Enemies)
        copy.Enemies.append(speed);
    copy.Lines.reserve(Lines.size());
    for (const QString& row : Lines)
        copy.Lines.append(row);
    copy.Note = Note;
    return copy;
}
