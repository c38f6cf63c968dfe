tolvane_add_test(gl_tests
  gl/LumoGLRecordsTest.cpp
  gl/LumoGLContextTest.cpp
  gl/LumoGLGraphicsTest.cpp
  gl/LumoGLTextureCacheTest.cpp
  gl/LumoGLPictureTest.cpp
  gl/LumoGLRenderTest.cpp
  gl/LumoGLPictureDataTest.cpp
  gl/LumoGLTextureDrawingTest.cpp
  gl/LumoGLShapesTest.cpp
  gl/LumoGLTextTest.cpp
  gl/LumoGLPixelsTest.cpp
  gl/LumoGLDrawPictureTest.cpp
  gl/LumoGLQuadBatchTest.cpp
  gl/LumoGLTileLayerTest.cpp
  gl/ModuleAdditionsTest.cpp
  gl/CanvasInputTest.cpp)

# The same library on a screen scaled by two (set before the application object exists).
tolvane_add_test(gl_scaled_tests
  gl/ScaledScreen.cpp
  gl/ScaledCanvasTest.cpp)
