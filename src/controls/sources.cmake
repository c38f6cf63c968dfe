target_sources(tolvane_core PRIVATE
  src/controls/ApplicationIconCanvas.cpp src/controls/ApplicationIconCanvas.h)
