/*
 * Stops a test before its body when the display is not up, giving the reason.
 */
#include "ProgramOnDisplayTest.h"

void ProgramOnDisplayTest::SetUp()
{
    ASSERT_TRUE(display.Up()) << display.Problem().toStdString();
}
