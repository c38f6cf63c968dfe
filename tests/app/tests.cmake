tolvane_add_test(app_tests
  app/AppTest.cpp
  app/DocumentChannelTest.cpp
  app/DocumentQueueTest.cpp
  app/MenuBarTest.cpp)
tolvane_add_test(preference_tests
  app/CoreFoundationExtensionTest.cpp
  app/CorePreferencesTest.cpp
  app/LocalPreferencesTest.cpp
  app/PreferenceTestSupport.cpp app/PreferenceTestSupport.h)
# The second process of the store's tests: reads a store another process wrote.
add_executable(preference_reader app/PreferenceReader.cpp)
target_link_libraries(preference_reader PRIVATE tolvane_core)
add_dependencies(preference_tests preference_reader)
tolvane_add_test(startup_tests
  app/ApplicationEventsTest.cpp
  app/PreferenceTestSupport.cpp app/PreferenceTestSupport.h
  app/SoundEffectsTest.cpp
  app/StartupEnvironment.cpp app/StartupEnvironment.h
  app/StartupTest.cpp
  app/SuggestUpgradeTest.cpp
  app/ProgramRunTest.cpp)
# The real program, started by the start-up tests.
add_dependencies(startup_tests tolvane)

# The real program launched twice on a display of its own.
tolvane_add_test(second_launch_tests app/SecondLaunchTest.cpp)
add_dependencies(second_launch_tests tolvane)
