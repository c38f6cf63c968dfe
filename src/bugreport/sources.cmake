target_sources(tolvane_core PRIVATE
  src/bugreport/BugReporter.cpp src/bugreport/BugReporter.h
  src/bugreport/BugReporterWindows.cpp src/bugreport/BugReporterWindows.h
  src/bugreport/ccBugReporter.cpp src/bugreport/ccBugReporter.h src/bugreport/ccBugReporterLayout.cpp
  src/bugreport/ccBugReporterActions.cpp src/bugreport/ccBugReporterActions.h
  src/bugreport/ccBugReporterLabel.cpp src/bugreport/ccBugReporterLabel.h
  src/bugreport/ccBugReporterPaneChild.h
  src/bugreport/ccBugReporterSocket.cpp src/bugreport/ccBugReporterSocket.h
  src/bugreport/ccBugReporterTimer.h
  src/bugreport/CrashLogCheck.cpp src/bugreport/CrashLogCheck.h
  src/bugreport/CrashReportFile.cpp src/bugreport/CrashReportFile.h
  src/bugreport/FatalSignals.cpp src/bugreport/FatalSignals.h
  src/bugreport/GlobalExceptionHandlerZRQ.cpp src/bugreport/GlobalExceptionHandlerZRQ.h
  src/bugreport/ProfileReview.cpp src/bugreport/ProfileReview.h
  src/bugreport/ProgressWheel.cpp src/bugreport/ProgressWheel.h
  src/bugreport/ReportFormEncoding.cpp src/bugreport/ReportFormEncoding.h
  src/bugreport/ReportRules.cpp src/bugreport/ReportRules.h
  src/bugreport/ReportServices.cpp src/bugreport/ReportServices.h
  src/bugreport/ReportSubmission.cpp src/bugreport/ReportSubmission.h
  src/bugreport/ShowInteractiveBugReporter.cpp src/bugreport/ShowInteractiveBugReporter.h
  src/bugreport/SystemProfile.cpp src/bugreport/SystemProfile.h
  src/bugreport/SystemProfileSources.cpp src/bugreport/SystemProfileSources.h
  src/bugreport/ThreadSystemReport.cpp src/bugreport/ThreadSystemReport.h
  src/bugreport/wndBugReporter.cpp src/bugreport/wndBugReporter.h
  src/bugreport/wndBugReporterBase.cpp src/bugreport/wndBugReporterBase.h
  src/bugreport/wndBugReporterInteractive.cpp src/bugreport/wndBugReporterInteractive.h)
