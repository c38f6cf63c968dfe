#pragma once

#include <cstdint>

class QLabel;
class QWidget;

// The members of UniversalExtension that measure widgets.
namespace UniversalExtension {

// The height the label's text needs when laid out, wrapped between words, at the label's
// current width in the label's font (the font's leading counted).
std::int32_t GetBestHeightZRQ(const QLabel& label);

// The backing scale factor of the screen showing the window that finally holds w (2.0 on a
// double-density screen); 1.0 for no widget.
float BackingScaleFactorZRQ(const QWidget* w);

}  // namespace UniversalExtension
