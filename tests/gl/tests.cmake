tolvane_add_test(gl_tests
  gl/LumoGLRecordsTest.cpp
  gl/LumoGLContextTest.cpp
  gl/LumoGLGraphicsTest.cpp
  gl/LumoGLTextureCacheTest.cpp
  gl/LumoGLPictureTest.cpp
  gl/LumoGLRenderTest.cpp)
