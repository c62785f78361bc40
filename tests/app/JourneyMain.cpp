// The customer's first journey through the designer, looked at window by
// window: starts the designer as the program does (its application object,
// start-up and main window) on a fresh copy of the demo profile and walks
// what the README's "What to try first" suggests, checking every shown
// window at each step (tests/support/ScreenWalk.h) and that the main
// window's shortcuts reach it whenever it is active. The screens go to the
// picture folder for review, one PNG per step.
//
//   journey FOLDER            the start page, then each product's wizard,
//                             its editor and "Vorschau"; back to the start
//                             page between products; leaving the start page
//                             ends the designer
//   journey FOLDER BOOK.vl    a copy of the book given on the command line:
//                             its editor, "Vorschau", the text and picture
//                             dialogs, the order wizard's pages up to the
//                             export page with each way to send; Ctrl+Q
//                             ends the designer
//   journey --order FOLDER    one product (the photo book) from the start
//                             page through its wizard, editor and
//                             "Vorschau", then its order up to the
//                             summary; Ctrl+Q ends the designer. Short
//                             enough for another display scale: run with
//                             GDK_SCALE=2 on a 2732x1536 display, it is the
//                             walk of a customer with a 4K screen at 1366x768
//                             logical pixels (exit code 77, skipped, on a
//                             display of fewer logical pixels)
//
// Before it opens a window from the editor the walk rests the pointer on a
// tool of the design page until its tool tip shows, as a customer does: the
// window that opens then must not keep that tool tip over it (ScreenWalk
// looks at the tool tips at every step). The profile lists eight books
// opened before, so the start page's "Zuletzt geöffnet" holds more than it
// shows at once.
//
// Needs a display with a window manager (tests/support/with-window-manager.sh).
// Exit code 0 when the walk came to its end and found nothing.
//
// To look at one more window: in PlanProductWalk or PlanBookWalk open it by
// walk.Do (clicks through WizardPageDriver or OrderPageDriver), then add a
// walk.Step whose condition holds once it is active and whose action closes it.
#include "app/DesignerApp.h"
#include "app/MainWindow.h"
#include "shell/MainDialog.h"
#include "shell/MainDialogPlugin.h"
#include "dialogs/CropDialog.h"
#include "dialogs/TextEntryDialog.h"
#include "editor/BookDropTarget.h"
#include "editor/EditorView.h"
#include "editor/MetaEditorView.h"
#include "editor/PageBrowser.h"
#include "editor/PageEditor.h"
#include "editor/PreviewDialog.h"
#include "document/BookDataObject.h"
#include "document/BookDocument.h"
#include "foundation/MessageBox.h"
#include "foundation/platform/DisplayScale.h"
#include "foundation/platform/ToolTips.h"
#include "model/Book.h"
#include "model/ElementContainer.h"
#include "model/FacingPages.h"
#include "model/ImageElement.h"
#include "model/PrintableArea.h"
#include "model/TextElement.h"
#include "order/ExportDialog.h"
#include "products/EntryDialog.h"
#include "resources/PageLayout.h"
#include "resources/ResourceStore.h"
#include "tests/support/FirstShownPage.h"
#include "tests/support/OrderPageDriver.h"
#include "tests/support/PageViewCheck.h"
#include "tests/support/ScreenWalk.h"
#include "tests/support/ShownWindowCheck.h"
#include "tests/support/ToolkitDialogAnswer.h"
#include "tests/support/WizardPageDriver.h"

#include <wx/radiobut.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

MainWindow* Frame()
{
    return dynamic_cast<MainWindow*>(wxTheApp->GetTopWindow());
}

// The modal dialog on top, or null.
wxDialog* TopModal()
{
    wxDialog* top = nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
            top = dialog;
    }
    return top;
}

MainDialog* Wizard()
{
    return dynamic_cast<MainDialog*>(TopModal());
}

bool StartPageShown()
{
    MainDialog* host = Wizard();
    return host && dynamic_cast<EntryDialog*>(host->GetCurrentPage()) && host->IsActive();
}

bool EditorShown()
{
    MainWindow* frame = Frame();
    return !TopModal() && frame && frame->IsShownOnScreen() && frame->GetDocument() &&
           frame->GetDocument()->GetBook() && !frame->GetPreview();
}

void SelectRadio(wxWindow* page, int id)
{
    auto* button = dynamic_cast<wxRadioButton*>(page->FindWindow(id));
    if (!button || !button->IsEnabled())
        return;
    button->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, id);
    event.SetEventObject(button);
    event.SetInt(1);
    button->GetEventHandler()->ProcessEvent(event);
}

// One product as the walk sees it: its wizard run and the paging through
// its editor and its "Vorschau".
struct WizardRunState {
    wxWindow* lastPage = nullptr;
    // A page taller than the display, scrolled to its foot to be looked at
    // there before it goes on.
    wxWindow* scrolledPage = nullptr;
    bool cancelled = false;
    // The view shown when Page Down was pressed last; whether it was.
    unsigned turnedFrom = 0;
    bool turning = false;
};

