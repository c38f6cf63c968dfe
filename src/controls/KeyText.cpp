/*
 * Tries three sources in turn, a fixed table of control keys, then the typed text, then the key
 * code itself, and returns one character or an empty string.
 */
#include "controls/KeyText.h"

#include <Qt>

namespace KeyText {

QString FromKey(int qtKey, const QString& typed)
{
    int code = -1;
    switch (qtKey) {
    case Qt::Key_Return: code = 13; break;
    case Qt::Key_Enter: code = 3; break;
    case Qt::Key_Backspace: code = 8; break;
    case Qt::Key_Tab: code = 9; break;
    case Qt::Key_Escape: code = 27; break;
    case Qt::Key_Home: code = 1; break;
    case Qt::Key_End: code = 4; break;
    case Qt::Key_PageUp: code = 11; break;
    case Qt::Key_PageDown: code = 12; break;
    case Qt::Key_Left: code = 28; break;
    case Qt::Key_Right: code = 29; break;
    case Qt::Key_Up: code = 30; break;
    case Qt::Key_Down: code = 31; break;
    case Qt::Key_Delete: code = 127; break;
    default: break;
    }
    // The table wins over the typed text, so Enter gives 3 even when its text is a carriage
    // return.
    if (code != -1)
        return QString(QChar(code));
    if (!typed.isEmpty() && typed.at(0).isPrint())
        return typed.left(1);
    // With Control held the key types a control character; the events still name the letter.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return QString(QChar('a' + (qtKey - Qt::Key_A)));
    // Reached when the text is empty or unprintable: Control with 1 still gives "1".
    if (qtKey >= Qt::Key_Space && qtKey <= Qt::Key_AsciiTilde)
        return QString(QChar(qtKey));
    return {};
}

}  // namespace KeyText
