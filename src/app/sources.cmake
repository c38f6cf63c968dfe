target_sources(tolvane_core PRIVATE
  src/app/App.cpp src/app/App.h
  src/app/BuildDate.cpp src/app/BuildDate.h
  src/app/DocumentChannel.cpp src/app/DocumentChannel.h
  src/app/FileTypes.cpp src/app/FileTypes.h
  src/app/MenuCommandTarget.h
  src/app/MenuItems.cpp src/app/MenuItems.h
  src/app/menuMain.cpp src/app/menuMain.h
  src/app/ProgramEntry.cpp src/app/ProgramEntry.h)
target_sources(tolvane_core PRIVATE
  src/app/CoreFoundationExtension.cpp src/app/CoreFoundationExtension.h
  src/app/CorePreferences.cpp src/app/CorePreferences.h
  src/app/LocalPreferences.cpp src/app/LocalPreferences.h)
target_sources(tolvane_core PRIVATE
  src/app/LocalSounds.cpp src/app/LocalSounds.h
  src/app/Startup.cpp src/app/Startup.h
  src/app/wndSuggestUpgrade.cpp src/app/wndSuggestUpgrade.h)
