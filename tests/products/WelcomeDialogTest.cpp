/*
 * Drives the start page through the fixture: MakePage builds a page and leaves it in current,
 * Click presses one of its buttons, and Run performs an action while the host is modal and returns
 * the code the host ended with. What the page shows depends on the client's layouts and texts, the
 * file history and the price list, so a test prepares these before it calls MakePage. The user
 * preferences and the browser launcher belong to the whole process, and the tests that alter them
 * put the old values back.
 */
#include "StartPageFixture.h"

#include "shell/Application.h"
#include "shell/BrowserLaunch.h"
#include "shell/ImprintDialog.h"
#include "controls/ControlDecorator.h"
#include "controls/CustomButton4.h"
#include "controls/GuiStyle.h"
#include "controls/InfoPanel.h"
#include "controls/LargeVCustomButton.h"
#include "document/ImageListBox.h"
#include "foundation/ProgramVersion.h"
#include "products/WelcomeDialog.h"
#include "resources/PageLayout.h"
#include "resources/ResourceStore.h"
#include "shop/PriceListStore.h"
#include "shop/PriceModel.h"
#include "shop/UserPrefs.h"

#include "tests/support/ApplicationTestMain.h"
#include "tests/support/EventPump.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScriptedDialogs.h"

#include <wx/dialog.h>
#include <wx/docview.h>
#include <wx/filehistory.h>
#include <wx/uiaction.h>

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

// The product buttons in the order the page shows them.
std::vector<int> ProductButtonIds(wxWindow* page)
{
    // Walks the window tree level by level: the front window is taken and its children join the
    // end of the queue. Buttons at the same depth therefore come out in the order their parents
    // created them.
    std::vector<int> ids;
    std::vector<wxWindow*> pending{page};
    while (!pending.empty()) {
        wxWindow* window = pending.front();
        pending.erase(pending.begin());
        if (dynamic_cast<LargeVCustomButton*>(window))
            ids.push_back(window->GetId());
        for (wxWindow* child : window->GetChildren())
            pending.push_back(child);
    }
    return ids;
}

// The page's own information panels, in creation order: version, shipment,
// price-list message, headline.
std::vector<InfoPanel*> InfoPanels(wxWindow* page)
{
    // Looks at direct children only, so a panel nested in a frame would not shift the positions
    // the tests index by.
    std::vector<InfoPanel*> panels;
    for (wxWindow* child : page->GetChildren())
        if (auto* panel = dynamic_cast<InfoPanel*>(child))
            panels.push_back(panel);
    return panels;
}

class WelcomeDialogTest : public StartPageFixture {
protected:
    // The cast is unchecked: valid only after MakePage<WelcomeDialog>().
    WelcomeDialog* Page() { return static_cast<WelcomeDialog*>(current); }
    ImageListBox* List() { return Page()->GetRecentFiles(); }

    // A book file with its picture folder, named `name`, in the test folder.
    wxString Book(const std::string& name)
    {
        // The picture folder is the full file name with a suffix: "erstes.vl" gets
        // "erstes.vl-Dateien". Deleting a book has to remove both.
        folder.Write(name, "<Book/>");
        folder.Write(name + "-Dateien/bild.jpg", "jpeg");
        return folder.WxFile(name);
    }

    std::vector<wxString> Labels()
    {
        std::vector<wxString> labels;
        for (int i = 0; i < List()->GetFileEntryCount(); ++i)
            labels.push_back(List()->GetEntryLabel(i));
        return labels;
    }
    // A rank is the entry's position in the history, not in the list, so a gap in the ranks marks
    // a file that was left out.
    std::vector<int> Ranks()
    {
        std::vector<int> ranks;
        for (int i = 0; i < List()->GetFileEntryCount(); ++i)
            ranks.push_back(List()->GetEntryRank(i));
        return ranks;
    }
};

