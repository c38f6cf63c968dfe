tolvane_add_test(bugreport_tests
  bugreport/BugReporterTest.cpp
  bugreport/CrashCaptureTest.cpp
  bugreport/CrashReportFileTest.cpp
  bugreport/ThreadSystemReportTest.cpp)

# The report windows and their form, on a display; the report goes to a server on 127.0.0.1.
tolvane_add_test(bugreport_window_tests
  bugreport/ReportFormFixture.cpp bugreport/ReportFormFixture.h
  bugreport/ReportWindowsTest.cpp
  net/LocalHttpServer.cpp net/LocalHttpServer.h
  net/LocalListener.cpp net/LocalListener.h)

# The real program on a display of its own.
tolvane_add_test(bugreport_run_tests
  bugreport/CrashRunTest.cpp)
add_dependencies(bugreport_run_tests tolvane)
