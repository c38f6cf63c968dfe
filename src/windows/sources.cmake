target_sources(tolvane_core PRIVATE
  src/windows/CoreEngine.cpp src/windows/CoreEngine.h)
