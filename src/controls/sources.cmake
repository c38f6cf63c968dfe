# The system's speech engine goes into the program alone, once its target exists: loaded into
# the test programs, Qt's text-to-speech library changed what the sanitizer build's leak check
# saw of the GL driver at exit, and the tests hear speech through a handler anyway. Qt's speech
# library itself is linked by the speech module alone, which the program opens the first time
# it speaks (SystemSpeechEngine).
find_package(Qt6 REQUIRED COMPONENTS TextToSpeech)
cmake_language(DEFER CALL target_sources tolvane PRIVATE
  ${CMAKE_SOURCE_DIR}/src/controls/SystemSpeechEngine.cpp ${CMAKE_SOURCE_DIR}/src/controls/SystemSpeechEngine.h)
add_library(tolvane_speech MODULE
  src/controls/module/QtSpeechModule.cpp src/controls/module/QtSpeechModule.h)
tolvane_add_program_module(tolvane_speech)
target_link_libraries(tolvane_speech PRIVATE Qt6::TextToSpeech)

target_sources(tolvane_core PRIVATE
  src/controls/ApplicationIconCanvas.cpp src/controls/ApplicationIconCanvas.h
  src/controls/ButtonCanvasZRQ.cpp src/controls/ButtonCanvasZRQ.h
  src/controls/CanvasZRQ.cpp src/controls/CanvasZRQ.h
  src/controls/CellGraphics.cpp src/controls/CellGraphics.h
  src/controls/ComboBoxBugFix.cpp src/controls/ComboBoxBugFix.h
  src/controls/ComboBoxUndo.cpp src/controls/ComboBoxUndo.h
  src/controls/ControlServices.cpp src/controls/ControlServices.h
  src/controls/ControlLook.cpp src/controls/ControlLook.h
  src/controls/DialogControls.cpp src/controls/DialogControls.h
  src/controls/DragItem.h
  src/controls/HTMLViewerZRQ.cpp src/controls/HTMLViewerZRQ.h
  src/controls/KeyText.cpp src/controls/KeyText.h
  src/controls/ListColumnWidths.cpp src/controls/ListColumnWidths.h
  src/controls/Listbox.cpp src/controls/Listbox.h
  src/controls/ListboxModel.cpp src/controls/ListboxModel.h
  src/controls/MenuPopUp.cpp src/controls/MenuPopUp.h
  src/controls/PopupMenuZRQ.cpp src/controls/PopupMenuZRQ.h
  src/controls/SidebarListbox.cpp src/controls/SidebarListbox.h
  src/controls/SidebarListboxData.cpp src/controls/SidebarListboxData.h
  src/controls/SidebarListboxPainting.cpp
  src/controls/Speech.cpp src/controls/Speech.h
  src/controls/SpeechModule.h
  src/controls/StandardEditing.cpp src/controls/StandardEditing.h
  src/controls/TextAreaUndo.cpp src/controls/TextAreaUndo.h
  src/controls/TexturedButtonZRQ.cpp src/controls/TexturedButtonZRQ.h
  src/controls/TextFieldUndo.cpp src/controls/TextFieldUndo.h
  src/controls/TextHistory.cpp src/controls/TextHistory.h
  src/controls/TextMenuCommands.cpp src/controls/TextMenuCommands.h
  src/controls/UtilityButtonBar.cpp src/controls/UtilityButtonBar.h)
