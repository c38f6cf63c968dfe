target_sources(tolvane_core PRIVATE
  src/prefs/PaneControls.cpp src/prefs/PaneControls.h
  src/prefs/PaneCoordinatesPage.cpp src/prefs/PaneCoordinatesPage.h
  src/prefs/SmoothResize.cpp src/prefs/SmoothResize.h
  src/prefs/TimerChangePaneCheck.h
  src/prefs/ccDebugSettings.cpp src/prefs/ccDebugSettings.h
  src/prefs/ccSoftwareUpdate.cpp src/prefs/ccSoftwareUpdate.h
  src/prefs/toolPreferences.h
  src/prefs/wndPreferences.cpp src/prefs/wndPreferences.h
  src/prefs/wndPreferencesGeneral.cpp)
