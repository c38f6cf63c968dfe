tolvane_add_test(controls_tests
  controls/ListboxModelTest.cpp
  controls/ListColumnWidthsTest.cpp
  controls/SidebarListboxColumnsTest.cpp
  controls/SidebarListboxInputTest.cpp
  controls/SidebarListboxRowsTest.cpp
  controls/TextFieldUndoTest.cpp
  controls/TickClock.h)
