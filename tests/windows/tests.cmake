tolvane_add_test(windows_tests
  windows/HighScoreTableTest.cpp
  windows/MusicChooserTest.cpp
  windows/PressedIconTest.cpp
  windows/StageGeometryTest.cpp)
