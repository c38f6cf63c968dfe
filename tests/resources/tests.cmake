tolvane_add_test(resources_tests
  resources/ResourceFiles.h
  resources/InventoryTest.cpp
  resources/PictureFilesTest.cpp
  resources/SoundFilesTest.cpp
  resources/LevelSetTest.cpp)
target_link_libraries(resources_tests PRIVATE pugixml::pugixml)