TEST_F(WelcomeDialogTest, ProductButtonsFollowTheClientsLayouts)
{
    MakePage<WelcomeDialog>();
    EXPECT_EQ(ProductButtonIds(current),
              (std::vector<int>{EntryDialog::NewProductCode(kProductPhotoBook),
                                EntryDialog::NewProductCode(kProductCalendar),
                                EntryDialog::NewProductCode(kProductPostcard),
                                EntryDialog::NewProductCode(kProductFlipchart),
                                EntryDialog::NewProductCode(kProductCanvas)}));

    // The layouts change before the page is made, because the page picks its buttons while it is
    // built. Two calendar layouts still give a single calendar button.
    UseLayouts({{"Wand", "Kalender"}, {"Tisch", "Kalender"}});
    MakePage<WelcomeDialog>();
    EXPECT_EQ(ProductButtonIds(current),
              (std::vector<int>{EntryDialog::NewProductCode(kProductCalendar)}));
    // The product group keeps its height with a single button.
    int productGroups = 0;
    // The frame is recognised by its label among the page's direct children.
    for (wxWindow* child : current->GetChildren()) {
        auto* frame = dynamic_cast<ControlDecorator*>(child);
        if (frame && frame->GetLabel() == L"Produktauswahl") {
            ++productGroups;
            EXPECT_GE(frame->GetSize().y, 280);
        }
    }
    // Without this count the height check would pass unnoticed if no frame carried the label.
    EXPECT_EQ(productGroups, 1);

    // Any card kind offers the one card button.
    UseLayouts({{"Klapp", "Klappkarte"}});
    MakePage<WelcomeDialog>();
    ASSERT_EQ(ProductButtonIds(current),
              (std::vector<int>{EntryDialog::NewProductCode(kProductPostcard)}));
    // The button must also work: pressing it ends the host with the postcard code although the
    // only layout is a folding card.
    EXPECT_EQ(Run([&] { Click(EntryDialog::NewProductCode(kProductPostcard)); }),
              EntryDialog::NewProductCode(kProductPostcard));
}

TEST_F(WelcomeDialogTest, EachChoiceEndsTheHostWithItsCode)
{
    struct Case { int id; int code; };
    // A choice's window id doubles as the host's end code; only cancel differs, ending with 0.
    const Case cases[] = {
        {EntryDialog::NewProductCode(kProductPhotoBook),
         EntryDialog::NewProductCode(kProductPhotoBook)},
        {EntryDialog::NewProductCode(kProductCalendar),
         EntryDialog::NewProductCode(kProductCalendar)},
        {EntryDialog::NewProductCode(kProductPostcard),
         EntryDialog::NewProductCode(kProductPostcard)},
        {EntryDialog::NewProductCode(kProductFlipchart),
         EntryDialog::NewProductCode(kProductFlipchart)},
        {EntryDialog::NewProductCode(kProductCanvas), EntryDialog::NewProductCode(kProductCanvas)},
        {EntryDialog::kOpenOther, EntryDialog::kOpenOther},
        {EntryDialog::kOpenCart, EntryDialog::kOpenCart},
        {wxID_CANCEL, 0}, // "Programm beenden" is the host's cancel
    };
    for (const Case& c : cases) {
        // Each click ends the run, so each case needs a page of its own.
        MakePage<WelcomeDialog>();
        EXPECT_EQ(Run([&] { Click(c.id); }), c.code) << c.id;
    }
}

