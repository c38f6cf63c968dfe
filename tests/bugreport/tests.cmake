tolvane_add_test(bugreport_tests
  bugreport/BugReporterTest.cpp
  bugreport/CrashLogCheckTest.cpp
  bugreport/ProfileReviewTest.cpp
  bugreport/ReportRulesTest.cpp
  bugreport/SystemProfileTest.cpp)
