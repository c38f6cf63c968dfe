target_sources(tolvane_core PRIVATE
  src/dialogs/MsgBoxWindow.cpp src/dialogs/MsgBoxWindow.h
  src/dialogs/PreferencesWindow.h
  src/dialogs/ToolButton.cpp src/dialogs/ToolButton.h
  src/dialogs/Toolbar.cpp src/dialogs/Toolbar.h
  src/dialogs/ToolbarCustomizationSheet.cpp src/dialogs/ToolbarCustomizationSheet.h
  src/dialogs/ToolbarExtension.cpp src/dialogs/ToolbarExtension.h
  src/dialogs/UpdateCheckStarter.cpp src/dialogs/UpdateCheckStarter.h
  src/dialogs/WindowMenu.cpp src/dialogs/WindowMenu.h
  src/dialogs/WindowOpeners.cpp src/dialogs/WindowOpeners.h
  src/dialogs/WindowServices.cpp src/dialogs/WindowServices.h
  src/dialogs/wndAbout.cpp src/dialogs/wndAbout.h
  src/dialogs/wndMsgBox.cpp src/dialogs/wndMsgBox.h
  src/dialogs/wndMsgBoxModal.cpp src/dialogs/wndMsgBoxModal.h)
