#pragma once

#include <QString>
#include <Qt>

class QCheckBox;
class QFrame;
class QLabel;
class QRect;
class QWidget;

// The controls the preferences pages are laid out with, each placed at a fixed frame in its
// holder's coordinates, in the font named "System" or "SmallSystem".
namespace PaneControls {

enum class Font { System, SmallSystem };
enum class Lines { Single, Wrapped };

// Black plain text (never markup), not selectable.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QRect& frame, const QString& text, Font font,
                  Qt::Alignment alignment, Lines lines = Lines::Single);
QCheckBox* MakeCheckBox(QWidget* parent, const QString& name, const QRect& frame, const QString& caption);
// A horizontal rule.
QFrame* MakeSeparator(QWidget* parent, const QString& name, const QRect& frame);

}  // namespace PaneControls
