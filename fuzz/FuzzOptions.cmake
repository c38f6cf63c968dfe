# Whether the libFuzzer programs are built. They need clang: with it, the option is on where
# libFuzzer links, and every target of the build (the core library first) is compiled with the
# coverage that guides the fuzzer and with the address and undefined-behaviour checks, so that
# the fuzzers run the readers exactly as the program holds them. A g++ build leaves them out and
# only replays their corpora (fuzz/CMakeLists.txt); scripts/fuzz.sh configures a clang build of
# its own for them. Included before the core library is defined.
include_guard(GLOBAL)
include(CheckCXXSourceCompiles)

set(TOLVANE_FUZZERS_POSSIBLE OFF)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(CMAKE_REQUIRED_FLAGS -fsanitize=fuzzer)
  check_cxx_source_compiles([[
    #include <cstddef>
    #include <cstdint>
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }
  ]] TOLVANE_LIBFUZZER_LINKS)
  unset(CMAKE_REQUIRED_FLAGS)
  set(TOLVANE_FUZZERS_POSSIBLE ${TOLVANE_LIBFUZZER_LINKS})
endif()

option(TOLVANE_BUILD_FUZZERS "Build the libFuzzer programs fuzz_<name> (clang with libFuzzer only)"
       ${TOLVANE_FUZZERS_POSSIBLE})

if(TOLVANE_BUILD_FUZZERS)
  if(NOT TOLVANE_FUZZERS_POSSIBLE)
    message(FATAL_ERROR "TOLVANE_BUILD_FUZZERS needs clang++ with libFuzzer (Debian: clang, libclang-rt-dev); "
                        "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER} cannot link -fsanitize=fuzzer. "
                        "scripts/fuzz.sh configures a clang build of its own.")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  message(STATUS "Fuzz programs: built (bin/fuzz_<name>), with the whole build instrumented for them")
elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND NOT TOLVANE_FUZZERS_POSSIBLE)
  message(STATUS "Fuzz programs: not built, ${CMAKE_CXX_COMPILER} cannot link libFuzzer (Debian: libclang-rt-dev). "
                 "The corpora are replayed as tests.")
else()
  find_program(TOLVANE_CLANGXX NAMES clang++ clang++-14)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(STATUS "Fuzz programs: not built (TOLVANE_BUILD_FUZZERS is off). The corpora are replayed as tests.")
  elseif(TOLVANE_CLANGXX)
    message(STATUS "Fuzz programs: not built by ${CMAKE_CXX_COMPILER_ID} (they need clang's libFuzzer); "
                   "scripts/fuzz.sh builds and runs them with ${TOLVANE_CLANGXX}. The corpora are replayed as tests.")
  else()
    message(STATUS "Fuzz programs: not built, clang++ is not installed (Debian: clang, libclang-rt-dev; "
                   "then scripts/fuzz.sh). The corpora are replayed as tests.")
  endif()
endif()