// The messages the designer showed, answered as a cautious customer
// answers: "Nein" to questions (no saving, nothing discarded unasked).
std::vector<wxString>& Messages()
{
    static std::vector<wxString> messages;
    return messages;
}

// The editing view the design page shows: the active child of the
// composites around it.
EditorView* ShownEditorView()
{
    BookView* view = Frame() ? Frame()->GetActiveView() : nullptr;
    while (auto* composite = dynamic_cast<MetaEditorView*>(view))
        view = composite->GetActiveChild();
    return dynamic_cast<EditorView*>(view);
}

// Every page of every view a page browser offers, each checked as the
// customer scrolls it (PageViewCheck); the browser ends on its first page.
std::vector<wxString> CheckEveryPage(PageBrowser* browser, const wxString& where)
{
    std::vector<wxString> problems;
    if (!browser || !browser->GetCanvas())
        return problems;
    const unsigned views = browser->GetViewCount();
    for (unsigned view = 0; view < views; ++view) {
        browser->SetView(view);
        const unsigned pages = browser->GetPageCount();
        for (unsigned page = 0; page < pages; ++page) {
            browser->SetPage(page);
            wxTheApp->ProcessPendingEvents();
            for (const wxString& problem : PageViewCheck::Problems(
                     *browser->GetCanvas(),
                     where + wxString::Format(", view %u page %u", view, page)))
                problems.push_back(problem);
        }
    }
    browser->SetView(0u);
    browser->SetPage(0u);
    return problems;
}

// The photo the walk drops on each product: one of the demo pictures,
// copied into the customer's picture folder.
wxString& Photo()
{
    static wxString photo;
    return photo;
}

bool AtLastView(PageBrowser* browser)
{
    return !browser || browser->GetCurrentView() + 1 >= browser->GetViewCount();
}

// GTK reads drag data only during a real drag: this target hands the view
// the data object the walk filled, as the canvas's own target does when a
// drag from the picture chooser ends on it.
class InjectedDropTarget : public BookDropTarget {
public:
    using BookDropTarget::BookDropTarget;
    bool GetData() override { return true; }
};

// Drops the photo on the middle of what the design page's canvas shows of
// the first page; empty when the editor took it, else what went wrong.
wxString DropPhotoOnFirstPage()
{
    PageBrowser* browser = Frame() ? Frame()->GetDesignBrowser() : nullptr;
    PageEditor* canvas = browser ? browser->GetCanvas() : nullptr;
    EditorView* view = ShownEditorView();
    ElementContainer* page = view ? FirstShownPage(*view) : nullptr;
    if (!canvas || !page)
        return "the editor shows no page";
    const wxRect shown(canvas->ToViewPosition(wxPoint(0, 0)), canvas->GetClientSize());
    const wxRect target = page->GetDrawnRect().Intersect(shown);
    if (target.IsEmpty())
        return "no part of the first page is in view";
    const wxPoint client = target.GetPosition() + target.GetSize() / 2 - shown.GetPosition();
    const size_t messages = Messages().size();
    InjectedDropTarget drop(canvas);
    drop.GetBookData()->SetContent(2, Photo());
    const wxDragResult result = drop.OnData(client.x, client.y, wxDragCopy);
    if (Messages().size() > messages)
        return "the photo was refused: " + Messages().back();
    if (result != wxDragCopy)
        return "the photo was refused without a word";
    return wxString();
}

wxString Focus()
{
    wxWindow* focus = wxWindow::FindFocus();
    return focus ? ShownWindowCheck::Describe(focus) : wxString("nothing");
}

// The walk the command line asks for (see the top of the file).
enum class WalkKind { kProducts, kBook, kOrder };

// The order walk is a laptop's: at least 1366x768 logical pixels.
const wxSize kOrderWalkScreen(1366, 768);

// The exit code of a walk the display is too small for: the walk checked
// nothing (a failure under ctest, as every skip is).
constexpr int kSkipped = 77;

// Set when the display is smaller than the walk needs: the walk is skipped.
bool& DisplayTooSmall()
{
    static bool tooSmall = false;
    return tooSmall;
}

class JourneyApp : public DesignerApp {
    using Action = ScreenWalk::Action;

public:
    JourneyApp(const wxString& folder, WalkKind kind) : folder_(folder), kind_(kind) {}

