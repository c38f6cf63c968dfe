target_sources(tolvane_core PRIVATE
  src/app/App.cpp src/app/App.h
  src/app/AppServices.cpp src/app/AppServices.h
  src/app/BuildDate.cpp src/app/BuildDate.h
  src/app/DocumentChannel.cpp src/app/DocumentChannel.h
  src/app/DocumentChannelPlace.cpp src/app/DocumentChannelPlace.h
  src/app/DocumentQueue.cpp src/app/DocumentQueue.h
  src/app/ProgramEntry.cpp src/app/ProgramEntry.h
  src/app/Startup.cpp src/app/Startup.h
  src/app/Wiring.cpp src/app/Wiring.h
  src/app/menuMain.cpp src/app/menuMain.h
  src/app/wndSuggestUpgrade.cpp src/app/wndSuggestUpgrade.h)
# Start-up opens the desktop bus on a thread of its own (ProgramEntry): the library comes with
# Qt's GUI library anyway.
find_package(Qt6 REQUIRED COMPONENTS DBus)
target_link_libraries(tolvane_core PUBLIC Qt6::DBus)
