# Speech for the text controls' Speech menu items.
find_package(Qt6 REQUIRED COMPONENTS TextToSpeech)
target_link_libraries(tolvane_core PUBLIC Qt6::TextToSpeech)

target_sources(tolvane_core PRIVATE
  src/controls/ApplicationIconCanvas.cpp src/controls/ApplicationIconCanvas.h
  src/controls/ButtonCanvasZRQ.cpp src/controls/ButtonCanvasZRQ.h
  src/controls/CanvasZRQ.cpp src/controls/CanvasZRQ.h
  src/controls/CellGraphics.cpp src/controls/CellGraphics.h
  src/controls/ControlLook.cpp src/controls/ControlLook.h
  src/controls/DragItem.h
  src/controls/KeyText.cpp src/controls/KeyText.h
  src/controls/ListColumnWidths.cpp src/controls/ListColumnWidths.h
  src/controls/Listbox.cpp src/controls/Listbox.h
  src/controls/ListboxModel.cpp src/controls/ListboxModel.h
  src/controls/SidebarListbox.cpp src/controls/SidebarListbox.h src/controls/SidebarListboxPainting.cpp
  src/controls/SidebarListboxData.cpp src/controls/SidebarListboxData.h
  src/controls/Speech.cpp src/controls/Speech.h
  src/controls/TextFieldUndo.cpp src/controls/TextFieldUndo.h)
