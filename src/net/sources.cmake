target_sources(tolvane_core PRIVATE
  src/net/HTTPExchange.h
  src/net/HTTPSocketZRQ.cpp src/net/HTTPSocketZRQ.h
  src/net/HTTPTransport.h
  src/net/NetworkErrors.h
  src/net/NetworkInterfaceFacts.h
  src/net/NetworkModule.cpp src/net/NetworkModule.h
  src/net/WebAddress.cpp src/net/WebAddress.h)

# Qt's network library, and what it pulls in (Kerberos, the proxy library), is linked by this
# module alone, which the program opens at its first request (NetworkModule): the program's
# start does not load it. It links nothing of the program itself.
add_library(tolvane_network MODULE
  src/net/module/QtHTTPExchange.cpp src/net/module/QtHTTPExchange.h
  src/net/module/QtHTTPTransport.cpp src/net/module/QtHTTPTransport.h
  src/net/module/QtNetworkModule.cpp src/net/module/QtNetworkModule.h)
tolvane_add_program_module(tolvane_network)
target_link_libraries(tolvane_network PRIVATE Qt6::Network)
