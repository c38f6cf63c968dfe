tolvane_add_test(bugreport_tests
  bugreport/BugReporterTest.cpp
  bugreport/CrashCaptureTest.cpp
  bugreport/CrashReportFileTest.cpp)
