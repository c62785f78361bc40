// A test program whose only case skips, run by skip_rule_test.py as the test
// runs run it: its output must fail the rule every ctest test carries.
#include <gtest/gtest.h>

TEST(PlantedSkipTest, SkipsAndChecksNothing)
{
    GTEST_SKIP() << "planted";
}