TEST_F(WelcomeDialogTest, RecentFilesListTheExistingBooksByHistoryPosition)
{
    const wxString first = Book("erstes.vl");
    const wxString second = Book("zweites.vl");
    const wxString third = Book("Urlaub am Meer ä.vl"); // blanks and non-ASCII letters
    const wxString fourth = Book("viertes.vl");
    // The file goes but its path stays in the history, which is how a book deleted outside the
    // program looks to the page.
    wxRemoveFile(second);
    SetHistory({first, second, third, fourth});

    MakePage<WelcomeDialog>();
    EXPECT_EQ(Labels(), (std::vector<wxString>{L"erstes", L"Urlaub am Meer ä", L"viertes"}));
    // The second of four files is missing, so position 1 is skipped and the rest keep 0, 2 and 3.
    // List index 1 therefore means history position 2, the third book.
    EXPECT_EQ(Ranks(), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(List()->GetSelection(), 0);
    EXPECT_EQ(List()->GetEntryName(1), third);

    // Only regular files count: a folder, a dangling link and a file in a
    // folder we may not enter are left out.
    const wxString dangling = folder.WxFile("verwaist.vl");
    // The link exists but its target was never written.
    ASSERT_EQ(symlink(folder.File("fehlt.vl").c_str(), folder.File("verwaist.vl").c_str()), 0);
    folder.Write("gesperrt/buch.vl", "<Book/>");
    // Without any permission on the folder, the file inside cannot be examined, except by root.
    chmod(folder.File("gesperrt").c_str(), 0);
    SetHistory({folder.WxFile("erstes.vl-Dateien"), dangling, folder.WxFile("gesperrt/buch.vl"),
                fourth});
    MakePage<WelcomeDialog>();
    // Asked while the folder is still locked, as it was when the page was built: root gets past
    // the permissions and would see the book.
    const bool rootSeesAll = access(folder.File("gesperrt/buch.vl").c_str(), F_OK) == 0;
    // Opened again so that the test folder can be cleaned up.
    chmod(folder.File("gesperrt").c_str(), 0700);
    if (!rootSeesAll) {
        EXPECT_EQ(Labels(), (std::vector<wxString>{L"viertes"}));
    }
    // Holds for root as well: "viertes" is last in the history, at position 3, whether or not the
    // locked book is listed before it.
    EXPECT_EQ(Ranks().back(), 3);
}

TEST_F(WelcomeDialogTest, AnEmptyHistoryOffersNothingToOpenOrDelete)
{
    MakePage<WelcomeDialog>();
    EXPECT_EQ(List()->GetItemCount(), 0u);
    MessageBoxRecorder boxes;
    // With nothing marked, both buttons must do nothing: the host is still modal after the two
    // clicks, and the 0 comes from the cancel that follows.
    EXPECT_EQ(Run([&] {
                  Click(WelcomeDialog::kOpenMarked);
                  Click(WelcomeDialog::kDeleteMarked);
                  EXPECT_TRUE(host->IsModal());
                  Click(wxID_CANCEL);
              }),
              0);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_TRUE(Page()->GetChosenFile().empty());
}

TEST_F(WelcomeDialogTest, TheMarkedFileOpensByButtonOrDoubleClick)
{
    const wxString first = Book("erstes.vl");
    const wxString second = Book("zweites.vl");
    SetHistory({first, second});

    MakePage<WelcomeDialog>();
    // No selection is made here; the first entry is marked from the start and is the one that
    // opens.
    EXPECT_EQ(Run([&] { Click(WelcomeDialog::kOpenMarked); }), EntryDialog::kOpenChosen);
    EXPECT_EQ(Page()->GetChosenFile(), first);

    MakePage<WelcomeDialog>();
    EXPECT_EQ(Run([&] {
                  List()->SetSelection(1);
                  // The event is sent to the list and climbs to the page as a command event. The
                  // entry is marked first because a real double click would have done so already.
                  wxCommandEvent doubleClick(wxEVT_LISTBOX_DCLICK, WelcomeDialog::kRecentFiles);
                  doubleClick.SetEventObject(List());
                  doubleClick.SetInt(1);
                  List()->ProcessWindowEvent(doubleClick);
              }),
              EntryDialog::kOpenChosen);
    EXPECT_EQ(Page()->GetChosenFile(), second);
}

TEST_F(WelcomeDialogTest, DeletingAsksAndRemovesOnlyTheMarkedBook)
{
    const wxString first = Book("erstes.vl");
    const wxString second = Book("zweites.vl");
    // A link inside the book's folder goes as a link; its target stays.
    const std::string target = folder.Write("fremd/bild.jpg", "jpeg");
    // Deleting the folder must remove this link without following it; the target lies outside and
    // is checked below.
    ASSERT_EQ(symlink(target.c_str(), folder.File("erstes.vl-Dateien/link.jpg").c_str()), 0);
    SetHistory({first, second});
    UserPrefs* prefs = GetApplication()->GetUserPrefs();
    // A copy of the cart list, since the preferences belong to the application and outlive this
    // test.
    const wxArrayString cartBefore = prefs->cartFiles;
    // All three are added so that the deletion has something to leave alone: another book, and the
    // same path in capitals.
    prefs->cartFiles.Add(second);
    prefs->cartFiles.Add(first);
    prefs->cartFiles.Add(first.Upper()); // another file on this system

    MakePage<WelcomeDialog>();
    MessageBoxRecorder boxes;
    boxes.Answer(wxNO);
    // Pressed without Run, as deleting does not end the page. The first entry is marked from the
    // start, so it is the one asked about.
    Click(WelcomeDialog::kDeleteMarked);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().caption, L"Datei löschen");
    EXPECT_EQ(boxes.Last().text, L"Sind Sie sicher, dass Sie erstes löschen möchten?");
    // Only the two wanted flags are compared, so further style bits do not matter.
    EXPECT_EQ(boxes.Last().style & (wxYES_NO | wxICON_QUESTION), wxYES_NO | wxICON_QUESTION);
    EXPECT_EQ(boxes.Last().parent, current);
    EXPECT_TRUE(FileExists(first.ToStdString(wxConvUTF8)));
    EXPECT_EQ(Labels(), (std::vector<wxString>{L"erstes", L"zweites"}));
    // The refused deletion has already noted the marked file as the chosen one; after a Yes it is
    // emptied again, so that no deleted path is left behind.
    EXPECT_EQ(Page()->GetChosenFile(), first);
    // The three added entries are all still there after a No.
    EXPECT_EQ(prefs->cartFiles.size(), cartBefore.size() + 3);

    boxes.Answer(wxYES);
    // The same recorder is used again: the Yes queued above answers the second question.
    Click(WelcomeDialog::kDeleteMarked);
    EXPECT_FALSE(FileExists(first.ToStdString(wxConvUTF8)));
    EXPECT_FALSE(wxDirExists(first + L"-Dateien"));
    EXPECT_TRUE(FileExists(target));
    EXPECT_TRUE(FileExists(second.ToStdString(wxConvUTF8)));
    EXPECT_EQ(Labels(), (std::vector<wxString>{L"zweites"}));
    // The remaining book moves up and is marked, so the buttons have an entry to work on.
    EXPECT_EQ(List()->GetSelection(), 0);
    EXPECT_TRUE(Page()->GetChosenFile().empty());
    // The second argument makes the search case-sensitive, which keeps the path and its
    // capitalised twin apart.
    EXPECT_EQ(prefs->cartFiles.Index(first, true), wxNOT_FOUND);
    EXPECT_NE(prefs->cartFiles.Index(second, true), wxNOT_FOUND);
    EXPECT_NE(prefs->cartFiles.Index(first.Upper(), true), wxNOT_FOUND);
    // The history itself keeps the deleted file.
    EXPECT_EQ(Documents()->GetHistoryFilesCount(), 2u);
    prefs->cartFiles = cartBefore;
}

