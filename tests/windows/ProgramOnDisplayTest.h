#pragma once

#include "support/PrivateDisplay.h"
#include "ProgramRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

// A test of the program on a display of its own: failing to start the display fails the test.
class ProgramOnDisplayTest : public ::testing::Test {
protected:
    void SetUp() override;

    PrivateDisplay display;
    TempDir home;
    ProgramRun program{display, home};
};
