target_sources(tolvane_core PRIVATE
  src/files/BookmarkApi.cpp src/files/BookmarkApi.h
  src/files/CFRange.h
  src/files/CFURLSecurityAccess.cpp src/files/CFURLSecurityAccess.h
  src/files/FileIcon.cpp src/files/FileIcon.h
  src/files/FilePanel.cpp src/files/FilePanel.h
  src/files/FileServices.cpp src/files/FileServices.h
  src/files/FilePaths.cpp src/files/FilePaths.h
  src/files/SandboxZRQ.cpp src/files/SandboxZRQ.h
  src/files/SaveInfo.cpp src/files/SaveInfo.h
  src/files/SavePanel.cpp src/files/SavePanel.h
  src/files/SmartFolderItemZRQ.cpp src/files/SmartFolderItemZRQ.h
  src/files/PanelFolders.cpp src/files/PanelFolders.h
  src/files/SystemFilePanel.cpp src/files/SystemFilePanel.h
  src/files/simpleCFURLRef.cpp src/files/simpleCFURLRef.h
  src/files/EncodedText.cpp src/files/EncodedText.h
  src/files/FileMessages.cpp src/files/FileMessages.h
  src/files/FileReport.cpp src/files/FileReport.h
  src/files/FileTypes.cpp src/files/FileTypes.h
  src/files/HtmlEntities.cpp src/files/HtmlEntities.h
  src/files/LoadXMLFile.cpp
  src/files/OpenPanel.cpp src/files/OpenPanel.h
  src/files/SafeSave.cpp src/files/SafeSave.h
  src/files/TextFiles.cpp src/files/TextFiles.h
  src/files/UrlCoding.cpp src/files/UrlCoding.h
  src/files/XMLData.cpp src/files/XMLData.h
  src/files/XMLDataFiles.cpp
  src/files/XMLExtension.cpp src/files/XMLExtension.h
  src/files/XMLLoad.cpp
  src/files/XmlByteWriter.h
  src/files/XmlTree.cpp src/files/XmlTree.h
  src/files/XmlDocument.cpp src/files/XmlDocument.h
  src/files/XmlNode.cpp src/files/XmlNode.h
  src/files/wndWarnXMLSize.cpp src/files/wndWarnXMLSize.h)
