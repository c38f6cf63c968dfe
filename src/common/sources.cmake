target_sources(tolvane_core PRIVATE
  src/common/CommonServices.cpp src/common/CommonServices.h
  src/common/CoreFoundationExtension.cpp src/common/CoreFoundationExtension.h
  src/common/CorePreferences.cpp src/common/CorePreferences.h
  src/common/Preference.cpp src/common/Preference.h
  src/common/Prefs.h
  src/common/GlobalImages.cpp src/common/GlobalImages.h
  src/common/GlobalMethods.cpp src/common/GlobalMethods.h
  src/common/PictureZRQ.cpp src/common/PictureZRQ.h
  src/common/ProjectPictures.cpp src/common/ProjectPictures.h
  src/common/ProxyPreference.cpp src/common/ProxyPreference.h
  src/common/QuitPreparation.cpp src/common/QuitPreparation.h
  src/common/AsciiLetters.h
  src/common/TextEncoding.h
  src/common/ThreadZRQ.cpp src/common/ThreadZRQ.h
  src/common/TitleMusic.cpp src/common/TitleMusic.h
  src/common/UniversalExtension.cpp src/common/UniversalExtension.h
  src/common/UniversalExtensionWidgets.cpp src/common/UniversalExtensionWidgets.h
  src/common/UpdateCheckStatus.cpp src/common/UpdateCheckStatus.h
  src/common/WindowDimensionsZRQ.cpp src/common/WindowDimensionsZRQ.h
  src/common/WindowPrefs.h)
