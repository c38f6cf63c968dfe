tolvane_add_test(setup_tests
  setup/AgreementAndQuitTest.cpp
  setup/SetupAssistantTest.cpp
  setup/SetupFixture.cpp setup/SetupFixture.h
  setup/SetupPagesTest.cpp
  setup/SetupPaintingTest.cpp
  setup/SetupStartupTest.cpp
  setup/WindowWatcher.h
  app/PreferenceTestSupport.cpp app/PreferenceTestSupport.h
  app/StartupEnvironment.cpp app/StartupEnvironment.h)

# The real program's first start on a display of its own.
tolvane_add_test(setup_run_tests
  setup/FirstStartRunTest.cpp
  windows/ProgramOnDisplay.cpp windows/ProgramOnDisplay.h
  windows/ProgramRun.cpp windows/ProgramRun.h)
add_dependencies(setup_run_tests tolvane)
