tolvane_add_test(prefs_tests
  prefs/DebugSettingsPaneTest.cpp
  prefs/FakeUpdateChecker.cpp prefs/FakeUpdateChecker.h
  prefs/GeneralPageTest.cpp
  prefs/PreferencesFixture.cpp prefs/PreferencesFixture.h
  prefs/PreferencesWindowTest.cpp
  prefs/ProxyPreferenceTest.cpp
  prefs/SoftwareUpdatePaneTest.cpp
  app/PreferenceTestSupport.cpp app/PreferenceTestSupport.h
  windows/GameWindowsFixture.cpp windows/GameWindowsFixture.h)

# The real program on a display of its own.
tolvane_add_test(prefs_run_tests
  prefs/PreferencesRunTest.cpp
  windows/ProgramOnDisplay.cpp windows/ProgramOnDisplay.h
  windows/ProgramOnDisplayTest.cpp windows/ProgramOnDisplayTest.h
  windows/ProgramRun.cpp windows/ProgramRun.h)