    bool OnInit() override
    {
        SetMessageBoxSink([](const wxString& text, const wxString&, long style, wxWindow*) {
            Messages().push_back(text);
            std::fprintf(stderr, "journey message: %s\n",
                         static_cast<const char*>(text.utf8_str()));
            return (style & wxYES_NO) ? wxNO : wxOK;
        });
        // One folder per screen size (in logical pixels, with the device
        // scale when it is not 1); the pictures of an earlier walk go.
        const wxSize screen = wxGetDisplaySize();
        if (kind_ == WalkKind::kOrder &&
            (screen.x < kOrderWalkScreen.x || screen.y < kOrderWalkScreen.y)) {
            std::printf("journey: skipped: the order walk needs %dx%d logical pixels, the "
                        "display has %dx%d\n",
                        kOrderWalkScreen.x, kOrderWalkScreen.y, screen.x, screen.y);
            DisplayTooSmall() = true;
            return false;
        }
        folder_ += wxString::Format("/%dx%d", screen.x, screen.y);
        const double scale = GetDisplayScale().deviceScale;
        if (scale != 1.0)
            folder_ += wxString::Format("@%gx", scale);
        std::error_code ignored;
        std::filesystem::remove_all(folder_.utf8_string(), ignored);
        std::filesystem::create_directories(folder_.utf8_string(), ignored);
        files_ = std::make_unique<ToolkitDialogAnswer>();
        walk_ = std::make_unique<ScreenWalk>(folder_);
        if (kind_ == WalkKind::kBook)
            PlanBookWalk();
        else
            PlanProductWalk();
        if (!DesignerApp::OnInit())
            return false;
        walk_->Start([this] { Abandon(); });
        return true;
    }

    int FilterEvent(wxEvent& event) override
    {
        if (catchShortcuts_ && event.GetEventType() == wxEVT_MENU &&
            (event.GetId() == wxID_OPEN || event.GetId() == wxID_EXIT)) {
            shortcutsSeen_.insert(event.GetId());
            return Event_Processed;
        }
        return DesignerApp::FilterEvent(event);
    }

    int OnRun() override
    {
        DesignerApp::OnRun();
        return Report(walk_->AtLastStep() && !walk_->Finished());
    }

    int OnExit() override
    {
        driver_.reset();
        files_.reset();
        SetMessageBoxSink(MessageBoxSink());
        return DesignerApp::OnExit();
    }

private:
    // The walk stopped early or the designer did not end: what was found is
    // told and the process ends without its shut-down.
    void Abandon()
    {
        Report(false);
        std::fflush(nullptr);
        _exit(1);
    }

    int Report(bool reachedEnd)
    {
        const std::vector<wxString>& problems = walk_->Problems();
        std::printf("journey: %zu pictures in %s\n", walk_->Pictures().size(),
                    static_cast<const char*>(folder_.utf8_str()));
        for (const wxString& message : Messages())
            std::printf("journey: message shown: %s\n",
                        static_cast<const char*>(message.utf8_str()));
        if (files_) {
            for (const wxString& message : files_->Messages())
                std::printf("journey: toolkit message answered: %s\n",
                            static_cast<const char*>(message.utf8_str()));
        }
        for (const wxString& problem : problems)
            std::printf("journey: PROBLEM %s\n", static_cast<const char*>(problem.utf8_str()));
        if (!reachedEnd)
            std::printf("journey: the walk did not reach its end (at %s)\n",
                        static_cast<const char*>(walk_->CurrentStep().utf8_str()));
        std::fflush(stdout);
        return problems.empty() && reachedEnd ? 0 : 1;
    }

    // Ctrl+O and Ctrl+Q while the main window is active reach its commands
    // (caught here before they act).
    void CheckShortcuts(const wxString& when)
    {
        ScreenWalk& walk = *walk_;
        walk.Wait("main window active " + when,
                  [] { return !TopModal() && Frame() && Frame()->IsActive(); }, Action(),
                  ScreenWalk::Optional(std::chrono::seconds(30)));
        for (const auto& key : {std::make_pair('O', wxID_OPEN), std::make_pair('Q', wxID_EXIT)}) {
            const char letter = key.first;
            const int command = key.second;
            walk.Do([this, letter] {
                catchShortcuts_ = true;
                shortcutsSeen_.clear();
                std::fprintf(stderr, "journey: Ctrl+%c with the focus on %s\n", letter,
                             static_cast<const char*>(Focus().utf8_str()));
                wxUIActionSimulator().Char(wxTolower(letter), wxMOD_CONTROL);
            });
            walk.Wait(wxString::Format("Ctrl+%c works in the active main window ", letter) +
                          when,
                      [this, command] { return shortcutsSeen_.count(command) > 0; }, Action(),
                      ScreenWalk::Optional(std::chrono::seconds(10)));
        }
        walk.Do([this] { catchShortcuts_ = false; });
    }

