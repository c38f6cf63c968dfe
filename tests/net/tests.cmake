# The HTTP socket against a server and a proxy the tests start on 127.0.0.1.
tolvane_add_test(net_tests
  net/ForwardingProxy.cpp net/ForwardingProxy.h
  net/HTTPSocketZRQTest.cpp
  net/NetworkModuleTest.cpp
  net/LocalHttpServer.cpp net/LocalHttpServer.h
  net/LocalListener.cpp net/LocalListener.h
  net/NetTestSupport.cpp net/NetTestSupport.h
  app/PreferenceTestSupport.cpp app/PreferenceTestSupport.h)
