# The level-set reader fuzz target.
include(${CMAKE_SOURCE_DIR}/fuzz/fuzz.cmake)
tolvane_add_fuzz(levels LevelSetFuzzer.cpp levels run-levels-fuzzer.sh)
