// The automatic photo book's picture page on a demo photo book: importing
// folders through the worker, the resolution filter, removing and sorting,
// leaving the wizard when the automatic fill was not chosen, and the checks
// before the fill.
#include "shell/Application.h"
#include "shell/MainDialog.h"
#include "shell/MainDialogPlugin.h"
#include "controls/CustomButton.h"
#include "controls/CustomText.h"
#include "document/ImageListBox.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "products/ContentSelectDialog.h"
#include "products/PageCountList.h"
#include "products/ProductSettings.h"
#include "resources/PageLayout.h"

#include "tests/products/AutoBookFixtures.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ModalGuard.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

#include <sys/stat.h>

#include <vector>

namespace {

// Every test gets its own book and a wizard whose picture page is added but not yet entered. Enter
// is a separate step so that a test can change the settings first.
class ContentSelectDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        settings.Init(0);
        settings.layoutName = "A4 hoch";
        settings.coverName = "Hardcover";
        // Without this the page ends the wizard as soon as it is entered, as
        // WithoutTheAutomaticChoiceTheWizardEndsOnEntry shows.
        settings.automatic = true;
        // The book has to exist before MinimumSize can read its page layout. If this fails, the
        // test body is skipped, but TearDown still runs and then deletes a null host, which does
        // nothing.
        ASSERT_NE(settings.CreateBook(), nullptr);
        GuiStyle* skin = GetApplication()->GetSkin();
        host = new MainDialog(false, skin, nullptr, "Test");
        host->AddPage(new MainDialogPlugin(skin, host));
        page = new ContentSelectDialog(&settings, skin, host);
        host->AddPage(page);
    }
    void TearDown() override
    {
        // The chooser is shared by the whole class, and the ones set in the tests capture locals
        // by reference. It must not outlive the test that set it.
        ContentSelectDialog::SetFolderChooser({});
        delete host;
        settings.Release();
    }

    void Enter() { host->ShowNextPage(); }

    // The smallest picture the format accepts.
    wxSize MinimumSize() const
    {
        const PageLayout* layout = settings.book->GetRoot()->GetPageLayout();
        const int m = int(layout->GetMaxScaling());
        // Adding m - 1 before dividing rounds up: 2481 at a scaling of 3 gives 2483 / 3 = 827. The
        // scaling must be at least 1, since a smaller one is cut to 0 and would divide by zero.
        return wxSize((int(layout->GetPageWidth()) + m - 1) / m,
                      (int(layout->GetPageHeight()) + m - 1) / m);
    }

    std::vector<wxString> ListNames() const
    {
        std::vector<wxString> names;
        ImageListBox* list = page->GetImageList();
        // The folder is cut off each name, so the expected lists do not depend on where the
        // temporary directory lies.
        for (int n = 0; n < list->GetImageEntryCount(); ++n)
            names.push_back(wxFileName(list->GetImage(n)->GetFileName()).GetFullName());
        return names;
    }

    // Puts a picture of exactly the minimum size straight into the list, past the folder import
    // and its filter. Without a time it carries an invalid date, so tests that sort by date pass
    // one.
    void AddSized(const char* name, const wxDateTime& time = wxDateTime())
    {
        auto proxy = MakeRef<SizedProxy>(MinimumSize(), 1, name);
        proxy->time = time;
        page->GetImageList()->AddImage(proxy.get(), name, name, 0);
    }

    wxString CountText() const
    {
        // The cast is unchecked, so this id has to stay that of a CustomText.
        return static_cast<CustomText*>(page->FindWindow(ContentSelectDialog::kImageCount))
            ->GetLabel();
    }

    ProductSettings settings;
    MainDialog* host = nullptr;
    ContentSelectDialog* page = nullptr;
};

