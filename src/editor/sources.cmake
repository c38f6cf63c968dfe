target_sources(tolvane_core PRIVATE
  src/editor/EditorTexts.cpp src/editor/EditorTexts.h
  src/editor/EnemySpeeds.cpp src/editor/EnemySpeeds.h
  src/editor/LevelCells.cpp src/editor/LevelCells.h
  src/editor/LevelGridList.cpp src/editor/LevelGridList.h
  src/editor/TilePixmaps.cpp src/editor/TilePixmaps.h
  src/editor/wndDetails.cpp src/editor/wndDetails.h
  src/editor/wndLevelEditor.cpp src/editor/wndLevelEditor.h src/editor/wndLevelEditorToolbar.cpp)
