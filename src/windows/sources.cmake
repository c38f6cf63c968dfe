target_sources(tolvane_core PRIVATE
  src/windows/CoreEngine.cpp src/windows/CoreEngine.h
  src/windows/HighScoreTable.cpp src/windows/HighScoreTable.h
  src/windows/MusicChooser.cpp src/windows/MusicChooser.h
  src/windows/PressedIcon.cpp src/windows/PressedIcon.h
  src/windows/StageGeometry.cpp src/windows/StageGeometry.h)