TEST_F(ContentSelectDialogTest, ImportKeepsLargeEnoughPicturesAndCountsTheRefused)
{
    Enter();
    const wxSize min = MinimumSize();
    ScopedTempDir dir;
    dir.Write("a-quer.jpg", fixtures::MakeJpeg(min.y, min.x));     // covers the page turned
    dir.Write("b-hoch.JPG", fixtures::MakeJpeg(min.x, min.y));     // exactly the minimum
    // The pixels are stored across, and orientation 6 adds a quarter turn.
    dir.Write("c-gedreht.jpeg",
              fixtures::SpliceApp1(fixtures::MakeJpeg(min.y, min.x),
                                   fixtures::MakeExifPayload(6, false)));
    // A square with the page's longer edge covers the page upright as well as turned.
    dir.Write("d-quadrat.png", fixtures::MakePng(min.y, min.y));
    // One pixel short in width is enough to be refused.
    dir.Write("e-klein.jpg", fixtures::MakeJpeg(min.x - 1, min.y));
    dir.Write("f-klein.jpg", fixtures::MakeJpeg(min.x / 2, min.y / 2));
    // The ending says JPEG but the content is plain text, so this file is refused as unreadable
    // and not for its size.
    dir.Write("g-kaputt.jpg", "kein Bild");
    // The hidden file, the text file and the picture in the subfolder must show up neither in the
    // list nor among the refused. That is why the message counts only e, f and g.
    dir.Write(".versteckt.jpg", fixtures::MakeJpeg(min.x, min.y));
    dir.Write("notiz.txt", "Text");
    // The subfolder has to exist before a file can be written into it.
    ASSERT_EQ(mkdir(dir.File("unter").c_str(), 0700), 0);
    dir.Write("unter/tief.jpg", fixtures::MakeJpeg(min.x, min.y));

    wxString asked;
    // Stands in for the folder dialog and records the folder it was asked to start in.
    ContentSelectDialog::SetFolderChooser([&](wxWindow*, const wxString& start) {
        asked = start;
        return dir.WxPath();
    });
    MessageBoxRecorder boxes;
    // The second import of the same folder must not add the four pictures again, so list and count
    // stay as they were. The recorder is cleared so that its first box belongs to the current
    // round.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        boxes.Clear();
        wxCommandEvent click(wxEVT_BUTTON, ContentSelectDialog::kAddFolder);
        page->OnAddFolder(click);
        const std::vector<wxString> expected{"a-quer.jpg", "b-hoch.JPG", "c-gedreht.jpeg",
                                     "d-quadrat.png"};
        EXPECT_EQ(ListNames(), expected);
        EXPECT_EQ(CountText(), "Bilder: 4");
        // The refused ones are counted and named again on the second import,
        // each with what it has, then what a picture needs.
        ASSERT_GE(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text.utf8_string(),
                  (wxString(L"3 Bilder hatten nicht die erforderliche Auflösung für die Verwendung "
                           L"in einem Vellora und wurden nicht hinzugefügt.\n") +
                      wxString::Format(L"\ne-klein.jpg: %d × %d Pixel", min.x - 1, min.y) +
                      wxString::Format(L"\nf-klein.jpg: %d × %d Pixel", min.x / 2, min.y / 2) +
                      L"\ng-kaputt.jpg: kein lesbares Bild" +
                      wxString::Format(L"\n\nJedes Bild braucht mindestens %d × %d Pixel, hoch "
                                       L"oder quer.",
                                       min.x, min.y))
                      .utf8_string());
    }
    EXPECT_EQ(asked, dir.WxPath()); // the second chooser starts where the first ended
    EXPECT_EQ(page->GetLastFolder(), dir.WxPath());
}

