tolvane_add_test(common_tests
  common/UniversalExtensionTest.cpp)
