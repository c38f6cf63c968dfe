tolvane_add_test(editor_tests
  editor/DetailsSheetTest.cpp
  editor/EditorFilesTest.cpp
  editor/EditorFixture.cpp editor/EditorFixture.h
  editor/EditorToolbarTest.cpp
  editor/LevelCellsTest.cpp
  editor/LevelEditorWindowTest.cpp
  app/PreferenceTestSupport.cpp app/PreferenceTestSupport.h)
