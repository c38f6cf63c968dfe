#pragma once

#include "net/LocalHttpServer.h"
#include "support/PrivateDisplay.h"
#include "support/TempDir.h"
#include "windows/ProgramRun.h"

#include <QtGlobal>
#include <gtest/gtest.h>

// A test of the program on a display of its own, its update feed and notices served by a local
// server: the server exists, and the program's environment names it, before the program is made.
class ProgramWithServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(display.Up()) << display.Problem().toStdString(); }
    void TearDown() override { qputenv("TOLVANE_SERVER_URL", "http://127.0.0.1:9"); }

    LocalHttpServer server;
    const bool pointed = qputenv("TOLVANE_SERVER_URL", server.BaseUrl().toLatin1());
    PrivateDisplay display;
    TempDir home;
    ProgramRun program{display, home};
};
