#include "ProgramOnDisplayTest.h"

void ProgramOnDisplayTest::SetUp()
{
    ASSERT_TRUE(display.Up()) << "no private X display could be started";
}
