tolvane_add_test(bugreport_tests
  bugreport/BugReporterTest.cpp
  bugreport/CrashCaptureTest.cpp
  bugreport/CrashLogCheckTest.cpp
  bugreport/CrashReportFileTest.cpp
  bugreport/ProfileReviewTest.cpp
  bugreport/ReportRulesTest.cpp
  bugreport/ReportSubmissionTest.cpp
  bugreport/SystemProfileTest.cpp
  bugreport/ThreadSystemReportTest.cpp
  net/LocalHttpServer.cpp net/LocalHttpServer.h
  net/LocalListener.cpp net/LocalListener.h)

add_dependencies(bugreport_tests killed_writer)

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

# The real program's report roads: the Help menu, an earlier run's report at start, and the
# crash window after a crash.
tolvane_add_test(report_run_tests
  bugreport/CrashWindowRunTest.cpp
  bugreport/ReportABugRunTest.cpp
  net/LocalHttpServer.cpp net/LocalHttpServer.h
  net/LocalListener.cpp net/LocalListener.h
  windows/ProgramOnDisplay.cpp windows/ProgramOnDisplay.h
  windows/ProgramOnDisplayTest.cpp windows/ProgramOnDisplayTest.h
  windows/ProgramRun.cpp windows/ProgramRun.h)
add_dependencies(report_run_tests tolvane)
