tolvane_add_test(windowing_tests
  windowing/WindowZRQTest.cpp
  windowing/WindowPlacementTest.cpp
  windowing/ControlHeightCheckTest.cpp
  app/PreferenceTestSupport.cpp app/PreferenceTestSupport.h)
