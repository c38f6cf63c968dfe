tolvane_add_test(app_tests
  app/AppTest.cpp
  app/DocumentChannelTest.cpp
  app/MenuBarTest.cpp)
