target_sources(tolvane_core PRIVATE
  src/bugreport/BugReporter.cpp src/bugreport/BugReporter.h)
