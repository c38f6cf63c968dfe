target_sources(tolvane_core PRIVATE
  src/windowing/WindowZRQ.cpp src/windowing/WindowZRQ.h)