    // Rests the pointer on the design page's last tool until its tool tip
    // shows (unless `skip` answers true), as a customer does before a key
    // or a click opens the next window. The pointer comes onto the tool from
    // beside it, again every few seconds while no tip shows: a pointer that
    // already stood there, or a tool not yet on the screen, starts no tip.
    void RestOnATool(const wxString& before, std::function<bool()> skip = [] { return false; })
    {
        using Clock = std::chrono::steady_clock;
        auto moved = std::make_shared<Clock::time_point>();
        walk_->Wait("a tool's tool tip shows " + before,
                    [skip, moved] {
                        if (skip() || !ListShownToolTips().empty())
                            return true;
                        PageBrowser* browser = Frame() ? Frame()->GetDesignBrowser() : nullptr;
                        wxWindow* tool =
                            browser ? browser->FindWindow(PageBrowser::kSendToBackTool) : nullptr;
                        if (tool && tool->IsShownOnScreen() &&
                            Clock::now() - *moved > std::chrono::seconds(3)) {
                            const wxRect rect = tool->GetScreenRect();
                            wxUIActionSimulator pointer;
                            pointer.MouseMove(rect.GetPosition() - wxPoint(0, rect.height));
                            pointer.MouseMove(rect.GetPosition() + rect.GetSize() / 2);
                            *moved = Clock::now();
                        }
                        return false;
                    },
                    Action(), ScreenWalk::Optional(std::chrono::seconds(30)));
    }

    // A page after a taller one (the customer page on a small screen) has
    // the host at its own size again.
    void CheckHostSize(const wxString& where)
    {
        MainDialog* host = Wizard();
        const wxSize expected(MainDialog::kWidth, MainDialog::kHeight);
        if (host && host->GetClientSize() != expected)
            walk_->Problem(where + wxString::Format(": the wizard is %dx%d, not %dx%d",
                                                    host->GetClientSize().x,
                                                    host->GetClientSize().y, expected.x,
                                                    expected.y));
    }

    // What scrolls the current wizard page when it is taller than the
    // display (its own scrolling part, or the host's page area), or null.
    static wxScrolledWindow* PageScroller()
    {
        MainDialog* host = Wizard();
        if (!host || !host->GetCurrentPage())
            return nullptr;
        for (wxScrolledWindow* area :
             {host->GetCurrentPage()->GetScrollingPart(), host->GetPageArea()}) {
            if (area && area->GetVirtualSize().y > area->GetClientSize().y)
                return area;
        }
        return nullptr;
    }

    // Scrolls a page taller than the display to its foot, as the customer
    // does with the wheel; false when the page is shown whole.
    static bool ScrollToFoot()
    {
        wxScrolledWindow* area = PageScroller();
        if (!area)
            return false;
        int unitX = 0;
        int unitY = 0;
        area->GetScrollPixelsPerUnit(&unitX, &unitY);
        area->Scroll(-1, area->GetVirtualSize().y / std::max(unitY, 1));
        return true;
    }

    // The foot of what scrolls in view; a page that no longer scrolls (its
    // window took its final size after it was scrolled) shows its foot.
    static bool FootInView()
    {
        wxScrolledWindow* area = PageScroller();
        if (!area)
            return Wizard() && Wizard()->GetCurrentPage();
        return area->CalcScrolledPosition(wxPoint(0, area->GetVirtualSize().y)).y <=
               area->GetClientSize().y;
    }

    // Pages with Page Down, as a customer does, from the view `browser`
    // shows to its last one, and looks at that; a key that turns no page,
    // or a last page not reached, is a problem. (Every page was looked at
    // before, programmatically: CheckEveryPage.)
    void PageToTheEnd(const wxString& where, std::function<PageBrowser*()> browser,
                      std::shared_ptr<WizardRunState> state)
    {
        ScreenWalk& walk = *walk_;
        const auto turn = [state, browser] {
            PageBrowser* shown = browser();
            state->turning = !state->cancelled && shown && !AtLastView(shown);
            if (!state->turning)
                return;
            state->turnedFrom = shown->GetCurrentView();
            wxUIActionSimulator().Char(WXK_PAGEDOWN);
        };
        walk.Do(turn);
        ScreenWalk::StepOptions options;
        options.essential = false;
        options.wait = std::chrono::seconds(30);
        options.repeatWhile = [state] { return state->turning; };
        walk.Wait(
            where + ", Page Down",
            [state, browser] {
                PageBrowser* shown = browser();
                return shown && shown->GetCurrentView() > state->turnedFrom;
            },
            turn, options);
        walk.Step(where + ", its last page", [] { return true; }, [this, where, state, browser] {
            state->turning = false;
            PageBrowser* shown = browser();
            if (!state->cancelled && shown && !AtLastView(shown))
                walk_->Problem(where + wxString::Format(": Page Down ends on view %u of %u",
                                                        shown->GetCurrentView() + 1,
                                                        shown->GetViewCount()));
        });
    }

