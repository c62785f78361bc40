// Walks a running program's windows step by step, as a customer clicks
// through them, and looks at every shown window at each step: each step
// waits until its condition holds and the screen stands still, then every
// shown top-level window is checked (ShownWindowCheck, and PageViewCheck
// for each canvas showing pages), so are the tool tips on the screen (none
// of a window other than the active one), the screen is saved as
// "<nn>-<step>.png" in the picture folder, and the step's action runs,
// queued, so that an action that opens a modal dialog never blocks the
// walk: the walk goes on inside the dialog's loop.
//
// The walk asks its step whenever the program has worked off its events
// (each idle moment of whatever event loop runs, which comes after the
// toolkit's due layout and drawing), and after a tick of its own for what
// changes without an event. A step that looks waits until the program has
// no event of its own left to handle and the screen then stays the same
// from one capture to the next, a tick later: what the program draws after
// its events (a window measuring itself again, the toolkit's next frame,
// the window manager's frame) comes before the look.
//
// Use: add the steps in order with Step (or Wait for one that only waits
// and looks at nothing), Start it from inside the running program, and read
// Problems() when Finished(). A step whose condition does not come within
// its guard is a problem; a step that must come (`essential`) stops the
// walk then, since the steps after it would wait for windows that never
// come. The guards are generous on purpose. GUI thread only; needs a
// display (X11).
#pragma once

#include <wx/event.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class WindowManagerProbe;
class wxImage;

class ScreenWalk : public wxEvtHandler {
public:
    using Condition = std::function<bool()>;
    using Action = std::function<void()>;

    // How a step waits; the default is a step that must come within the
    // walk's guard and comes once.
    struct StepOptions {
        // False: a step the walk can do without; when it does not come, a
        // problem is recorded and the walk goes on.
        bool essential = true;
        // The step comes again each time its condition holds, until this
        // answers false (then the walk goes on without acting).
        Condition repeatWhile;
        // Replaces the walk's guard when not zero.
        std::chrono::seconds wait{0};
    };
    // A step the walk can do without, waited for `wait` (the guard when 0).
    static StepOptions Optional(std::chrono::seconds wait = std::chrono::seconds(0))
    {
        return {false, Condition(), wait};
    }
    // A step that must come, and comes again while `more` answers true.
    static StepOptions RepeatedWhile(Condition more) { return {true, std::move(more), {}}; }

    explicit ScreenWalk(const wxString& pictureFolder);
    ~ScreenWalk() override;

    void Step(const wxString& name, Condition ready, Action act);
    void Step(const wxString& name, Condition ready, Action act, StepOptions options);
    // A step that waits for `ready` and acts without looking; it repeats
    // only when its options ask for it.
    void Wait(const wxString& name, Condition ready, Action act = Action());
    void Wait(const wxString& name, Condition ready, Action act, StepOptions options);
    // Runs `act` at once, between two steps.
    void Do(Action act);

    void Start(std::function<void()> finished);
    // Records a problem of the current step.
    void Problem(const wxString& text);
    // Stops the walk: no further step runs.
    void Stop(const wxString& why);

    const std::vector<wxString>& Problems() const { return problems_; }
    const std::vector<wxString>& Pictures() const { return pictures_; }
    bool Finished() const { return finished_; }
    const wxString& CurrentStep() const;
    // Whether the walk stands at its last step.
    bool AtLastStep() const { return current_ + 1 == steps_.size(); }

    std::chrono::seconds guard = std::chrono::seconds(180);

private:
    struct Entry {
        wxString name;
        Condition ready;
        Action act;
        bool look = true;
        bool essential = true;
        Condition repeatWhile;
        std::chrono::seconds guard{0};
    };

    void OnTick(wxTimerEvent& event);
    void OnIdle(wxIdleEvent& event);
    // Asks the current step and acts on its answer.
    void Poll();
    bool ScreenStands();
    void Look(const Entry& step);
    void Advance();
    void Finish();

    wxString folder_;
    std::vector<Entry> steps_;
    size_t current_ = 0;
    std::unique_ptr<WindowManagerProbe> probe_;
    std::unique_ptr<wxImage> lastScreen_;
    std::chrono::steady_clock::time_point since_;
    // Ticks since the start; the tick of the last capture.
    unsigned long ticks_ = 0;
    unsigned long capturedAtTick_ = 0;
    int captures_ = 0;
    int pictureCount_ = 0;
    bool started_ = false;
    bool busy_ = false;
    bool finished_ = false;
    wxTimer timer_;
    std::function<void()> onFinished_;
    std::vector<wxString> problems_;
    std::set<wxString> seen_;
    std::vector<wxString> pictures_;
};
