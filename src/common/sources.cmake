target_sources(tolvane_core PRIVATE
  src/common/TextEncoding.h
  src/common/UniversalExtension.cpp src/common/UniversalExtension.h
  src/common/WindowDimensionsZRQ.cpp src/common/WindowDimensionsZRQ.h)
