target_sources(tolvane_core PRIVATE
  src/setup/MouseLabel.cpp src/setup/MouseLabel.h
  src/setup/SetupBackdrop.cpp src/setup/SetupBackdrop.h
  src/setup/SetupSteps.cpp src/setup/SetupSteps.h
  src/setup/SetupTexts.cpp src/setup/SetupTexts.h
  src/setup/wndAgreementConfirm.cpp src/setup/wndAgreementConfirm.h
  src/setup/wndInitialSetup.cpp src/setup/wndInitialSetup.h
  src/setup/wndInitialSetupControls.cpp)
