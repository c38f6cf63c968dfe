target_sources(tolvane_core PRIVATE
  src/common/ProjectPictures.cpp src/common/ProjectPictures.h)
