target_sources(tolvane_core PRIVATE
  src/windows/CoreEngine.cpp src/windows/CoreEngine.h
  src/windows/FullScreenWindow.cpp src/windows/FullScreenWindow.h
  src/windows/GameDocumentWindow.h
  src/windows/MusicChooser.cpp src/windows/MusicChooser.h
  src/windows/PressedIcon.cpp src/windows/PressedIcon.h
  src/windows/StageGeometry.cpp src/windows/StageGeometry.h
  src/windows/wndGame.cpp src/windows/wndGame.h
  src/windows/wndHighScores.cpp src/windows/wndHighScores.h
  src/windows/wndMain.cpp src/windows/wndMain.h
  src/windows/wndNewHighScore.cpp src/windows/wndNewHighScore.h)
