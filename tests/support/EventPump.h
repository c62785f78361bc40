// Lets a test on the main thread wait for queued events: processes wx's
// pending events until a condition holds or a hang guard expires. The guard
// is generous on purpose; a test fails when it expires and never asserts how
// long the wait took.
#pragma once

#include <chrono>
#include <functional>

// True once `done` answers true; false when `guard` passed first.
bool PumpEventsUntil(const std::function<bool()>& done,
                     std::chrono::milliseconds guard = std::chrono::seconds(60));

// Processes the events queued so far, without waiting for more.
void PumpPendingEvents();
// The same, and lets the toolkit dispatch the display's input on each round:
// for tests that click or type through the input simulator.
bool DispatchEventsUntil(const std::function<bool()>& done,
                         std::chrono::milliseconds guard = std::chrono::seconds(60));
