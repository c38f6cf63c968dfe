tolvane_add_test(files_tests
  files/FolderItemExtensionTest.cpp)
