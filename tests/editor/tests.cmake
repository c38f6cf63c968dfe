tolvane_add_test(editor_tests
  editor/DetailsSheetTest.cpp
  editor/EditorFilesTest.cpp
  editor/EditorFixture.cpp editor/EditorFixture.h
  editor/EditorToolbarTest.cpp
  editor/GridRepaintTest.cpp
  editor/LevelBoundsTest.cpp
  editor/LevelCellsTest.cpp
  editor/LevelEditorWindowTest.cpp
  editor/UnsavedChangesTest.cpp
  app/PreferenceTestSupport.cpp app/PreferenceTestSupport.h)

# The real program on a display of its own.
tolvane_add_test(editor_run_tests
  editor/EditorOnDisplay.cpp editor/EditorOnDisplay.h
  editor/EditorRefusalRunTest.cpp
  editor/EditorRoadRunTest.cpp
  editor/EditorUnsavedRunTest.cpp
  windows/ProgramOnDisplay.cpp windows/ProgramOnDisplay.h
  windows/ProgramOnDisplayTest.cpp windows/ProgramOnDisplayTest.h
  windows/ProgramRun.cpp windows/ProgramRun.h)