    // Each product the start page offers (each card kind, both photo book
    // bindings a customer meets first, both calendars): its wizard with the
    // first offers, a photo dropped on its first page, and every page of
    // its editor and its "Vorschau" reached with Page Down. The order walk
    // takes the first product only and orders it.
    void PlanProductWalk()
    {
        ScreenWalk& walk = *walk_;
        // The wall calendar's month pages are the tallest; the desk
        // calendar's months are spreads of two sheets.
        struct Product {
            int type;
            const char* name;
            WizardPageDriver::Offers offers;
        };
        const auto book = [](const char* binding) {
            WizardPageDriver::Offers offers;
            offers.binding = binding;
            return offers;
        };
        const auto calendar = [](const char* format) {
            WizardPageDriver::Offers offers;
            offers.calendarFormat = format;
            return offers;
        };
        const auto card = [](size_t kind) {
            WizardPageDriver::Offers offers;
            offers.cardKind = kind;
            return offers;
        };
        const Product products[] = {
            {kProductPhotoBook, "photo book", book("Hardcover")},
            {kProductPhotoBook, "softcover photo book", book("Softcover")},
            {kProductCalendar, "calendar", calendar("Wandkalender")},
            {kProductCalendar, "desk calendar", calendar("Tischkalender")},
            // Every card kind starts on the card page.
            {kProductPostcard, "postcard", card(0)},
            {kProductPostcard, "greeting card", card(1)},
            {kProductPostcard, "folding card", card(2)},
            {kProductCanvas, "canvas", {}},
            {kProductFlipchart, "flipchart", {}},
        };
        bool first = true;
        const bool ordering = kind_ == WalkKind::kOrder;
        for (const Product& product : products) {
            const wxString name = product.name;
            const int type = product.type;
            const WizardPageDriver::Offers offers = product.offers;
            auto state = std::make_shared<WizardRunState>();
            walk.Step("start page before the " + name, &StartPageShown, [type] {
                if (MainDialog* host = Wizard())
                    host->EndModal(EntryDialog::kNewProduct + type);
            });
            walk.Step(
                name + " wizard page",
                [state] {
                    MainDialog* host = Wizard();
                    if (!host || StartPageShown() || !host->IsActive())
                        return false;
                    MainDialogPlugin* page = host->GetCurrentPage();
                    return page && page->IsShownOnScreen() &&
                           (page != state->lastPage ||
                            (page == state->scrolledPage && FootInView()));
                },
                [this, state, name, offers] {
                    MainDialog* host = Wizard();
                    if (!host)
                        return;
                    MainDialogPlugin* page = host->GetCurrentPage();
                    if (page != state->lastPage) {
                        state->lastPage = page;
                        if (ScrollToFoot()) {
                            state->scrolledPage = page;
                            return;
                        }
                    }
                    state->scrolledPage = nullptr;
                    const size_t messages = Messages().size();
                    if (!wizard_.ChooseFirstOffers(page, offers) || !wizard_.GoOn(page))
                        walk_->Problem("the " + name + " wizard's page " +
                                       ShownWindowCheck::Describe(page) + ": " +
                                       wizard_.Failure());
                    if (host->IsModal() && host->GetCurrentPage() == page) {
                        walk_->Problem(
                            "the " + name + " wizard's page " +
                            ShownWindowCheck::Describe(page) + " did not go on" +
                            (Messages().size() > messages ? ": " + Messages().back()
                                                          : wxString()));
                        state->cancelled = true;
                        host->EndModal(0);
                    }
                },
                ScreenWalk::RepeatedWhile([state] { return !state->cancelled && !EditorShown(); }));
            walk.Step(
                name + " editor", [state] { return state->cancelled || EditorShown(); },
                [this, state, name] {
                    if (state->cancelled)
                        return;
                    for (const wxString& problem :
                         CheckEveryPage(Frame()->GetDesignBrowser(), name + " editor"))
                        walk_->Problem(problem);
                    const wxString refused = DropPhotoOnFirstPage();
                    if (!refused.empty())
                        walk_->Problem(name + " editor: a photo dropped on the first page: " +
                                       refused);
                });
            walk.Step(name + " editor, a photo on its first page",
                      [state] { return state->cancelled || EditorShown(); }, Action());
            if (first) {
                CheckShortcuts("after the wizard closed");
                first = false;
            }
            const auto designBrowser = [] {
                return EditorShown() ? Frame()->GetDesignBrowser() : nullptr;
            };
            PageToTheEnd(name + " editor", designBrowser, state);
            RestOnATool("before the " + name + "'s Vorschau", [state] { return state->cancelled; });
            walk.Do([state] {
                if (!state->cancelled && Frame())
                    WizardPageDriver::Click(Frame(), nullptr, kIdPreview);
            });
            const auto previewBrowser = [] {
                PreviewDialog* preview = Frame() ? Frame()->GetPreview() : nullptr;
                return preview ? preview->GetBrowser() : nullptr;
            };
            walk.Step(
                name + " Vorschau",
                [state] {
                    return state->cancelled ||
                           (Frame() && Frame()->GetPreview() &&
                            Frame()->GetPreview()->IsMaximized() &&
                            Frame()->GetPreview()->IsActive());
                },
                [this, name] {
                    if (!Frame() || !Frame()->GetPreview())
                        return;
                    for (const wxString& problem :
                         CheckEveryPage(Frame()->GetPreview()->GetBrowser(), name + " Vorschau"))
                        walk_->Problem(problem);
                });
            PageToTheEnd(name + " Vorschau", previewBrowser, state);
            walk.Do([] {
                if (Frame() && Frame()->GetPreview())
                    Frame()->GetPreview()->Close(true);
            });
            if (ordering) {
                PlanOrderOfTheNewProduct();
                return;
            }
            walk.Wait(name + " editor again", [state] { return state->cancelled || EditorShown(); },
                      [state] {
                          if (!state->cancelled && Frame()) {
                              wxCommandEvent open(wxEVT_MENU, wxID_ANY);
                              Frame()->OnOpenOther(open);
                          }
                      });
        }
        walk.Step("start page at the end", &StartPageShown, [] {
            if (MainDialog* host = Wizard())
                host->EndModal(0);
        });
        walk.Wait("leaving the start page ends the designer", [] { return false; }, Action(),
                  ScreenWalk::Optional(std::chrono::seconds(60)));
    }

