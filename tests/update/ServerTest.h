#pragma once

#include "net/LocalHttpServer.h"
#include "app/PreferenceTestSupport.h"

#include <gtest/gtest.h>

// A test of the checks against a server of its own on 127.0.0.1, with the preferences in
// private folders (loaded with their defaults) and the messages recorded. The program's server
// address names the test's server while it runs; afterwards the checkers are gone and every
// window the test left open is closed.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    PreferenceFolders folders;
    LocalHttpServer server;
};
