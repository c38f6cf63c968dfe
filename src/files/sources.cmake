target_sources(tolvane_core PRIVATE
  src/files/EncodedText.cpp src/files/EncodedText.h
  src/files/FileMessages.cpp src/files/FileMessages.h
  src/files/FileReport.cpp src/files/FileReport.h
  src/files/FileTypes.cpp src/files/FileTypes.h
  src/files/HtmlEntities.cpp src/files/HtmlEntities.h
  src/files/LoadXMLFile.cpp
  src/files/OpenPanel.cpp src/files/OpenPanel.h
  src/files/RegularFile.cpp src/files/RegularFile.h
  src/files/SafeSave.cpp src/files/SafeSave.h
  src/files/TextFiles.cpp src/files/TextFiles.h
  src/files/UrlCoding.cpp src/files/UrlCoding.h
  src/files/XMLData.cpp src/files/XMLData.h
  src/files/XMLExtension.cpp src/files/XMLExtension.h
  src/files/XMLLoad.cpp
  src/files/XmlByteWriter.h
  src/files/XmlDocument.cpp src/files/XmlDocument.h
  src/files/XmlNode.cpp src/files/XmlNode.h
  src/files/wndWarnXMLSize.cpp src/files/wndWarnXMLSize.h)
