tolvane_add_test(common_tests
  common/AboutWindowTest.cpp
  app/PreferenceTestSupport.cpp app/PreferenceTestSupport.h
  common/FrontWindow.h
  common/GlobalImagesTest.cpp
  common/GlobalMethodsTest.cpp
  common/MsgBoxTest.cpp
  common/PictureZRQTest.cpp
  common/ProjectPicturesTest.cpp
  common/TaskExecTest.cpp
  common/TestBundle.cpp common/TestBundle.h
  common/ThreadZRQTest.cpp
  common/ToolbarExtensionTest.cpp
  common/UniversalExtensionTest.cpp
  common/UniversalExtensionWidgetsTest.cpp
  common/WindowMenuTest.cpp
  common/WindowOpenersTest.cpp
  support/WindowManager.cpp support/WindowManager.h)
