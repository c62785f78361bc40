/*
 * Drives a wizard from inside its own modal loop. Run queues NextStep and then blocks in
 * RunWizard; NextStep prepares the current page and either goes straight to Leave or waits for a
 * paint, after which TakePicture captures the host and its callback leads to Leave. Leave queues
 * the next NextStep, so done_ is the index shared by the whole chain. Fail ends the run from
 * wherever it stands.
 */
#include "tools/WizardPageShooter.h"

#include "shell/MainDialog.h"
#include "shell/MainDialogPlugin.h"
#include "shell/Application.h"
#include "model/Book.h"
#include "products/WizardRun.h"
#include "tools/WindowScreenshot.h"

#include <wx/app.h>
#include <wx/filename.h>

#include <cstdio>

namespace {

// The wizard's host while its run is open.
MainDialog* OpenWizardHost()
{
    for (wxWindow* window : wxTopLevelWindows) {
        auto* host = dynamic_cast<MainDialog*>(window);
        if (host != nullptr && host->IsModal())
            return host;
    }
    return nullptr;
}

} // namespace

WizardPageShooter::WizardPageShooter(const wxString& outDir, Corner corner)
    : outDir_(outDir), corner_(std::move(corner))
{
}

// Defined here because taker_ needs the complete WindowScreenshot type to be deleted, and the
// header only declares it.
WizardPageShooter::~WizardPageShooter() = default;

void WizardPageShooter::Step(Action prepare, const wxString& picture, Action leave)
{
    steps_.push_back({std::move(prepare), picture, std::move(leave)});
}

RefPtr<Book> WizardPageShooter::Run(const WizardRun& run, bool pictures)
{
    done_ = 0;
    ok_ = true;
    // Must be queued before RunWizard, which returns only when the run is over.
    wxTheApp->CallAfter([this] { NextStep(); });
    RefPtr<Book> book = RunWizard(run, GetApplication()->GetSkin(), nullptr, pictures);
    taker_.reset();
    return book;
}

void WizardPageShooter::NextStep()
{
    MainDialog* host = OpenWizardHost();
    if (host == nullptr) {
        Fail(nullptr, "the wizard is not open");
        return;
    }
    if (done_ >= steps_.size()) {
        host->Navigate(0); // the pictures are taken; the run is not needed
        return;
    }
    const Entry& step = steps_[done_];
    if (step.prepare && !step.prepare(host->GetCurrentPage())) {
        Fail(host, wxString::Format("step %u did not find its page as expected",
                                    unsigned(done_ + 1)));
        return;
    }
    if (step.picture.empty()) {
        Leave(host, step);
        return;
    }
    // The capture starts from the page's next paint: a new host may not be
    // on the screen yet, and the page's changes are drawn by then.
    MainDialogPlugin* page = host->GetCurrentPage();
    // The paint handler stays bound to the page, so this flag lets just the first paint after it
    // start a capture; later repaints pass through.
    waitingForPaint_ = true;
    page->Bind(wxEVT_PAINT, [this, host](wxPaintEvent& event) {
        event.Skip();
        if (waitingForPaint_) {
            waitingForPaint_ = false;
            TakePicture(host);
        }
    });
    host->Refresh();
}

void WizardPageShooter::TakePicture(MainDialog* host)
{
    const wxString file = wxFileName(outDir_, steps_[done_].picture).GetFullPath();
    const wxColour corner = corner_ ? corner_(host->GetCurrentPage()) : wxColour();
    taker_ = std::make_unique<WindowScreenshot>(host, file, [this, host, file](bool written) {
        // The screenshot is still in its timer handler: carry on after it.
        wxTheApp->CallAfter([this, host, file, written] {
            taker_.reset();
            if (!written) {
                Fail(host, "the picture " + file + " was not written");
                return;
            }
            std::printf("picture: %s\n", static_cast<const char*>(file.utf8_str()));
            // done_ has not moved since NextStep, so this is still the pictured step.
            Leave(host, steps_[done_]);
        });
    }, corner);
}

void WizardPageShooter::Leave(MainDialog* host, const Entry& step)
{
    // Counted before leaving, so a last step whose leave ends the run still satisfies Succeeded.
    // The message below therefore needs no + 1: the first step fails as "step 1" in both places.
    ++done_;
    if (step.leave && !step.leave(host->GetCurrentPage())) {
        Fail(host, wxString::Format("step %u could not leave its page", unsigned(done_)));
        return;
    }
    if (host->IsModal())
        wxTheApp->CallAfter([this] { NextStep(); });
}

void WizardPageShooter::Fail(MainDialog* host, const wxString& why)
{
    // Needed besides done_: when the last step's leave fails, done_ already equals the number of
    // steps.
    ok_ = false;
    std::fprintf(stderr, "wizard-shots: %s\n", static_cast<const char*>(why.utf8_str()));
    if (host != nullptr && host->IsModal())
        host->Navigate(0);
}
