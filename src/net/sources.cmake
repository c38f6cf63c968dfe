target_sources(tolvane_core PRIVATE
  src/net/HTTPSocketZRQ.cpp src/net/HTTPSocketZRQ.h
  src/net/WebAddress.cpp src/net/WebAddress.h)
