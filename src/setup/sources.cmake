target_sources(tolvane_core PRIVATE
  src/setup/wndInitialSetup.cpp src/setup/wndInitialSetup.h)