// Photos as cameras and phones write them, each just large enough for the
// page: every kind is taken, whatever its orientation flag, encoding or
// format; only those too small for the page stay out, named.
TEST_F(ContentSelectDialogTest, EveryKindOfPhotoLargeEnoughIsTaken)
{
    Enter();
    const wxSize min = MinimumSize();
    // The minimum size with its edges swapped, for pictures stored across.
    const wxSize across(min.y, min.x);
    // Grain over a gradient, so the encoder works as on a photo.
    const auto encode = [](const wxSize& size, bool progressive, int components) {
        // The noise starts from the same number for each picture, so the bytes are the same on
        // every run.
        uint32_t noise = 7;
        return fixtures::EncodeJpeg(
            size.x, size.y, components, 90, progressive, [&](int y, unsigned char* row) {
                for (int x = 0; x < size.x * components; ++x) {
                    noise = noise * 1664525u + 1013904223u;
                    // Dividing x by the components gives the pixel, so its channels share one
                    // gradient value and differ only in noise. The gradient rises by one every 16
                    // pixels and the top four bits add 0 to 15: pixel 320 in row 160 gets 30 to
                    // 45. Larger sums wrap at 256.
                    row[x] = (unsigned char)((x / components + y) / 16 + (noise >> 28));
                }
            });
    };
    // The number in front of each name keeps the table in the order in which the list shows the
    // files, so the expected names can be read off from top to bottom.
    const struct {
        const char* name;
        std::string bytes;
        bool taken;
    } kPhotos[] = {
        {"01-quer.jpg", encode(across, false, 3), true},
        {"02-hoch.jpg", encode(min, false, 3), true},
        // Stored across, shown upright by its Exif orientation.
        {"03-gedreht.jpg",
         fixtures::SpliceApp1(encode(across, false, 3), fixtures::MakeExifPayload(6, false)), true},
        {"04-gedreht-mm.jpg",
         fixtures::SpliceApp1(encode(across, false, 3), fixtures::MakeExifPayload(8, true)), true},
        {"05-progressiv.jpg", encode(across, true, 3), true},
        {"06-progressiv-gedreht.jpg",
         fixtures::SpliceApp1(encode(across, true, 3), fixtures::MakeExifPayload(6, false)), true},
        {"07-grau.jpg", encode(min, false, 1), true},
        // Some phones write more after the picture's end.
        {"08-nachsatz.jpg", encode(across, false, 3) + std::string(2048, '\0'), true},
        {"09-grafik.png", fixtures::MakePng(across.x, across.y), true},
        {"10-GROSS.JPEG", encode(min, false, 3), true},
        {"11-messenger.jpg", encode(wxSize(across.x - 2, across.y - 2), false, 3), false},
        {"12-bildschirm.png", fixtures::MakePng(min.x, min.y / 2), false},
    };
    ScopedTempDir dir;
    for (const auto& photo : kPhotos)
        dir.Write(photo.name, photo.bytes);
    // The TIFF is written straight to a path and not from bytes, so it is not in the table. Its
    // name is added to the expected ones last.
    ASSERT_TRUE(fixtures::WriteTiff(dir.File("13-scan.tif"), min.x, min.y, 1));
    ContentSelectDialog::SetFolderChooser([&](wxWindow*, const wxString&) { return dir.WxPath(); });
    MessageBoxRecorder boxes;
    wxCommandEvent click(wxEVT_BUTTON, ContentSelectDialog::kAddFolder);
    page->OnAddFolder(click);

    std::vector<wxString> expected;
    for (const auto& photo : kPhotos) {
        if (photo.taken)
            expected.push_back(photo.name);
    }
    expected.push_back("13-scan.tif");
    EXPECT_EQ(ListNames(), expected);
    ASSERT_GE(boxes.Count(), 1u);
    const wxString& told = boxes.Boxes()[0].text;
    // The two are the picture that lacks two pixels on each edge and the one of half the height.
    EXPECT_TRUE(told.StartsWith(L"2 Bilder hatten nicht die erforderliche Auflösung")) << told;
    EXPECT_NE(told.Find(wxString::Format(L"11-messenger.jpg: %d × %d Pixel", across.x - 2,
                                         across.y - 2)),
              wxNOT_FOUND)
        << told;
    EXPECT_NE(told.Find(wxString::Format(L"12-bildschirm.png: %d × %d Pixel", min.x, min.y / 2)),
              wxNOT_FOUND)
        << told;
    // No picture that was taken may be named in the message.
    for (const wxString& name : expected)
        EXPECT_EQ(told.Find(name), wxNOT_FOUND) << name;
}

