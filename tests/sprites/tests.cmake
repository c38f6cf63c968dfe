tolvane_add_test(sprites_tests
  sprites/PixelColliderTest.cpp
  sprites/SpriteFrameTest.cpp
  sprites/LumoGLSpriteTest.cpp
  sprites/LumoGLSpriteSurfaceTest.cpp
  sprites/SpriteClockTest.cpp
  sprites/SpriteSurfaceRenderTest.cpp
  sprites/SpriteSurfaceSceneTest.cpp
  sprites/ColliderAnswersTest.cpp
  sprites/PackedRowMaskTest.cpp
  sprites/SpriteSurfaceIndexTest.cpp
  sprites/PictureRunsTest.cpp
  sprites/SpriteBlocksTest.cpp
  sprites/ColliderShapes.cpp sprites/ColliderShapes.h)
