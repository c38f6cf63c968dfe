target_sources(tolvane_core PRIVATE
  src/gl/GLIntRect.cpp src/gl/GLIntRect.h
  src/gl/GlApi.h
  src/gl/GlCanvasWindow.cpp src/gl/GlCanvasWindow.h
  src/gl/GlConstants.h
  src/gl/GlDrawable.h
  src/gl/GlModule.cpp src/gl/GlModule.h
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
  src/gl/RealGlApi.cpp src/gl/RealGlApi.h
  src/gl/RecordBytes.h)

# Qt's OpenGL widgets and framebuffer objects, and GLU, are linked by this module alone, which
# the program opens when it makes its first GL context (GlModule): the title window's start
# does not load them. It links nothing of the program itself.
add_library(tolvane_gl MODULE
  src/gl/module/OffscreenDrawable.cpp src/gl/module/OffscreenDrawable.h
  src/gl/module/QtGlModule.cpp src/gl/module/QtGlModule.h
  src/gl/module/WidgetDrawable.cpp src/gl/module/WidgetDrawable.h)
tolvane_add_program_module(tolvane_gl)
target_link_libraries(tolvane_gl PRIVATE Qt6::Gui Qt6::Widgets Qt6::OpenGL Qt6::OpenGLWidgets OpenGL::GL OpenGL::GLU)
