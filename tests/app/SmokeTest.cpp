/*
 * Checks that an empty command line parses without an error.
 */
#include <gtest/gtest.h>
#include "app/CommandLine.h"
TEST(Smoke, Parses) { EXPECT_TRUE(app::parseCommandLine({}).error.empty()); }
