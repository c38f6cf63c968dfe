#pragma once

#include <QSize>

class QWidget;
class WindowZRQ;

// The update and notice windows: document windows with a close box, a minimise and a zoom
// button, resizable down to a minimum.
namespace ResizableDocument {

// The window properties, for the window's Layout: laid out at size, never smaller than minimum.
void SetProperties(WindowZRQ& window, QSize size, QSize minimum);
// Places the window in the middle of the main screen.
void CentreOnMainScreen(QWidget& window);

}  // namespace ResizableDocument
