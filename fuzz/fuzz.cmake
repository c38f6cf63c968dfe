# The XML load fuzz target. Every build replays the corpus through it as an ordinary test; where
# clang++ is installed, a second test builds it with libFuzzer and fuzzes for a few seconds.
add_executable(fuzz_xml_replay ${CMAKE_SOURCE_DIR}/fuzz/XmlLoadFuzzer.cpp ${CMAKE_SOURCE_DIR}/fuzz/ReplayMain.cpp)
target_link_libraries(fuzz_xml_replay PRIVATE tolvane_core)
add_test(NAME fuzz_xml_corpus_replay COMMAND fuzz_xml_replay ${CMAKE_SOURCE_DIR}/fuzz/corpus/xml)

find_program(TOLVANE_CLANGXX clang++)
if(TOLVANE_CLANGXX)
  add_test(NAME fuzz_xml_libfuzzer
           COMMAND ${CMAKE_SOURCE_DIR}/fuzz/run-xml-fuzzer.sh ${CMAKE_BINARY_DIR}/fuzz 10)
  set_tests_properties(fuzz_xml_libfuzzer PROPERTIES TIMEOUT 300)
endif()
