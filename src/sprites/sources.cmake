target_sources(tolvane_core PRIVATE
  src/sprites/LumoGLSprite.cpp src/sprites/LumoGLSprite.h
  src/sprites/LumoGLSpriteSurface.cpp src/sprites/LumoGLSpriteSurface.h
  src/sprites/LumoGLSprites.cpp src/sprites/LumoGLSprites.h
  src/sprites/PackedRowMask.cpp src/sprites/PackedRowMask.h
  src/sprites/SpriteFrame.cpp src/sprites/SpriteFrame.h
  src/sprites/private_sprite_collider.cpp src/sprites/private_sprite_collider.h
  src/sprites/private_sprite_timer.cpp src/sprites/private_sprite_timer.h)
