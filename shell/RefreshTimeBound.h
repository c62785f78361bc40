// Holds a whole start-up refresh to one bound of waiting. The refresh's
// download dialogs have no cancel control, so against a server whose every
// answer comes just inside a download's own time limit (a list trickled in
// 55 s, a 404 after 50 s) the refresh would wait that limit once for each
// of its downloads. Inside an open bound each download is given what is
// left of the bound (its time limit is cut to that) and none is started
// once less than a second is left: it fails at once, as for a server that
// does not answer, and the caches stay as they are. What counts is the
// time the downloads run, not the time the customer spends reading a
// question between them.
//
// Use: start-up opens one (an object on the stack) around its refresh and
// the price question that follows, and leaves what is left of it to the
// price question of the first start page (LeaveRestToStartPage, then
// TakeStartUpRest where that page is built). DownloadDialog asks
// TimeLimitForDownload before it starts a transfer and calls Spend when
// the transfer has ended. Outside an open bound a download keeps its own
// limit, so the customer's later questions (vouchers, bank checks, a price
// download asked for) always reach the server. Bounds may nest; an inner
// one shares the outer one's time. GUI thread only.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

class RefreshTimeBound {
public:
    using Clock = std::chrono::steady_clock;

    // Opens a bound of GetRefreshTimeLimit() seconds, or joins the open one.
    RefreshTimeBound();
    // Opens a bound of `waiting`, or joins the open one.
    explicit RefreshTimeBound(Clock::duration waiting);
    ~RefreshTimeBound();
    RefreshTimeBound(const RefreshTimeBound&) = delete;
    RefreshTimeBound& operator=(const RefreshTimeBound&) = delete;

    // The seconds a download whose own limit is `ownLimit` may run now:
    // `ownLimit` outside a bound; inside one the whole seconds left of it
    // when they are fewer, and 0 (start no transfer) once less than a
    // second is left.
    static unsigned TimeLimitForDownload(unsigned ownLimit);
    // A download that began at `start` (Now()) has ended: the time it ran
    // counts against the open bound. Outside a bound nothing happens.
    static void Spend(Clock::time_point start);
    // The bound's clock: the steady clock unless a test set another.
    static Clock::time_point Now();

    // What is left of the open bound now waits for the first start page's
    // price question. A start that opens a book instead takes and drops it.
    static void LeaveRestToStartPage();
    // What the start-up refresh left, once; nothing when it left nothing to
    // take (no start-up refresh ran, or the rest was taken already).
    static std::optional<Clock::duration> TakeStartUpRest();

    // Tests drive the time by hand; an empty function brings the steady
    // clock back.
    static void SetClockForTesting(std::function<Clock::time_point()> clock);
};
