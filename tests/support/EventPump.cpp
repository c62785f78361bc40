#include "tests/support/EventPump.h"

#include <wx/app.h>

#include <thread>

void PumpPendingEvents()
{
    // Headless test binaries have a console application object, GUI ones a
    // wxApp; both process pending events the same way.
    if (wxAppConsole* app = wxAppConsole::GetInstance())
        app->ProcessPendingEvents();
}

bool PumpEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds guard)
{
    const auto deadline = std::chrono::steady_clock::now() + guard;
    for (;;) {
        PumpPendingEvents();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool DispatchEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds guard)
{
    return PumpEventsUntil(
        [&] {
            if (wxAppConsole* app = wxAppConsole::GetInstance())
                app->Yield(true);
            return done();
        },
        guard);
}
