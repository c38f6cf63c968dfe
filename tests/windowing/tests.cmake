tolvane_add_test(windowing_tests
  windowing/WindowZRQTest.cpp)
