#include <gtest/gtest.h>
#include "shared/wmiscio.h"
TEST(Placeholder, Builds) { EXPECT_EQ(quillery::TrimSpaces("  a "), "a"); }
