tolvane_add_test(files_tests
  files/FolderItemExtensionTest.cpp
  files/LargeXMLTest.cpp
  files/FileIconTest.cpp
  files/FileMessagesTest.cpp
  files/FilePanelsTest.cpp
  files/SandboxTest.cpp
  files/SmartFolderItemTest.cpp
  files/SafeSaveTest.cpp
  files/TextFilesTest.cpp
  files/XMLDataTest.cpp
  files/ChildTextsTest.cpp
  files/XmlQueryTest.cpp
  files/TextsReadInPlaceTest.cpp
  files/UrlCodingTest.cpp
  files/XMLExtensionTest.cpp
  app/PreferenceTestSupport.cpp app/PreferenceTestSupport.h)
