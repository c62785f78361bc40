/*
 * Keeps one waiting-time budget, shared by all nested bounds through file-level state. The
 * outermost constructor sets it, TimeLimitForDownload cuts each download to it and Spend subtracts
 * the time a download ran.
 */
#include "shell/RefreshTimeBound.h"

#include "shell/DownloadLimits.h"

#include <utility>

namespace {

using Clock = RefreshTimeBound::Clock;

int openBounds = 0;
// What is left of the open bound's waiting time.
Clock::duration left{};
std::optional<Clock::duration> startUpRest;
std::function<Clock::time_point()> clockForTesting;

} // namespace

RefreshTimeBound::RefreshTimeBound()
    : RefreshTimeBound(std::chrono::seconds(GetRefreshTimeLimit()))
{
}

RefreshTimeBound::RefreshTimeBound(Clock::duration waiting)
{
    // Only the outermost bound sets the time; an inner one's own value is ignored.
    if (openBounds++ == 0)
        left = waiting;
}

RefreshTimeBound::~RefreshTimeBound()
{
    --openBounds;
}

unsigned RefreshTimeBound::TimeLimitForDownload(unsigned ownLimit)
{
    if (openBounds == 0)
        return ownLimit;
    // The cast drops fractions: 12.7 s left cuts a limit of 60 to 12, and 0.9 s gives 0.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left).count();
    if (seconds <= 0)
        return 0;
    return static_cast<unsigned>(seconds) < ownLimit ? static_cast<unsigned>(seconds) : ownLimit;
}

void RefreshTimeBound::Spend(Clock::time_point start)
{
    if (openBounds == 0)
        return;
    const Clock::duration ran = Now() - start;
    if (ran > Clock::duration::zero())
        left -= ran;
}

Clock::time_point RefreshTimeBound::Now()
{
    return clockForTesting ? clockForTesting() : Clock::now();
}

void RefreshTimeBound::LeaveRestToStartPage()
{
    // Overspending makes left negative, so it is stored as zero, which still differs from having
    // no rest at all.
    if (openBounds > 0)
        startUpRest = left > Clock::duration::zero() ? left : Clock::duration::zero();
}

std::optional<Clock::duration> RefreshTimeBound::TakeStartUpRest()
{
    return std::exchange(startUpRest, std::nullopt);
}

void RefreshTimeBound::SetClockForTesting(std::function<Clock::time_point()> clock)
{
    clockForTesting = std::move(clock);
}
