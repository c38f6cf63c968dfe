# The build scripts against a small project of the test's own: no application object, no display.
add_executable(scripts_tests scripts/BuildScriptsTest.cpp scripts/ScratchProject.cpp scripts/ScratchProject.h)
target_link_libraries(scripts_tests PRIVATE GTest::gtest_main Qt6::Core)
target_compile_definitions(scripts_tests PRIVATE TOLVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
gtest_discover_tests(scripts_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