TEST_F(ContentSelectDialogTest, CancellingTheChooserChangesNothing)
{
    Enter();
    // An empty path is how the chooser reports that the user cancelled.
    ContentSelectDialog::SetFolderChooser([](wxWindow*, const wxString&) { return wxString(); });
    MessageBoxRecorder boxes;
    wxCommandEvent click(wxEVT_BUTTON, ContentSelectDialog::kAddFolder);
    page->OnAddFolder(click);
    EXPECT_EQ(page->GetImageList()->GetImageEntryCount(), 0);
    EXPECT_TRUE(page->GetLastFolder().empty());
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(ContentSelectDialogTest, RemovingMarkedEntriesAndSorting)
{
    Enter();
    const char* names[] = {"h.jpg", "b.jpg", "g.jpg", "a.jpg", "f.jpg", "c.jpg", "e.jpg", "d.jpg"};
    // Times fall by a day per entry, from 1 January 2024 for "h.jpg" to 25 December 2023 for
    // "d.jpg". List order, name order and date order therefore all differ.
    wxDateTime day(1, wxDateTime::Jan, 2024);
    for (const char* name : names) {
        AddSized(name, day);
        day -= wxDateSpan::Day(); // the later in the list, the older
    }
    ImageListBox* list = page->GetImageList();
    // These are "g.jpg", "c.jpg" and "d.jpg". Entries move up as others go: once index 2 is gone,
    // index 5 is "e.jpg" and no longer "c.jpg", so a removal by the old indexes would take the
    // wrong picture.
    for (int n : {2, 5, 7})
        list->Select(n, true);
    MessageBoxRecorder boxes;
    wxCommandEvent remove(wxEVT_BUTTON, ContentSelectDialog::kRemoveSelected);
    page->OnRemoveSelected(remove);
    EXPECT_EQ(ListNames(), (std::vector<wxString>{"h.jpg", "b.jpg", "a.jpg", "f.jpg", "e.jpg"}));
    // The marks go with the removed entries and must not pass to those that move up.
    EXPECT_EQ(list->GetSelectedCount(), 0u);
    EXPECT_EQ(CountText(), "Bilder: 5");

    wxCommandEvent click;
    page->OnSortByName(click);
    EXPECT_EQ(ListNames(), (std::vector<wxString>{"a.jpg", "b.jpg", "e.jpg", "f.jpg", "h.jpg"}));
    // The oldest comes first: "e.jpg" is from 26 December, "f.jpg" from the 28th, "a.jpg" from the
    // 29th, "b.jpg" from the 31st and "h.jpg" from 1 January.
    page->OnSortByDate(click);
    EXPECT_EQ(ListNames(), (std::vector<wxString>{"e.jpg", "f.jpg", "a.jpg", "b.jpg", "h.jpg"}));

    // Nothing selected: nothing removed.
    page->OnRemoveSelected(remove);
    EXPECT_EQ(list->GetImageEntryCount(), 5);
    page->OnRemoveAll(click);
    EXPECT_EQ(list->GetImageEntryCount(), 0);
    EXPECT_EQ(CountText(), "Bilder: 0");
}

TEST_F(ContentSelectDialogTest, WithoutTheAutomaticChoiceTheWizardEndsOnEntry)
{
    settings.automatic = false;
    // Showing the dialog blocks until it ends, so the step onto the page is queued beforehand and
    // runs inside the modal loop.
    host->CallAfter([this] { host->ShowNextPage(); });
    EXPECT_EQ(ShowModalGuarded(*host), 1);
}

// The checks come in a fixed order: pictures, then page count, then title. Each part mends just
// what the last refusal named, so the next check is reached.
TEST_F(ContentSelectDialogTest, ChecksBeforeTheFill)
{
    Enter();
    MessageBoxRecorder boxes;
    EXPECT_FALSE(page->OnNext());
    EXPECT_EQ(boxes.Last().text, L"Bitte fügen Sie Bilder hinzu.");
    // Only the icon bit is compared, so other style flags are left open.
    EXPECT_EQ(boxes.Last().style & wxICON_EXCLAMATION, wxICON_EXCLAMATION);
    EXPECT_EQ(boxes.Last().parent, page);

    AddSized("a.jpg");
    AddSized("b.jpg");
    // With the rows hidden no page count is chosen, although there are pictures now.
    page->GetPageCountList()->HideAll();
    EXPECT_FALSE(page->OnNext());
    EXPECT_EQ(boxes.Last().text, L"Bitte wählen Sie eine Seitenzahl aus.");

    // The single row is also the preselected one, so 26 counts as chosen without a click.
    page->GetPageCountList()->ShowRows({{26, "26 Seiten"}}, 0);
    EXPECT_EQ(page->GetChosenPageCount(), 26u);
    // A missing title only brings up a question. Answering no must stop before the fill, so the
    // book still has no pages.
    boxes.Answer(wxNO);
    EXPECT_FALSE(page->OnNext());
    EXPECT_EQ(boxes.Last().text,
              L"Sie haben keinen Buchtitel angegeben.\nMöchten Sie trotzdem fortfahren?");
    EXPECT_EQ(boxes.Last().style & wxICON_QUESTION, wxICON_QUESTION);
    EXPECT_EQ(settings.book->GetRoot()->GetPageCount(), 0u);

    // ChangeValue sets the text without sending a text event.
    page->GetTitleControl()->ChangeValue("Ferien");
    const size_t before = boxes.Count();
    EXPECT_TRUE(page->OnNext());
    // With a title there is no question, and the fill succeeds without any message box.
    EXPECT_EQ(boxes.Count(), before);
    EXPECT_EQ(settings.book->GetRoot()->GetPageCount(), 26u);
    EXPECT_TRUE(settings.book->GetRoot()->GetAutoLayout());
}

TEST_F(ContentSelectDialogTest, TheTitleIsLimited)
{
    Enter();
    wxTextCtrl* title = page->GetTitleControl();
    title->SetFocus();
    // WriteText inserts at the cursor, much as typing does. Only the upper limit is checked, not
    // how many of the 60 characters stay.
    title->WriteText(wxString('x', 60));
    EXPECT_LE(title->GetValue().length(), ContentSelectDialog::kMaxTitleLength);
}

} // namespace

