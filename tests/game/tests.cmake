tolvane_add_test(game_tests
  game/GameTextsTest.cpp
  game/BannerPictureTest.cpp
  game/HighScoreEntryTest.cpp)
