tolvane_add_test(windowing_tests
  windowing/WindowZRQTest.cpp
  windowing/CoveredWindowBufferTest.cpp
  windowing/WindowPlacementTest.cpp
  windowing/ControlHeightCheckTest.cpp
  windowing/WindowBehaviourTest.cpp
  windowing/PaneAndPlacementTest.cpp
  windowing/WindowArrangementTest.cpp
  windowing/WindowChromeTest.cpp
  windowing/ProgramControlsTest.cpp
  windowing/StrayInputGuardTest.cpp
  windowing/TextFitTest.cpp
  windowing/RecordingControls.h
  support/WindowManager.cpp support/WindowManager.h
  app/PreferenceTestSupport.cpp app/PreferenceTestSupport.h)
