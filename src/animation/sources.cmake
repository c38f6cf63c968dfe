target_sources(tolvane_core PRIVATE
  src/animation/AKCore.cpp src/animation/AKCore.h
  src/animation/AKEasing.cpp src/animation/AKEasing.h
  src/animation/AKMoveTask.cpp src/animation/AKMoveTask.h
  src/animation/AKRect.h
  src/animation/AKTask.cpp src/animation/AKTask.h
  src/animation/AKTimer.cpp src/animation/AKTimer.h)
# The easing values are defined to the last bit: a fused multiply-add would round once where
# the equations round twice.
set_source_files_properties(src/animation/AKEasing.cpp PROPERTIES COMPILE_OPTIONS -ffp-contract=off)
