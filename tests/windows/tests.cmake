tolvane_add_test(windows_tests
  windows/HighScoreTableTest.cpp
  windows/MusicChooserTest.cpp
  windows/PressedIconTest.cpp
  windows/StageGeometryTest.cpp)

tolvane_add_test(game_windows_tests
  windows/EditorLevelPlayTest.cpp
  windows/EndOfGameInputTest.cpp
  windows/GameFlowTest.cpp
  windows/GameWindowTest.cpp
  windows/GameWindowsFixture.cpp windows/GameWindowsFixture.h
  windows/HighScoreWindowsTest.cpp
  windows/TitleWindowTest.cpp
  windows/WholeTextsTest.cpp
  app/PreferenceTestSupport.cpp app/PreferenceTestSupport.h
  app/StartupEnvironment.cpp app/StartupEnvironment.h)


# The real program on a display of its own.
tolvane_add_test(game_run_tests
  windows/DocumentRoadRunTest.cpp
  windows/EndMessageRunTest.cpp
  windows/GameEndingRunTest.cpp
  windows/GameRunTest.cpp
  windows/StartupLibrariesRunTest.cpp
  windows/ProgramOnDisplay.cpp windows/ProgramOnDisplay.h
  windows/ProgramOnDisplayTest.cpp windows/ProgramOnDisplayTest.h
  windows/ProgramRun.cpp windows/ProgramRun.h)

# The real program's windows on a display of its own with a window manager: every area whole.
tolvane_add_test(whole_areas_run_tests
  windows/WholeAreasRunTest.cpp
  net/LocalHttpServer.cpp net/LocalHttpServer.h
  net/LocalListener.cpp net/LocalListener.h
  windows/ProgramOnDisplay.cpp windows/ProgramOnDisplay.h
  windows/ProgramOnDisplayTest.cpp windows/ProgramOnDisplayTest.h
  windows/ProgramRun.cpp windows/ProgramRun.h)
add_dependencies(whole_areas_run_tests tolvane)

# How the program's windows stand to each other on a desktop with a window manager.
tolvane_add_test(window_arrangement_run_tests
  windows/WindowArrangementRunTest.cpp windows/ProgramWithServerTest.h
  net/LocalHttpServer.cpp net/LocalHttpServer.h
  net/LocalListener.cpp net/LocalListener.h
  windows/ProgramOnDisplay.cpp windows/ProgramOnDisplay.h
  windows/ProgramOnDisplayTest.cpp windows/ProgramOnDisplayTest.h
  windows/ProgramRun.cpp windows/ProgramRun.h)
add_dependencies(window_arrangement_run_tests tolvane)
