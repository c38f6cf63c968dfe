#pragma once

class QWidget;

// The game's flow between its windows.
namespace CoreEngine {

// Brings the open title window forward, or creates, centres and shows one.
void ShowMainWindow();
// The open title window, or nullptr.
QWidget* MainWindow();

}  // namespace CoreEngine
