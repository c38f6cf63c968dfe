tolvane_add_test(resources_tests
  resources/ResourceFiles.h
  resources/InventoryTest.cpp
  resources/PictureFilesTest.cpp
  resources/SoundFilesTest.cpp
  resources/LevelSetTest.cpp)
target_link_libraries(resources_tests PRIVATE pugixml::static)

# Installs the built program into a private prefix and starts it from there.
tolvane_add_test(install_tests resources/InstallTest.cpp)
target_compile_definitions(install_tests PRIVATE TOLVANE_CMAKE_COMMAND="${CMAKE_COMMAND}")
add_dependencies(install_tests tolvane)