TEST_F(WelcomeDialogTest, LinksOpenTheClientsAddressesThroughTheLauncher)
{
    std::vector<wxString> launched;
    bool launches = true;
    // The lambda refers to launched and launches by reference, so the previous launcher has to be
    // back in place before these go out of scope.
    BrowserLauncher previous = SetBrowserLauncherForTesting([&](const wxString& address) {
        launched.push_back(address);
        return launches;
    });
    MakePage<WelcomeDialog>();
    // One key serves both texts: "homepage" names the label, and with "url-" in front the address.
    const std::pair<int, const char*> links[] = {
        {WelcomeDialog::kHomepage, "homepage"},
        {WelcomeDialog::kCooperation, "cooperation"},
        {WelcomeDialog::kTutorial, "tutorial"},
    };
    MessageBoxRecorder boxes;
    for (const auto& [id, key] : links) {
        auto* link = dynamic_cast<CustomButton4*>(current->FindWindow(id));
        ASSERT_NE(link, nullptr) << key;
        EXPECT_EQ(link->GetLabel(), L"> " + ResourceStore::GetString(key));
        Click(id);
        EXPECT_EQ(launched.back(), ResourceStore::GetString(wxString(L"url-") + key));
    }
    EXPECT_EQ(boxes.Count(), 0u);

    // The installed launcher sees the change through its reference and now reports failure; the
    // page must answer with one message box.
    launches = false;
    Click(WelcomeDialog::kHomepage);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, L"Browser konnte nicht gestartet werden.");
    EXPECT_EQ(boxes.Last().caption, wxTheApp->GetAppDisplayName());
    EXPECT_TRUE(boxes.Last().style & wxICON_EXCLAMATION);
    EXPECT_EQ(boxes.Last().parent, current);
    SetBrowserLauncherForTesting(previous);
}

