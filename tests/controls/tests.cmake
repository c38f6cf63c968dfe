tolvane_add_test(controls_tests
  controls/ApplicationIconCanvasTest.cpp
  common/TestBundle.cpp common/TestBundle.h)

tolvane_add_test(drawn_controls_tests
  controls/CanvasProbe.h
  controls/CanvasTest.cpp
  controls/ComboBoxTest.cpp
  controls/ComboBoxUndoTest.cpp
  controls/HTMLViewerTest.cpp
  controls/ListboxModelTest.cpp
  controls/PixelTesting.h
  controls/PopupMenuTest.cpp
  controls/ListColumnWidthsTest.cpp
  controls/SidebarListboxColumnsTest.cpp
  controls/SidebarListboxInputTest.cpp
  controls/SidebarListboxPaintingTest.cpp
  controls/SidebarListboxRowsTest.cpp
  controls/TextAreaUndoTest.cpp
  controls/TexturedButtonTest.cpp
  controls/TextFieldUndoTest.cpp
  controls/TickClock.h
  controls/UtilityButtonBarTest.cpp)