    // Opens the dialog of the first element that `pick` takes, on the shown
    // page or else on the first page of the book that has one (the demo
    // book's cover holds only texts over its spread picture).
    static void EditFirst(const std::function<bool(Element*)>& pick)
    {
        if (EditFirstShown(pick))
            return;
        PageBrowser* browser = Frame() ? Frame()->GetDesignBrowser() : nullptr;
        for (unsigned page = 0; browser && page < browser->GetPageCount(); ++page) {
            browser->SetPage(page);
            wxTheApp->ProcessPendingEvents();
            if (EditFirstShown(pick))
                return;
        }
        std::fprintf(stderr, "journey: the book has no such box\n");
    }

    // Opens the dialog of the first element of the shown page that `pick`
    // takes; false when the page has none.
    static bool EditFirstShown(const std::function<bool(Element*)>& pick)
    {
        EditorView* view = ShownEditorView();
        PrintableArea* node = view ? view->GetCurrentNode() : nullptr;
        std::vector<ElementContainer*> pages;
        if (auto* spread = dynamic_cast<FacingPages*>(node)) {
            pages = {spread->GetLeftPage(), spread->GetRightPage()};
        } else if (node) {
            pages = {node->GetContainer()};
        }
        for (ElementContainer* page : pages) {
            if (!page)
                continue;
            for (const auto& element : page->GetElements()) {
                if (pick(element.get())) {
                    view->EditElement(element.get());
                    return true;
                }
            }
        }
        return false;
    }

    // Opens the order wizard with "Bestellen" and looks at its cart,
    // customer data, payment and summary pages, and at the foot of each
    // that is taller than the display, before the driver fills each in and
    // goes on. The order walk stops the driver at the summary.
    void PlanOrderPages()
    {
        ScreenWalk& walk = *walk_;
        OrderChoices choices;
        driver_ = std::make_unique<OrderPageDriver>(choices);
        driver_->SetPageGate([this](MainDialogPlugin*, int index) {
            orderPageWaiting_ = index;
            if (kind_ == WalkKind::kOrder && index >= kSummaryPage)
                return false;
            return index < int(orderPagesLooked_.size()) && orderPagesLooked_[size_t(index)];
        });
        walk.Do([this] {
            driver_->DriveNextWizard();
            WizardPageDriver::Click(Frame(), nullptr, kIdOrder);
        });
        const char* const pages[] = {"cart", "customer data", "payment", "summary"};
        for (int index = 0; index < 4; ++index) {
            walk.Step(wxString("order wizard: ") + pages[index],
                      [this, index] {
                          return orderPageWaiting_ == index && Wizard() &&
                                 Wizard()->GetCurrentIndex() == index &&
                                 Wizard()->IsActive();
                      },
                      [this, index, page = wxString(pages[index])] {
                          if (index > 1)
                              CheckHostSize("the order wizard's " + page + " page");
                          // A page taller than the display: its foot is looked at too.
                          if (!ScrollToFoot())
                              orderPagesLooked_[size_t(index)] = true;
                      });
            walk.Step(wxString("order wizard: ") + pages[index] + ", its foot",
                      [this, index] {
                          return !orderPagesLooked_[size_t(index)] && FootInView();
                      },
                      [this, index] { orderPagesLooked_[size_t(index)] = true; },
                      ScreenWalk::RepeatedWhile(
                          [this, index] { return !orderPagesLooked_[size_t(index)]; }));
        }
    }

    // The new product ordered: named as the customer names it in "Speichern
    // unter" (the toolkit's own chooser, which no script fills in without
    // showing it), then its order wizard up to the summary, which is closed;
    // Ctrl+Q in the editor ends the designer.
    void PlanOrderOfTheNewProduct()
    {
        ScreenWalk& walk = *walk_;
        walk.Wait("editor before the order", &EditorShown, [] {
            BookDocument* document = Frame()->GetDocument();
            document->SetFilename(wxGetHomeDir() + "/Mein Fotobuch.vl", true);
            document->SetDocumentSaved(true);
        });
        PlanOrderPages();
        walk.Do([] {
            if (MainDialog* host = Wizard())
                host->EndModal(0);
        });
        walk.Step("editor after the order wizard", &EditorShown, Action());
        walk.Do([] { wxUIActionSimulator().Char('q', wxMOD_CONTROL); });
        walk.Wait("Ctrl+Q ends the designer", [] { return false; }, Action(),
                  ScreenWalk::Optional(std::chrono::seconds(60)));
    }

