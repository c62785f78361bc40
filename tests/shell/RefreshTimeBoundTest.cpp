// The one bound of waiting of the start-up refresh, on a clock the test
// moves by hand: what each download may still run, and what is left to the
// first start page.

#include "shell/DownloadLimits.h"
#include "shell/RefreshTimeBound.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;
using Clock = RefreshTimeBound::Clock;

class RefreshTimeBoundTest : public testing::Test {
protected:
    void SetUp() override
    {
        RefreshTimeBound::SetClockForTesting([this] { return now; });
        RefreshTimeBound::TakeStartUpRest();
    }
    void TearDown() override
    {
        RefreshTimeBound::SetClockForTesting(nullptr);
        RefreshTimeBound::TakeStartUpRest();
        SetRefreshTimeLimitForTesting(0);
        SetDownloadTimeLimitForTesting(0);
    }

    // One download of the refresh that runs `duration`.
    void Download(Clock::duration duration)
    {
        const Clock::time_point start = RefreshTimeBound::Now();
        now += duration;
        RefreshTimeBound::Spend(start);
    }

    Clock::time_point now{};
};

// Answers that each come just inside a download's own limit (55 s of 60)
// held start-up once per download. Now each later download gets what the
// ones before it left, and none starts once less than a second is left.
TEST_F(RefreshTimeBoundTest, EachDownloadGetsWhatIsLeftAndNoneOnceItIsSpent)
{
    EXPECT_EQ(GetRefreshTimeLimit(), 60u) << "one answer's time limit in all";
    const RefreshTimeBound bound;
    struct Step {
        Clock::duration ran; // by the download before
        unsigned limit;      // what the next one gets of its own 60 s
    };
    const Step kSteps[] = {
        {0s, 60},
        {55s, 5},    // the price list, trickled in 55 s
        {2500ms, 2}, // whole seconds, never more than is left
        {1500ms, 1},
        {100ms, 0},  // 0.9 s left: no request
        {0s, 0},
    };
    for (const Step& step : kSteps) {
        Download(step.ran);
        EXPECT_EQ(RefreshTimeBound::TimeLimitForDownload(60), step.limit);
    }
}

TEST_F(RefreshTimeBoundTest, InnerBoundsShareTheOuterOneAndOutsideNothingIsBound)
{
    EXPECT_EQ(RefreshTimeBound::TimeLimitForDownload(60), 60u);
    Download(100s); // outside a bound nothing counts
    {
        const RefreshTimeBound outer(30s);
        EXPECT_EQ(RefreshTimeBound::TimeLimitForDownload(60), 30u);
        EXPECT_EQ(RefreshTimeBound::TimeLimitForDownload(10), 10u);
        {
            const RefreshTimeBound inner(60s);
            EXPECT_EQ(RefreshTimeBound::TimeLimitForDownload(60), 30u);
            Download(20s);
        }
        EXPECT_EQ(RefreshTimeBound::TimeLimitForDownload(60), 10u);
    }
    EXPECT_EQ(RefreshTimeBound::TimeLimitForDownload(60), 60u);

    // The next start-up refresh has its whole bound again.
    const RefreshTimeBound next(30s);
    EXPECT_EQ(RefreshTimeBound::TimeLimitForDownload(60), 30u);
}

// The start page asks for missing prices right after start-up: it gets
// what the refresh left, once.
TEST_F(RefreshTimeBoundTest, TheRestGoesToTheFirstStartPageOnly)
{
    EXPECT_FALSE(RefreshTimeBound::TakeStartUpRest().has_value());
    {
        const RefreshTimeBound bound(60s);
        Download(58s);
        RefreshTimeBound::LeaveRestToStartPage();
    }
    const auto rest = RefreshTimeBound::TakeStartUpRest();
    ASSERT_TRUE(rest.has_value());
    EXPECT_EQ(*rest, Clock::duration(2s));
    EXPECT_FALSE(RefreshTimeBound::TakeStartUpRest().has_value());

    {
        const RefreshTimeBound bound(60s);
        Download(61s);
        RefreshTimeBound::LeaveRestToStartPage();
    }
    EXPECT_EQ(RefreshTimeBound::TakeStartUpRest(), Clock::duration::zero());

    // Outside a bound there is nothing to leave.
    RefreshTimeBound::LeaveRestToStartPage();
    EXPECT_FALSE(RefreshTimeBound::TakeStartUpRest().has_value());
}

} // namespace
