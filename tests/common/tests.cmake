tolvane_add_test(common_tests
  common/GlobalImagesTest.cpp
  common/GlobalMethodsTest.cpp
  common/MsgBoxTest.cpp
  common/PictureZRQTest.cpp
  common/ProjectPicturesTest.cpp
  common/TaskExecTest.cpp
  common/TestBundle.cpp common/TestBundle.h
  common/ThreadZRQTest.cpp
  common/UniversalExtensionTest.cpp
  common/UniversalExtensionWidgetsTest.cpp)