    void PlanBookWalk()
    {
        ScreenWalk& walk = *walk_;
        walk.Step("editor with the book from the command line", &EditorShown, Action());
        CheckShortcuts("after start with a book");
        walk.Do([] { WizardPageDriver::Click(Frame(), nullptr, kIdPreview); });
        walk.Step(
            "Vorschau of the book",
            [] { return Frame()->GetPreview() && Frame()->GetPreview()->IsMaximized(); },
            [] { Frame()->GetPreview()->Close(true); });
        walk.Wait("editor after Vorschau", &EditorShown);
        RestOnATool("before the text dialog");
        walk.Do([] {
            EditFirst([](Element* element) { return dynamic_cast<TextElement*>(element); });
        });
        walk.Step("text dialog", [] {
            return dynamic_cast<TextEntryDialog*>(TopModal()) && TopModal()->IsActive();
        },
                  [] { TopModal()->EndModal(wxID_CANCEL); },
                  ScreenWalk::Optional(std::chrono::seconds(30)));
        walk.Wait("editor after the text dialog", &EditorShown);
        RestOnATool("before the picture dialog");
        walk.Do([] {
            EditFirst([](Element* element) {
                auto* image = dynamic_cast<ImageElement*>(element);
                return image && image->IsComplete() && !image->IsEmpty();
            });
        });
        walk.Step("picture dialog",
                  [] { return dynamic_cast<CropDialog*>(TopModal()) && TopModal()->IsActive(); },
                  [] { TopModal()->EndModal(wxID_CANCEL); },
                  ScreenWalk::Optional(std::chrono::seconds(30)));
        walk.Wait("editor after the picture dialog", &EditorShown);
        RestOnATool("before the background crop dialog");
        walk.Do([this] {
            // The crop of a page's background picture, when a shown page has one.
            EditorView* view = ShownEditorView();
            auto* spread = view ? dynamic_cast<FacingPages*>(view->GetCurrentNode()) : nullptr;
            for (ElementContainer* page : {spread ? spread->GetLeftPage() : nullptr,
                                           spread ? spread->GetRightPage() : nullptr}) {
                ImageElement* background = page ? page->GetBackgroundElement() : nullptr;
                if (background && background->IsComplete() && !background->IsEmpty()) {
                    view->EditElement(page);
                    return;
                }
            }
            std::fprintf(stderr, "journey: the shown pages have no background picture\n");
            noBackground_ = true;
        });
        walk.Step("background crop dialog",
                  [this] {
                      return noBackground_ ||
                             (dynamic_cast<CropDialog*>(TopModal()) && TopModal()->IsActive());
                  },
                  [] {
                      if (TopModal())
                          TopModal()->EndModal(wxID_CANCEL);
                  },
                  ScreenWalk::Optional(std::chrono::seconds(30)));
        // "Speichern unter" asks in the toolkit's own chooser, which no
        // script can fill in without showing it; the order saves the book
        // (a copy in the home folder) under its name.
        walk.Wait("editor after the background crop dialog", &EditorShown);
        RestOnATool("before the order wizard");

        // The order wizard: each page is looked at before the driver fills
        // it in and goes on; the export page with each way to send.
        PlanOrderPages();
        const struct {
            int id;
            const char* name;
        } ways[] = {{ExportDialog::kUploadWay, "Hochladen"},
                    {ExportDialog::kDiscWay, "Auf CD-DVD brennen"},
                    {ExportDialog::kDriveWay, "Auf USB-Stick"}};
        walk.Wait("order wizard: export page", [this] {
            return orderPageWaiting_ == 4 && Wizard() && Wizard()->GetCurrentIndex() == 4;
        });
        for (const auto& way : ways) {
            const int id = way.id;
            walk.Do([id] {
                if (MainDialog* host = Wizard())
                    SelectRadio(host->GetCurrentPage(), id);
            });
            walk.Step(wxString("order wizard: export page, ") + way.name,
                      [] { return Wizard() && Wizard()->GetCurrentIndex() == 4; },
                      [this] { CheckHostSize("the order wizard's export page"); });
        }
        walk.Do([] {
            if (MainDialog* host = Wizard())
                host->EndModal(0);
        });
        walk.Step("editor after the order wizard", &EditorShown, Action());
        CheckShortcuts("after the order wizard closed");
        walk.Do([] { wxUIActionSimulator().Char('q', wxMOD_CONTROL); });
        walk.Wait("Ctrl+Q ends the designer", [] { return false; }, Action(),
                  ScreenWalk::Optional(std::chrono::seconds(60)));
    }

