target_sources(tolvane_core PRIVATE
  src/files/Bundle.cpp src/files/Bundle.h
  src/files/FolderItemExtension.cpp src/files/FolderItemExtension.h)
