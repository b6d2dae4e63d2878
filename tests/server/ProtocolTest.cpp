#include <gtest/gtest.h>

#include "online/Protocol.h"

namespace {
TEST(Protocol, Placeholder) {
    EXPECT_TRUE(online::parseClient(R"({"t":"ping"})").message.has_value());
}
}  // namespace
