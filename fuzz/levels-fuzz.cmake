# The level-set reader fuzz target. Every build replays the corpus through it as an ordinary
# test; where clang++ is installed, a second test builds it with libFuzzer and fuzzes for a few
# seconds.
add_executable(fuzz_levels_replay ${CMAKE_SOURCE_DIR}/fuzz/LevelSetFuzzer.cpp ${CMAKE_SOURCE_DIR}/fuzz/ReplayMain.cpp)
target_link_libraries(fuzz_levels_replay PRIVATE tolvane_core)
add_test(NAME fuzz_levels_corpus_replay COMMAND fuzz_levels_replay ${CMAKE_SOURCE_DIR}/fuzz/corpus/levels)

find_program(TOLVANE_CLANGXX clang++)
if(TOLVANE_CLANGXX)
  add_test(NAME fuzz_levels_libfuzzer
           COMMAND ${CMAKE_SOURCE_DIR}/fuzz/run-levels-fuzzer.sh ${CMAKE_BINARY_DIR}/fuzz-levels 10)
  set_tests_properties(fuzz_levels_libfuzzer PROPERTIES TIMEOUT 300)
endif()
