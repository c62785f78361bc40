/*
 * Runs a queue of steps against the live program. Step, Wait and Do append entries and Start arms
 * the timer; idle events, which each tick also provokes, then call Poll, which asks the entry at
 * current_. Once its condition holds, and for a looking step the screen stands still and has been
 * checked, Poll moves on and queues the action. busy_ keeps Poll from running again inside itself
 * or ahead of a queued action. since_, captures_ and lastScreen_ belong to the current step and
 * start afresh with the next one or with a repetition.
 */
#include "tests/support/ScreenWalk.h"

#include "editor/PageEditor.h"
#include "tests/support/PageViewCheck.h"
#include "tests/support/ShownWindowCheck.h"
#include "tests/support/WindowManagerProbe.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/toplevel.h>

#include <cstdio>
#include <cstring>
#include <functional>

namespace {

constexpr int kTickMs = 100;
// Captures a step makes while the screen changes before it looks anyway
// (a blinking cursor never stands still).
constexpr int kMostCaptures = 40;

// Leaves out a hidden child with everything below it, and top-level children, which Look visits by
// itself through wxTopLevelWindows.
void CollectCanvases(wxWindow* window, std::vector<PageEditor*>& canvases)
{
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        if (auto* canvas = dynamic_cast<PageEditor*>(child))
            canvases.push_back(canvas);
        CollectCanvases(child, canvases);
    }
}

// Each character other than an ASCII letter or digit becomes "-", so a step name cannot add a
// folder to the path: 7 and "Open file/2" give "07-Open-file-2.png".
wxString FileName(int number, const wxString& step)
{
    wxString name;
    for (const wxUniChar c : step)
        name += (wxIsalnum(c) && c.IsAscii()) ? wxString(c) : wxString("-");
    return wxString::Format("%02d-", number) + name + ".png";
}

} // namespace

ScreenWalk::ScreenWalk(const wxString& pictureFolder)
    : folder_(pictureFolder), probe_(std::make_unique<WindowManagerProbe>())
{
    timer_.Bind(wxEVT_TIMER, &ScreenWalk::OnTick, this);
    wxTheApp->Bind(wxEVT_IDLE, &ScreenWalk::OnIdle, this);
}

ScreenWalk::~ScreenWalk()
{
    timer_.Stop();
    if (wxTheApp)
        wxTheApp->Unbind(wxEVT_IDLE, &ScreenWalk::OnIdle, this);
}

void ScreenWalk::OnIdle(wxIdleEvent& event)
{
    // Without Skip the application's other idle handlers would not get the event.
    event.Skip();
    Poll();
}

void ScreenWalk::Step(const wxString& name, Condition ready, Action act)
{
    Step(name, std::move(ready), std::move(act), StepOptions());
}

void ScreenWalk::Wait(const wxString& name, Condition ready, Action act)
{
    Wait(name, std::move(ready), std::move(act), StepOptions());
}

void ScreenWalk::Step(const wxString& name, Condition ready, Action act, StepOptions options)
{
    steps_.push_back({name, std::move(ready), std::move(act), true, options.essential,
                      std::move(options.repeatWhile), options.wait});
}

void ScreenWalk::Wait(const wxString& name, Condition ready, Action act, StepOptions options)
{
    steps_.push_back({name, std::move(ready), std::move(act), false, options.essential,
                      std::move(options.repeatWhile), options.wait});
}

void ScreenWalk::Do(Action act)
{
    // The condition always holds and nothing is looked at, so the action is queued at the first
    // poll that reaches this entry.
    steps_.push_back({"-", [] { return true; }, std::move(act), false, true, Condition()});
}

void ScreenWalk::Start(std::function<void()> finished)
{
    onFinished_ = std::move(finished);
    current_ = 0;
    since_ = std::chrono::steady_clock::now();
    started_ = true;
    timer_.Start(kTickMs);
}

const wxString& ScreenWalk::CurrentStep() const
{
    static const wxString none = "(end)";
    return current_ < steps_.size() ? steps_[current_].name : none;
}

void ScreenWalk::Problem(const wxString& text)
{
    const wxString line = CurrentStep() + ": " + text;
    std::fprintf(stderr, "journey problem: %s\n", static_cast<const char*>(line.utf8_str()));
    problems_.push_back(line);
}

void ScreenWalk::Stop(const wxString& why)
{
    // Recorded before current_ moves to the end, since Problem takes the step's name from
    // current_.
    Problem(why);
    current_ = steps_.size();
    Finish();
}

void ScreenWalk::Advance()
{
    ++current_;
    since_ = std::chrono::steady_clock::now();
    captures_ = 0;
    // The next step must not match its screen against a capture from this one.
    lastScreen_.reset();
}

void ScreenWalk::Finish()
{
    // Both Stop and Poll can end the walk; onFinished_ runs only the first time.
    if (finished_)
        return;
    finished_ = true;
    timer_.Stop();
    if (onFinished_)
        onFinished_();
}

