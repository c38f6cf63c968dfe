tolvane_add_test(game_tests
  game/GameTextsTest.cpp
  game/BannerPictureTest.cpp
  game/HighScoreEntryTest.cpp
  game/LevelSetFileTest.cpp
  game/LevelRowsTest.cpp
  game/TolvaneSSTest.cpp
  game/TolvaneSSPlayTest.cpp game/ShownGameSurface.h
  game/FrameRecordTest.cpp game/GeneratedLevel.h
  game/BatchedFramePixelsTest.cpp
  app/PreferenceTestSupport.cpp app/PreferenceTestSupport.h)
add_dependencies(game_tests killed_writer)
