#include "ProgramOnDisplayTest.h"

void ProgramOnDisplayTest::SetUp()
{
    if (!display.Up())
        GTEST_SKIP() << "no private X display could be started";
}
