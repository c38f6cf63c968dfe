target_sources(tolvane_core PRIVATE
  src/windowing/CanvasControl.h
  src/windowing/ContainerZRQ.cpp src/windowing/ContainerZRQ.h
  src/windowing/ControlHeightCheck.cpp src/windowing/ControlHeightCheck.h
  src/windowing/ControlList.cpp src/windowing/ControlList.h
  src/windowing/CorePreferencesWindows.cpp src/windowing/CorePreferencesWindows.h
  src/windowing/CoveredWindowBuffer.cpp src/windowing/CoveredWindowBuffer.h
  src/windowing/CoveredWindows.cpp src/windowing/CoveredWindows.h
  src/windowing/ListControl.h
  src/windowing/StrayInputGuard.cpp src/windowing/StrayInputGuard.h
  src/windowing/TextFit.cpp src/windowing/TextFit.h
  src/windowing/TimerWindowResizeRefresh.cpp src/windowing/TimerWindowResizeRefresh.h
  src/windowing/TimerWindowResizeWait.cpp src/windowing/TimerWindowResizeWait.h
  src/windowing/UndoHistoryControl.h
  src/windowing/WindowArrangement.cpp src/windowing/WindowArrangement.h
  src/windowing/WindowChrome.cpp src/windowing/WindowChrome.h
  src/windowing/WindowPlacement.cpp src/windowing/WindowPlacement.h
  src/windowing/WindowingServices.cpp src/windowing/WindowingServices.h
  src/windowing/WindowTimer.cpp src/windowing/WindowTimer.h
  src/windowing/WindowZRQ.cpp src/windowing/WindowZRQ.h)
