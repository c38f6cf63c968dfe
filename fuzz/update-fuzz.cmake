# The fuzz targets of the update feed and web-notice readers.
include(${CMAKE_SOURCE_DIR}/fuzz/fuzz.cmake)
tolvane_add_fuzz(feed UpdateFeedFuzzer.cpp feed run-feed-fuzzer.sh)
tolvane_add_fuzz(notice WebNoticeFuzzer.cpp notice run-notice-fuzzer.sh)
