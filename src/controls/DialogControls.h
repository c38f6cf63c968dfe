#pragma once

#include <QString>

class ApplicationIconCanvas;
class QCheckBox;
class QFont;
class QLabel;
class QPushButton;
class QRect;
class QWidget;
class WindowZRQ;

// The pieces the program's small fixed-size dialogs (warnings and message boxes) are built
// from, each placed at a fixed frame in the window's own coordinates.
namespace DialogControls {

// A movable modal window without close, minimise and maximise boxes that cannot be resized,
// with the standard size limits (64 to 32000 points each way). Callers set what differs after.
void SetFixedDialogProperties(WindowZRQ& window);

// The application icon "cvsAppIcon", 64 by 64 points at (left, top); it takes no focus.
ApplicationIconCanvas* PlaceAppIcon(QWidget* parent, int left, int top);

// The system font in bold, for a dialog's main sentence.
QFont BoldSystemFont();

// Text in black, word-wrapped from the top left. Always plain text: dialogs quote file names
// and other outside text, never to be taken as markup.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QRect& frame, const QString& text, const QFont& font);

QCheckBox* MakeCheckBox(QWidget* parent, const QString& name, const QRect& frame, const QString& caption,
                        const QFont& font);

// A push button in the system font.
QPushButton* MakeButton(QWidget* parent, const QString& name, const QRect& frame, const QString& caption);

}  // namespace DialogControls
