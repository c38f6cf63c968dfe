tolvane_add_test(bugreport_tests
  bugreport/BugReporterTest.cpp
  bugreport/CrashCaptureTest.cpp
  bugreport/CrashReportFileTest.cpp
  bugreport/ThreadSystemReportTest.cpp)

# The report windows and their form, on a display.
tolvane_add_test(bugreport_window_tests
  bugreport/ReportFormFixture.cpp bugreport/ReportFormFixture.h
  bugreport/ReportWindowsTest.cpp)

# The real program on a display of its own.
tolvane_add_test(bugreport_run_tests
  bugreport/CrashRunTest.cpp)
add_dependencies(bugreport_run_tests tolvane)
