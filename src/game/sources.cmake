target_sources(tolvane_core PRIVATE
  src/game/BannerPicture.cpp src/game/BannerPicture.h
  src/game/CellPictures.cpp src/game/CellPictures.h
  src/game/CollisionRule.cpp src/game/CollisionRule.h
  src/game/DravelHighScore.h
  src/game/DravelLevel.cpp src/game/DravelLevel.h
  src/game/DropRequest.cpp src/game/DropRequest.h
  src/game/FrameGate.cpp src/game/FrameGate.h
  src/game/GameServices.cpp src/game/GameServices.h
  src/game/GameTexts.cpp src/game/GameTexts.h
  src/game/HighScoreEntry.cpp src/game/HighScoreEntry.h
  src/game/HighScoreOffer.cpp src/game/HighScoreOffer.h
  src/game/HighScoreTable.cpp src/game/HighScoreTable.h
  src/game/InvulnerabilityBlink.cpp src/game/InvulnerabilityBlink.h
  src/game/LevelEnd.cpp src/game/LevelEnd.h
  src/game/LevelGrid.cpp src/game/LevelGrid.h
  src/game/LevelPlacement.cpp src/game/LevelPlacement.h
  src/game/LevelRows.cpp src/game/LevelRows.h
  src/game/LevelSetFile.cpp src/game/LevelSetFile.h
  src/game/LevelSetFileIO.cpp
  src/game/LocalPreferences.cpp src/game/LocalPreferences.h
  src/game/LocalSounds.cpp src/game/LocalSounds.h
  src/game/MenuBarVisibility.cpp src/game/MenuBarVisibility.h
  src/game/PresentFall.cpp src/game/PresentFall.h
  src/game/Steering.cpp src/game/Steering.h
  src/game/TolvaneSS.cpp src/game/TolvaneSS.h
  src/game/TolvaneSSBanners.cpp
  src/game/TolvaneSSFrame.cpp)
