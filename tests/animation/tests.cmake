tolvane_add_test(animation_tests
  animation/AKCoreTest.cpp
  animation/AKEasingTest.cpp
  animation/AKMoveTaskTest.cpp
  animation/AKTaskTest.cpp
  animation/AnimationRunTest.cpp
  animation/AnimationTestSupport.h)
