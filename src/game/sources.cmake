target_sources(tolvane_core PRIVATE
  src/game/BannerPicture.cpp src/game/BannerPicture.h
  src/game/DravelHighScore.h
  src/game/DravelLevel.cpp src/game/DravelLevel.h
  src/game/GameMusic.cpp src/game/GameMusic.h
  src/game/GameTexts.cpp src/game/GameTexts.h
  src/game/HighScoreEntry.cpp src/game/HighScoreEntry.h
  src/game/HighScoreOffer.cpp src/game/HighScoreOffer.h
  src/game/LevelSetFile.cpp src/game/LevelSetFileIO.cpp src/game/LevelSetFile.h
  src/game/MenuBarVisibility.cpp src/game/MenuBarVisibility.h
  src/game/TolvaneSS.cpp src/game/TolvaneSSBanners.cpp src/game/TolvaneSS.h)
