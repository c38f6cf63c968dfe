target_sources(tolvane_core PRIVATE
  src/windowing/WindowPrefs.h)
