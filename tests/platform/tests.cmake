tolvane_add_test(platform_tests
  platform/FolderItemTest.cpp
  platform/KeyStateTest.cpp
  platform/PictureTest.cpp
  platform/RandomTest.cpp
  platform/WindowListTest.cpp)
