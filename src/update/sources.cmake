target_sources(tolvane_core PRIVATE
  src/update/PelmarUpdates.cpp src/update/PelmarUpdates.h
  src/update/PelmarWebNotices.cpp src/update/PelmarWebNotices.h
  src/update/SparkleZRQ.cpp src/update/SparkleZRQ.h
  src/update/TimerWebNoticeCheck.cpp src/update/TimerWebNoticeCheck.h
  src/update/UpdateChecks.cpp src/update/UpdateChecks.h)
