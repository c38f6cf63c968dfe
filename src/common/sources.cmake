target_sources(tolvane_core PRIVATE
  src/common/DialogControls.cpp src/common/DialogControls.h
  src/common/GlobalImages.cpp src/common/GlobalImages.h
  src/common/GlobalMethods.cpp src/common/GlobalMethods.h
  src/common/MsgBoxWindow.cpp src/common/MsgBoxWindow.h
  src/common/PictureZRQ.cpp src/common/PictureZRQ.h
  src/common/PreferencesWindow.h
  src/common/ProjectPictures.cpp src/common/ProjectPictures.h
  src/common/TextEncoding.h
  src/common/ThreadZRQ.cpp src/common/ThreadZRQ.h
  src/common/Toolbar.cpp src/common/Toolbar.h
  src/common/ToolbarCustomizationSheet.cpp src/common/ToolbarCustomizationSheet.h
  src/common/ToolbarExtension.cpp src/common/ToolbarExtension.h
  src/common/ToolButton.cpp src/common/ToolButton.h
  src/common/UniversalExtension.cpp src/common/UniversalExtension.h
  src/common/UniversalExtensionWidgets.cpp src/common/UniversalExtensionWidgets.h
  src/common/WindowDimensionsZRQ.cpp src/common/WindowDimensionsZRQ.h
  src/common/WindowMenu.cpp src/common/WindowMenu.h
  src/common/WindowOpeners.cpp src/common/WindowOpeners.h
  src/common/wndAbout.cpp src/common/wndAbout.h
  src/common/wndMsgBox.cpp src/common/wndMsgBox.h
  src/common/wndMsgBoxModal.cpp src/common/wndMsgBoxModal.h)
