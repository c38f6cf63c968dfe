# Reads source files and the built program's symbols: no application object, no display.
add_executable(layers_tests layers/CodeMap.cpp layers/CodeMap.h layers/LayerOrderTest.cpp
  layers/ServiceInstalls.cpp layers/ServiceInstalls.h layers/ServiceWiringTest.cpp
  layers/ProgramSymbolsTest.cpp)
target_link_libraries(layers_tests PRIVATE GTest::gtest_main)
target_include_directories(layers_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
# GCC 12 with the sanitizers warns of an uninitialised std::function inside <regex> itself.
set_source_files_properties(layers/ServiceInstalls.cpp PROPERTIES COMPILE_OPTIONS -Wno-maybe-uninitialized)
target_compile_definitions(layers_tests PRIVATE TOLVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  TOLVANE_PROGRAM_PATH="$<TARGET_FILE:tolvane>")
add_dependencies(layers_tests tolvane)
gtest_discover_tests(layers_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
