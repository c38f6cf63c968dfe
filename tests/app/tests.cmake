tolvane_add_test(app_tests
  app/AppTest.cpp
  app/DocumentChannelTest.cpp
  app/DocumentQueueTest.cpp
  app/EditMenuTest.cpp
  app/MenuBarTest.cpp
  app/WiringTest.cpp)
tolvane_add_test(preference_tests
  app/CoreFoundationExtensionTest.cpp
  app/CorePreferencesTest.cpp
  app/LocalPreferencesTest.cpp
  app/PreferenceFileWritesTest.cpp
  app/PreferenceKeysTest.cpp
  app/PreferenceTestSupport.cpp app/PreferenceTestSupport.h)
# The second process of the store's tests: reads a store another process wrote.
add_executable(preference_reader app/PreferenceReader.cpp)
target_link_libraries(preference_reader PRIVATE tolvane_core)
add_dependencies(preference_tests preference_reader)
# The process that the tests of files written on a kill kill in the middle of a write.
add_executable(killed_writer app/KilledWriter.cpp)
target_link_libraries(killed_writer PRIVATE tolvane_core)
add_dependencies(preference_tests killed_writer)
# A second running copy of the program for the high-score table's tests.
add_executable(high_score_writer app/HighScoreWriter.cpp)
target_link_libraries(high_score_writer PRIVATE tolvane_core)
add_dependencies(preference_tests high_score_writer)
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
