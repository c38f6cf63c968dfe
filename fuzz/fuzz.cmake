# The fuzz targets. Every build replays a target's corpus through it as an ordinary test; where
# clang++ is installed, a second test builds it with libFuzzer and fuzzes for a few seconds.
include_guard(GLOBAL)
find_program(TOLVANE_CLANGXX clang++)

# tolvane_add_fuzz(<name> <fuzzer source> <corpus folder below fuzz/corpus> <libFuzzer run script>)
function(tolvane_add_fuzz name fuzzer corpus runner)
  add_executable(fuzz_${name}_replay ${CMAKE_SOURCE_DIR}/fuzz/${fuzzer} ${CMAKE_SOURCE_DIR}/fuzz/ReplayMain.cpp)
  target_link_libraries(fuzz_${name}_replay PRIVATE tolvane_core)
  add_test(NAME fuzz_${name}_corpus_replay COMMAND fuzz_${name}_replay ${CMAKE_SOURCE_DIR}/fuzz/corpus/${corpus})
  if(TOLVANE_CLANGXX)
    add_test(NAME fuzz_${name}_libfuzzer COMMAND ${CMAKE_SOURCE_DIR}/fuzz/${runner} ${CMAKE_BINARY_DIR}/fuzz-${name} 10)
    set_tests_properties(fuzz_${name}_libfuzzer PROPERTIES TIMEOUT 300)
  endif()
endfunction()

tolvane_add_fuzz(xml XmlLoadFuzzer.cpp xml run-xml-fuzzer.sh)
