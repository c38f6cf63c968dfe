target_sources(tolvane_core PRIVATE
  src/bugreport/BugReporter.cpp src/bugreport/BugReporter.h
  src/bugreport/CrashLogCheck.cpp src/bugreport/CrashLogCheck.h
  src/bugreport/ProfileReview.cpp src/bugreport/ProfileReview.h
  src/bugreport/ReportFormEncoding.cpp src/bugreport/ReportFormEncoding.h
  src/bugreport/ReportRules.cpp src/bugreport/ReportRules.h
  src/bugreport/SystemProfile.cpp src/bugreport/SystemProfile.h
  src/bugreport/SystemProfileSources.cpp src/bugreport/SystemProfileSources.h)
