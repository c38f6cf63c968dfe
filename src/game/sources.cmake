target_sources(tolvane_core PRIVATE
  src/game/DravelHighScore.h)