TEST_F(WelcomeDialogTest, MissingTextsHideTheirLinkOrLine)
{
    // A link needs its label and its address. The homepage loses only the address and the
    // cooperation link only the label, yet both must vanish; the tutorial keeps both and stays.
    UseClient([](std::string& xml) {
        RemoveString(xml, "url-homepage");
        RemoveString(xml, "cooperation");
        RemoveString(xml, "shipment");
    });
    MakePage<WelcomeDialog>();
    // The panel is still created, only without text, so the positions of the later panels do not
    // move.
    EXPECT_TRUE(InfoPanels(current)[1]->GetText().empty()); // no shipment note
    EXPECT_EQ(current->FindWindow(WelcomeDialog::kHomepage), nullptr);
    EXPECT_EQ(current->FindWindow(WelcomeDialog::kCooperation), nullptr);
    EXPECT_NE(current->FindWindow(WelcomeDialog::kTutorial), nullptr);

    // The imprint is always offered and opens in full, titled.
    ASSERT_NE(current->FindWindow(WelcomeDialog::kImprint), nullptr);
    EXPECT_EQ(current->FindWindow(WelcomeDialog::kImprint)->GetLabel(), L"> Impressum");
    ScriptedDialogs dialogs;
    wxString title;
    bool imprint = false;
    // The type and title are taken inside the callback, while the dialog is known to exist.
    dialogs.Add([&](wxDialog* dialog) {
        imprint = dynamic_cast<ImprintDialog*>(dialog) != nullptr;
        title = dialog->GetTitle();
        return int(wxID_CANCEL);
    });
    Click(WelcomeDialog::kImprint);
    EXPECT_EQ(dialogs.Seen().size(), 1u);
    EXPECT_TRUE(imprint);
    EXPECT_EQ(title, L"Impressum");
}

