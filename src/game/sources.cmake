target_sources(tolvane_core PRIVATE
  src/game/DravelHighScore.h)
target_sources(tolvane_core PRIVATE
  src/game/CellPictures.cpp src/game/CellPictures.h
  src/game/CollisionRule.cpp src/game/CollisionRule.h
  src/game/DropRequest.cpp src/game/DropRequest.h
  src/game/FrameGate.cpp src/game/FrameGate.h
  src/game/InvulnerabilityBlink.cpp src/game/InvulnerabilityBlink.h
  src/game/LevelEnd.cpp src/game/LevelEnd.h
  src/game/LevelGrid.cpp src/game/LevelGrid.h
  src/game/LevelPlacement.cpp src/game/LevelPlacement.h
  src/game/PresentFall.cpp src/game/PresentFall.h
  src/game/Steering.cpp src/game/Steering.h)