bool ScreenWalk::ScreenStands()
{
    // Events the program queued for itself belong to the step; the next
    // idle moment comes after them.
    if (wxTheApp->HasPendingEvents())
        return false;
    // The screen is compared with the one a tick or more before.
    if (lastScreen_ && capturedAtTick_ == ticks_)
        return false;
    wxImage screen = probe_->CaptureScreen();
    const bool same = lastScreen_ && screen.IsOk() && lastScreen_->IsOk() &&
                      screen.GetSize() == lastScreen_->GetSize() &&
                      std::memcmp(screen.GetData(), lastScreen_->GetData(),
                                  size_t(screen.GetWidth()) * size_t(screen.GetHeight()) * 3) == 0;
    lastScreen_ = std::make_unique<wxImage>(std::move(screen));
    capturedAtTick_ = ticks_;
    // Only a capture that differs is counted, and a step's first one has nothing to match, so it
    // counts too. A screen that never rests passes at the 41st capture, at least 40 ticks or about
    // 4 seconds after the first.
    return same || ++captures_ > kMostCaptures;
}

void ScreenWalk::Look(const Entry& step)
{
    for (wxWindow* window : wxTopLevelWindows) {
        if (!window->IsShownOnScreen())
            continue;
        std::vector<wxString> found = ShownWindowCheck::Problems(*window);
        std::vector<PageEditor*> canvases;
        CollectCanvases(window, canvases);
        for (PageEditor* canvas : canvases) {
            for (const wxString& problem :
                 PageViewCheck::Problems(*canvas, ShownWindowCheck::Describe(window)))
                found.push_back(problem);
        }
        for (const wxString& problem : found) {
            // Once per problem: the same window stays open over many steps.
            if (seen_.insert(problem).second)
                Problem(problem);
        }
    }
    // A tool tip of a window the customer left stands over the new one.
    for (const wxString& problem : ShownWindowCheck::ToolTipProblems()) {
        if (seen_.insert(problem).second)
            Problem(problem);
    }
    // Saves the capture ScreenStands has just accepted, so the picture shows the screen before
    // this step's action. The number goes up even when saving fails.
    if (lastScreen_ && lastScreen_->IsOk()) {
        const wxString file = folder_ + "/" + FileName(++pictureCount_, step.name);
        if (lastScreen_->SaveFile(file, wxBITMAP_TYPE_PNG))
            pictures_.push_back(file);
    }
}

void ScreenWalk::OnTick(wxTimerEvent&)
{
    // The step is asked at the idle moment after the tick: the toolkit's
    // layout and drawing that came due meanwhile go first.
    ++ticks_;
    wxWakeUpIdle();
}

void ScreenWalk::Poll()
{
    if (!started_ || busy_ || finished_)
        return;
    if (current_ >= steps_.size()) {
        Finish();
        return;
    }
    busy_ = true;
    // A copy stays valid if a callback adds steps and the vector moves its entries.
    const Entry step = steps_[current_];
    const bool repeating = bool(step.repeatWhile);
    // Asked before `ready`: once it answers false, the entry ends with no look and no action.
    if (repeating && !step.repeatWhile()) {
        Advance();
        busy_ = false;
        return;
    }
    if (!step.ready()) {
        const std::chrono::seconds limit = step.guard.count() > 0 ? step.guard : guard;
        // Time counts from when the step became current or last repeated, and is tested only while
        // `ready` answers false. A restless screen is bounded by kMostCaptures instead.
        if (std::chrono::steady_clock::now() - since_ > limit) {
            wxString shown;
            for (wxWindow* window : wxTopLevelWindows) {
                if (window->IsShownOnScreen())
                    shown += " " + ShownWindowCheck::Describe(window);
            }
            if (step.essential) {
                busy_ = false;
                Stop("did not come; shown:" + shown);
                return;
            }
            Problem("did not come; shown:" + shown);
            Advance();
        }
        busy_ = false;
        return;
    }
    if (step.look && !ScreenStands()) {
        busy_ = false;
        return;
    }
    std::fprintf(stderr, "journey step: %s\n", static_cast<const char*>(step.name.utf8_str()));
    if (step.look)
        Look(step);
    if (repeating) {
        // The entry stays current, so each repetition gets the full guard and must see the screen
        // settle again.
        since_ = std::chrono::steady_clock::now();
        captures_ = 0;
        lastScreen_.reset();
    } else {
        // Moves on before the action runs: if the action opens a modal dialog, the polls from the
        // dialog's loop already find the next step current.
        Advance();
    }
    busy_ = false;
    if (step.act) {
        // The step's effect must be seen before the next step is asked.
        busy_ = true;
        wxTheApp->CallAfter([this, act = step.act] {
            // Cleared before `act`, not after it: `act` may not return until a later step closes
            // the dialog it opened, and Poll has to work during that time.
            busy_ = false;
            act();
        });
    }
}
