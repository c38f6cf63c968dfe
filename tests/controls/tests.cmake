tolvane_add_test(controls_tests
  controls/ApplicationIconCanvasTest.cpp
  common/TestBundle.cpp common/TestBundle.h)

tolvane_add_test(drawn_controls_tests
  controls/CanvasTest.cpp
  controls/ListboxModelTest.cpp
  controls/ListColumnWidthsTest.cpp
  controls/SidebarListboxColumnsTest.cpp
  controls/SidebarListboxInputTest.cpp
  controls/SidebarListboxPaintingTest.cpp
  controls/SidebarListboxRowsTest.cpp
  controls/TextFieldUndoTest.cpp
  controls/TickClock.h)
