target_sources(tolvane_core PRIVATE
  src/windowing/WindowPrefs.h
  src/windowing/WindowZRQ.cpp src/windowing/WindowZRQ.h)