TEST_F(WelcomeDialogTest, InformationLinesShowTheNoteTheMessageAndTheHeadline)
{
    MakePage<WelcomeDialog>();
    std::vector<InfoPanel*> panels = InfoPanels(current);
    ASSERT_EQ(panels.size(), 4u);
    // The expected sizes are derived from the style's font, so the test does not depend on the
    // font size in use.
    const int guiPoints = Style()->GetGuiFont().GetPointSize();
    EXPECT_EQ(panels[0]->GetText(), wxString::Format(L"Version %s", GetProgramVersion()));
    // Integer division rounds down: 9 points give 36 / 5 = 7 here and 27 / 2 = 13 for the
    // headline.
    EXPECT_EQ(panels[0]->GetFont().GetPointSize(), guiPoints * 4 / 5);
    wxString shipment = ResourceStore::GetString(L"shipment");
    // The client's text must contain a line break, or the replacement below would prove nothing.
    ASSERT_NE(shipment.Find(L'\n'), wxNOT_FOUND);
    shipment.Replace(L"\n", L" ");
    EXPECT_EQ(panels[1]->GetText(), shipment);
    // Checked first, because two empty texts would also compare equal.
    EXPECT_FALSE(panels[2]->GetText().empty());
    EXPECT_EQ(panels[2]->GetText(), GetApplication()->GetPriceModel()->GetMessage());
    EXPECT_EQ(panels[2]->GetForegroundColour(), Style()->GetWarningColour());
    EXPECT_EQ(panels[3]->GetText(), ResourceStore::GetString(L"welcomeHeadline"));
    EXPECT_EQ(panels[3]->GetFont().GetPointSize(), guiPoints * 3 / 2);
    EXPECT_EQ(panels[3]->GetForegroundColour(), Style()->GetHeadlineColour());
    if (guiPoints == 9) { // the demo client's size at 96 dpi
        EXPECT_EQ(panels[0]->GetFont().GetPointSize(), 7);
        EXPECT_EQ(panels[3]->GetFont().GetPointSize(), 13);
    }

    // Without prices (the user declines to fetch them) the line stays empty.
    wxRemoveFile(GetTestDataFolder() +
                 ResourceStore::GetFileName(ResourceStore::kPriceCacheFile));
    // Loading again after the cache file is gone makes the store forget the prices it still holds
    // in memory.
    GetApplication()->GetPriceListStore()->Load();
    MessageBoxRecorder boxes;
    // The answer has to be ready before MakePage, since the question about fetching prices comes
    // up while the page is built.
    boxes.Answer(wxNO);
    MakePage<WelcomeDialog>();
    EXPECT_EQ(boxes.Count(), 1u);
    EXPECT_TRUE(InfoPanels(current)[2]->GetText().empty());
}

TEST_F(WelcomeDialogTest, AnArrivingFileEndsThePageWithIt)
{
    // The path names no existing file: the page passes it on unchanged and leaves it to whoever
    // reads the result to open it.
    const wxString path = L"/nirgends/Mein Buch ü.vl";
    MakePage<WelcomeDialog>();
    EXPECT_EQ(Run([&] { current->OpenFile(path); }), EntryDialog::kOpenChosen);
    EXPECT_EQ(current->GetChosenFile(), path);
}

// Keys typed on the display; the keyboard follows the pointer without a
// window manager, so these cases run alone.
class WelcomeDialogScreenTest : public WelcomeDialogTest {};

// The start page is a dialog of its own: the main window's keys for
// "Andere Datei öffnen..." and "Programm beenden" did nothing while it was
// shown, after start-up and after an order alike.
TEST_F(WelcomeDialogScreenTest, TheMainWindowsKeysToOpenAndToQuitWorkHere)
{
    struct Case {
        int key;
        int code;
    };
    // Quitting by key gives 0, the same code as the page's cancel button.
    const Case kCases[] = {{'O', EntryDialog::kOpenOther}, {'Q', 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(wxString::Format("Ctrl+%c", c.key));
        MakePage<WelcomeDialog>();
        const int code = Run([&] {
            wxUIActionSimulator sim;
            // The pointer is placed inside the host to bring the keyboard there, and the pending
            // events are handled before the key is sent, so that it does not arrive ahead of the
            // move.
            sim.MouseMove(host->GetScreenRect().GetPosition() + wxPoint(60, 60));
            PumpPendingEvents();
            sim.Char(c.key, wxMOD_CONTROL);
        });
        EXPECT_EQ(code, c.code);
    }
}

} // namespace

