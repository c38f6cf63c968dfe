tolvane_add_test(platform_tests
  platform/AtomicFileTest.cpp
  platform/AudioMixerTest.cpp
  platform/FolderItemTest.cpp
  platform/KeyStateTest.cpp
  platform/OperatingSystemTest.cpp
  platform/PictureTest.cpp
  platform/ProgramStyleTest.cpp
  platform/PulseLibraryTest.cpp
  platform/RandomTest.cpp
  platform/RegularFileTest.cpp
  platform/ServiceSlotTest.cpp
  platform/TimerTest.cpp
  platform/WindowListTest.cpp)
# The sound server library's table: its types and names come from the library's headers.
target_include_directories(platform_tests PRIVATE ${LIBPULSE_INCLUDE_DIRS})
tolvane_add_test(property_list_tests
  platform/PreferenceBackendTest.cpp
  platform/PropertyListFileTest.cpp
  platform/VariantConversionTest.cpp)

# Sound heard on a real server: each test starts a private PulseAudio server with a null sink
# and records its monitor with parec. The title window's tests move the display's pointer.
set(TOLVANE_SOUND_SERVER_SUPPORT
  platform/ListeningServer.cpp platform/ListeningServer.h
  platform/MonitorRecorder.cpp platform/MonitorRecorder.h
  platform/PrivatePulseServer.cpp platform/PrivatePulseServer.h
  platform/RecordedSound.cpp platform/RecordedSound.h
  app/PreferenceTestSupport.cpp app/PreferenceTestSupport.h)
tolvane_add_test(sound_server_tests platform/SoundServerTest.cpp ${TOLVANE_SOUND_SERVER_SUPPORT})
list(APPEND TOLVANE_FOCUS_TEST_PROGRAMS title_window_sound_tests)
tolvane_add_test(title_window_sound_tests
  windows/TitleWindowSoundTest.cpp
  windows/GameWindowsFixture.cpp windows/GameWindowsFixture.h
  ${TOLVANE_SOUND_SERVER_SUPPORT})
