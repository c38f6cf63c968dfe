# Sound goes to the sound server through its client library (PulseAudio, or PipeWire's server),
# opened when the sound output starts (PulseLibrary): only its headers are needed to build.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBPULSE REQUIRED libpulse)
target_include_directories(tolvane_core PRIVATE ${LIBPULSE_INCLUDE_DIRS})
target_link_libraries(tolvane_core PRIVATE ${CMAKE_DL_LIBS})
# The window manager learns which window of the program stays above which through Xlib.
find_package(X11 REQUIRED)
target_link_libraries(tolvane_core PRIVATE X11::X11)

target_sources(tolvane_core PRIVATE
  src/platform/AtomicFile.cpp src/platform/AtomicFile.h
  src/platform/AudioClip.cpp src/platform/AudioClip.h
  src/platform/AudioMixer.cpp src/platform/AudioMixer.h
  src/platform/AudioOutput.cpp src/platform/AudioOutput.h
  src/platform/BuildSettings.cpp src/platform/BuildSettings.h
  src/platform/Bundle.cpp src/platform/Bundle.h
  src/platform/Clock.cpp src/platform/Clock.h
  src/platform/DateSeconds.cpp src/platform/DateSeconds.h
  src/platform/FolderItem.cpp src/platform/FolderItem.h
  src/platform/FolderItemExtension.cpp src/platform/FolderItemExtension.h
  src/platform/FrameNames.cpp src/platform/FrameNames.h
  src/platform/KeyState.cpp src/platform/KeyState.h
  src/platform/KnownFolder.cpp src/platform/KnownFolder.h
  src/platform/MenuBar.cpp src/platform/MenuBar.h
  src/platform/MenuCommandTarget.h
  src/platform/MenuItem.cpp src/platform/MenuItem.h
  src/platform/MenuItemKinds.h
  src/platform/MenuItems.cpp src/platform/MenuItems.h
  src/platform/MessagePresenter.cpp src/platform/MessagePresenter.h
  src/platform/MoviePlayer.cpp src/platform/MoviePlayer.h
  src/platform/OperatingSystem.cpp src/platform/OperatingSystem.h
  src/platform/PeakLimiter.cpp src/platform/PeakLimiter.h
  src/platform/Picture.cpp src/platform/Picture.h
  src/platform/PlatformServices.cpp src/platform/PlatformServices.h
  src/platform/PreferenceBackend.cpp src/platform/PreferenceBackend.h
  src/platform/PreferenceDomainFile.cpp src/platform/PreferenceDomainFile.h
  src/platform/PreferenceWriter.cpp src/platform/PreferenceWriter.h
  src/platform/ModuleInterface.h
  src/platform/ProgramModule.cpp src/platform/ProgramModule.h
  src/platform/ProgramStyle.cpp src/platform/ProgramStyle.h
  src/platform/PropertyListFile.cpp src/platform/PropertyListFile.h
  src/platform/PropertyListValue.cpp src/platform/PropertyListValue.h
  src/platform/PulseLibrary.cpp src/platform/PulseLibrary.h
  src/platform/Random.cpp src/platform/Random.h
  src/platform/RegularFile.cpp src/platform/RegularFile.h
  src/platform/RunningApplication.cpp src/platform/RunningApplication.h
  src/platform/RuntimeException.h
  src/platform/ServiceSlot.h
  src/platform/Sound.cpp src/platform/Sound.h
  src/platform/SystemLog.cpp src/platform/SystemLog.h
  src/platform/Timer.cpp src/platform/Timer.h
  src/platform/UrlOpener.cpp src/platform/UrlOpener.h
  src/platform/VariantConversion.cpp src/platform/VariantConversion.h
  src/platform/WaveFile.cpp src/platform/WaveFile.h
  src/platform/WindowList.cpp src/platform/WindowList.h
  src/platform/WindowStacking.cpp src/platform/WindowStacking.h)
