tolvane_add_test(controls_tests
  controls/ApplicationIconCanvasTest.cpp
  common/TestBundle.cpp common/TestBundle.h)
