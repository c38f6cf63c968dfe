tolvane_add_test(pictures_tests
  common/ProjectPicturesTest.cpp)
