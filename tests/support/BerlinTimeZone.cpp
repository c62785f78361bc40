// Listed among the sources of a test binary (render, calendar, delivery, order): every test runs
// in the time zone Europe/Berlin, whatever the machine's zone. wx caches the
// zone offset at its first date call, so the zone is set by a gtest
// environment, before the first test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

class BerlinTimeZoneEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        setenv("TZ", "Europe/Berlin", 1);
        tzset(); // localtime_r does not look at TZ again by itself
    }
};

const testing::Environment* const g_berlinTimeZone =
    testing::AddGlobalTestEnvironment(new BerlinTimeZoneEnvironment);

} // namespace
