target_sources(tolvane_core PRIVATE
  src/gl/GLIntRect.cpp src/gl/GLIntRect.h
  src/gl/GlApi.h
  src/gl/GlCanvasWindow.cpp src/gl/GlCanvasWindow.h
  src/gl/GlConstants.h
  src/gl/GlDrawable.h
  src/gl/GlServices.cpp src/gl/GlServices.h
  src/gl/LumoGL.cpp src/gl/LumoGL.h
  src/gl/LumoGLCanvas.cpp src/gl/LumoGLCanvas.h
  src/gl/LumoGLColor.cpp src/gl/LumoGLColor.h
  src/gl/LumoGLContext.cpp src/gl/LumoGLContext.h
  src/gl/LumoGLContextOptions.cpp src/gl/LumoGLContextOptions.h
  src/gl/LumoGLEnums.h
  src/gl/LumoGLException.h
  src/gl/LumoGLGraphics.cpp src/gl/LumoGLGraphics.h
  src/gl/LumoGLGraphicsPictures.cpp
  src/gl/LumoGLGraphicsShapes.cpp
  src/gl/LumoGLGraphicsText.cpp
  src/gl/LumoGLPicture.cpp src/gl/LumoGLPicture.h
  src/gl/LumoGLPictureDrawing.cpp
  src/gl/LumoGLQuadBatch.cpp src/gl/LumoGLQuadBatch.h
  src/gl/LumoGLTileLayer.cpp src/gl/LumoGLTileLayer.h
  src/gl/LumoGLPictureOptions.cpp src/gl/LumoGLPictureOptions.h
  src/gl/LumoGLStringTexture.cpp src/gl/LumoGLStringTexture.h
  src/gl/LumoGLTextureCache.cpp src/gl/LumoGLTextureCache.h
  src/gl/ModuleAdditions.cpp src/gl/ModuleAdditions.h
  src/gl/NativeWindowDrawable.cpp src/gl/NativeWindowDrawable.h
  src/gl/OffscreenDrawable.cpp src/gl/OffscreenDrawable.h
  src/gl/RealGlApi.cpp src/gl/RealGlApi.h
  src/gl/RecordBytes.h
  src/gl/WidgetDrawable.cpp src/gl/WidgetDrawable.h)
