// Runs one product wizard the way a user clicks through it and saves a PNG
// of its host at chosen steps, for review (wizard-shots).
//
// Use: make it with the folder for the pictures and, for pages covered by a
// picture, what the drawn page shows at the host's bottom right corner
// (without: the host's background colour), add the steps in page order with Step, then Run. Each step runs
// once the previous one is done, on the page current then: `prepare` makes
// the page show what the picture is for, the picture is saved when the step
// names a file, then `leave` moves on (or ends the run). A run the steps do
// not end is cancelled after the last one; a step whose `prepare` answers
// false cancels it at once. GUI thread only; needs a display.
#pragma once

#include "foundation/RefPtr.h"

#include <wx/colour.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <vector>

class Book;
class MainDialog;
class MainDialogPlugin;
class WindowScreenshot;
struct WizardRun;

class WizardPageShooter {
public:
    // What a step does on the current page; false when the page is not the
    // one expected or does not show what it should (say why on stderr).
    using Action = std::function<bool(MainDialogPlugin* page)>;

    // The colour at the bottom right corner of the drawn page.
    using Corner = std::function<wxColour(MainDialogPlugin* page)>;

    explicit WizardPageShooter(const wxString& outDir, Corner corner = Corner());
    ~WizardPageShooter();

    // `picture`: a file name in the folder; empty for none.
    void Step(Action prepare, const wxString& picture = wxString(), Action leave = Action());

    // Runs the row's page sequence (the picture pages when `pictures`) with
    // the steps; answers the book the run made, null when it was
    // cancelled.
    RefPtr<Book> Run(const WizardRun& run, bool pictures);
    // True when every step was done and every picture written.
    bool Succeeded() const { return ok_ && done_ == steps_.size(); }

private:
    struct Entry {
        Action prepare;
        wxString picture;
        Action leave;
    };

    void NextStep();
    void TakePicture(MainDialog* host);
    void Leave(MainDialog* host, const Entry& step);
    void Fail(MainDialog* host, const wxString& why);

    wxString outDir_;
    Corner corner_;
    std::vector<Entry> steps_;
    size_t done_ = 0;
    bool ok_ = true;
    bool waitingForPaint_ = false;
    std::unique_ptr<WindowScreenshot> taker_;
};
