tolvane_add_test(platform_tests
  platform/AtomicFileTest.cpp
  platform/FolderItemTest.cpp
  platform/KeyStateTest.cpp
  platform/PictureTest.cpp
  platform/RandomTest.cpp
  platform/RegularFileTest.cpp
  platform/ServiceSlotTest.cpp
  platform/TimerTest.cpp
  platform/WindowListTest.cpp)
tolvane_add_test(property_list_tests
  platform/PreferenceBackendTest.cpp
  platform/PropertyListFileTest.cpp
  platform/VariantConversionTest.cpp)

include(${CMAKE_SOURCE_DIR}/fuzz/plist-fuzz.cmake)
