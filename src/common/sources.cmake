target_sources(tolvane_core PRIVATE
  src/common/GlobalImages.cpp src/common/GlobalImages.h
  src/common/GlobalMethods.cpp src/common/GlobalMethods.h
  src/common/MsgBoxWindow.cpp src/common/MsgBoxWindow.h
  src/common/PendingProjectPictures.cpp src/common/PendingProjectPictures.h
  src/common/PictureZRQ.cpp src/common/PictureZRQ.h
  src/common/ThreadZRQ.cpp src/common/ThreadZRQ.h
  src/common/UniversalExtensionWidgets.cpp src/common/UniversalExtensionWidgets.h
  src/common/wndMsgBox.cpp src/common/wndMsgBox.h
  src/common/wndMsgBoxModal.cpp src/common/wndMsgBoxModal.h)
# The message presenter seam sits with the platform stand-ins; it is listed here so that its
# list and the platform's can be merged independently.
target_sources(tolvane_core PRIVATE
  src/platform/MessagePresenter.cpp src/platform/MessagePresenter.h)
