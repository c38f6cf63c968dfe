# The property-list reader fuzz target.
include(${CMAKE_SOURCE_DIR}/fuzz/fuzz.cmake)
tolvane_add_fuzz(plist PropertyListFuzzer.cpp plist run-plist-fuzzer.sh)
