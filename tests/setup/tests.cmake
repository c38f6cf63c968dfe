tolvane_add_test(setup_tests
  setup/AgreementAndQuitTest.cpp
  setup/SetupAssistantTest.cpp
  setup/SetupFixture.cpp setup/SetupFixture.h
  setup/SetupPaintingTest.cpp
  setup/SetupStartupTest.cpp
  setup/WindowWatcher.h
  app/PreferenceTestSupport.cpp app/PreferenceTestSupport.h
  app/StartupEnvironment.cpp app/StartupEnvironment.h)