    wxString folder_;
    WalkKind kind_;
    std::unique_ptr<ScreenWalk> walk_;
    std::unique_ptr<ToolkitDialogAnswer> files_;
    std::unique_ptr<OrderPageDriver> driver_;
    WizardPageDriver wizard_;
    static constexpr int kSummaryPage = 3;
    int orderPageWaiting_ = -1;
    std::vector<bool> orderPagesLooked_ = std::vector<bool>(5, false);
    bool catchShortcuts_ = false;
    bool noBackground_ = false;
    std::set<int> shortcutsSeen_;
};

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A fresh copy of the demo profile whose update check was just done, so
// the designer asks no server at start-up; false when it cannot be made.
bool CopyDemoProfile(const std::string& to)
{
    std::error_code error;
    std::filesystem::copy(std::string(VELLORA_BUILD_DIR) + "/demo-profile", to,
                          std::filesystem::copy_options::recursive, error);
    if (error)
        return false;
    const std::string prefsPath = to + "/vellora/vellora.xml";
    std::string prefs = ReadAll(prefsPath);
    const size_t begin = prefs.find("lastUpdate=\"");
    if (begin == std::string::npos)
        return false;
    const size_t end = prefs.find('"', begin + 12);
    prefs.replace(begin, end + 1 - begin, "lastUpdate=\"" + std::to_string(time(nullptr)) + "\"");
    // Eight books the customer opened before, copies of a demo book in the
    // home folder: more than the start page's "Zuletzt geöffnet" shows at
    // once on a laptop's screen.
    const std::string books = to + "/home/Fotobuecher";
    std::filesystem::create_directories(books, error);
    std::string history = "<History>";
    for (int n = 1; n <= 8 && !error; ++n) {
        const std::string book = books + "/Urlaub " + std::to_string(n) + ".vl";
        std::filesystem::copy_file(std::string(VELLORA_BUILD_DIR) + "/demo-books/Fotobuch A4 Hardcover.vl",
                                   book, error);
        history += "<File>" + book + "</File>";
    }
    const size_t empty = prefs.find("<History/>");
    if (error || empty == std::string::npos)
        return false;
    prefs.replace(empty, std::strlen("<History/>"), history + "</History>");
    std::ofstream out(prefsPath, std::ios::binary | std::ios::trunc);
    out << prefs;
    return bool(out);
}

} // namespace

int main(int argc, char** argv)
{
    WalkKind kind = argc == 3 ? WalkKind::kBook : WalkKind::kProducts;
    if (argc == 3 && std::strcmp(argv[1], "--order") == 0) {
        kind = WalkKind::kOrder;
        argv[1] = argv[0];
        --argc;
        ++argv;
    }
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: journey FOLDER [BOOK.vl] | journey --order FOLDER\n");
        return 2;
    }
    std::filesystem::create_directories(argv[1]);
    char scratchTemplate[] = "/tmp/vellora-journey-XXXXXX";
    const char* scratch = mkdtemp(scratchTemplate);
    if (!scratch || !CopyDemoProfile(scratch)) {
        std::fprintf(stderr, "journey: the demo profile could not be copied\n");
        return 2;
    }
    // The book is opened from a copy in the home folder: the order saves it.
    if (argc == 3) {
        const std::filesystem::path book(argv[2]);
        const std::string copy = std::string(scratch) + "/home/" + book.filename().string();
        std::error_code error;
        std::filesystem::copy_file(book, copy, error);
        const std::filesystem::path pictures(book.string() + "-Dateien");
        if (std::filesystem::exists(pictures))
            std::filesystem::copy(pictures, copy + "-Dateien",
                                  std::filesystem::copy_options::recursive, error);
        if (error) {
            std::fprintf(stderr, "journey: the book could not be copied\n");
            return 2;
        }
        argv[2] = strdup(copy.c_str());
    }
    // The customer's photo, in their own picture folder.
    const std::string photo = std::string(scratch) + "/home/Bilder/foto-01.jpg";
    std::error_code photoError;
    std::filesystem::create_directories(std::string(scratch) + "/home/Bilder", photoError);
    std::filesystem::copy_file(std::string(VELLORA_BUILD_DIR) + "/demo-pictures/foto-01.jpg", photo,
                               photoError);
    if (photoError) {
        std::fprintf(stderr, "journey: the photo could not be copied\n");
        return 2;
    }
    Photo() = wxString::FromUTF8(photo);
    setenv("XDG_DATA_HOME", scratch, 1);
    setenv("HOME", (std::string(scratch) + "/home").c_str(), 1);
    ResourceStore::SetInstallDirectory(wxString::FromUTF8(VELLORA_STAGE_DIR));
    wxApp::SetInstance(new JourneyApp(wxString::FromUTF8(argv[1]), kind));
    // The designer sees its own command line: the program and the book.
    argv[1] = argv[0];
    int designerArgc = argc - 1;
    const int code = wxEntry(designerArgc, argv + 1);
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return DisplayTooSmall() ? kSkipped : code;
}
