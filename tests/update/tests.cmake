# The update checks and web notices: parsers, and the checks against servers the tests start on
# 127.0.0.1.
tolvane_add_test(update_tests
  net/LocalHttpServer.cpp net/LocalHttpServer.h
  net/LocalListener.cpp net/LocalListener.h
  net/NetTestSupport.cpp net/NetTestSupport.h
  update/ServerTest.cpp update/ServerTest.h
  update/UpdateCheckTest.cpp
  update/SystemNameTest.cpp
  update/UpdateFeedTest.cpp
  update/UpdateTestSupport.cpp update/UpdateTestSupport.h
  update/WebNoticeTest.cpp
  app/PreferenceTestSupport.cpp app/PreferenceTestSupport.h)

# The update and notice windows on a real display.
tolvane_add_test(update_windows_tests
  net/NetTestSupport.cpp net/NetTestSupport.h
  update/UpdateTestSupport.cpp update/UpdateTestSupport.h
  update/UpdateWindowsTest.cpp
  app/PreferenceTestSupport.cpp app/PreferenceTestSupport.h)

# The real program on a display of its own, against a server of the test's own.
tolvane_add_test(update_run_tests
  update/CheckForUpdatesRunTest.cpp windows/ProgramWithServerTest.h
  net/LocalHttpServer.cpp net/LocalHttpServer.h
  net/LocalListener.cpp net/LocalListener.h
  windows/ProgramOnDisplay.cpp windows/ProgramOnDisplay.h
  windows/ProgramOnDisplayTest.cpp windows/ProgramOnDisplayTest.h
  windows/ProgramRun.cpp windows/ProgramRun.h)
add_dependencies(update_run_tests tolvane)
