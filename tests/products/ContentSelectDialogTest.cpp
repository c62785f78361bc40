// The automatic photo book's picture page on a demo photo book: importing
// folders through the worker, the resolution filter, removing and sorting,
// leaving the wizard when the automatic fill was not chosen, and the checks
// before the fill.
#include "app/shell/Application.h"
#include "app/shell/MainDialog.h"
#include "app/shell/MainDialogPlugin.h"
#include "controls/CustomButton.h"
#include "controls/CustomText.h"
#include "editor/document/ImageListBox.h"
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

class ContentSelectDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        settings.Init(0);
        settings.layoutName = "A4 hoch";
        settings.coverName = "Hardcover";
        settings.automatic = true;
        ASSERT_NE(settings.CreateBook(), nullptr);
        GuiStyle* skin = GetApplication()->GetSkin();
        host = new MainDialog(false, skin, nullptr, "Test");
        host->AddPage(new MainDialogPlugin(skin, host));
        page = new ContentSelectDialog(&settings, skin, host);
        host->AddPage(page);
    }
    void TearDown() override
    {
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
        return wxSize((int(layout->GetPageWidth()) + m - 1) / m,
                      (int(layout->GetPageHeight()) + m - 1) / m);
    }

    std::vector<wxString> ListNames() const
    {
        std::vector<wxString> names;
        ImageListBox* list = page->GetImageList();
        for (int n = 0; n < list->GetImageEntryCount(); ++n)
            names.push_back(wxFileName(list->GetImage(n)->GetFileName()).GetFullName());
        return names;
    }

    void AddSized(const char* name, const wxDateTime& time = wxDateTime())
    {
        auto proxy = MakeRef<SizedProxy>(MinimumSize(), 1, name);
        proxy->time = time;
        page->GetImageList()->AddImage(proxy.get(), name, name, 0);
    }

    wxString CountText() const
    {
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
    dir.Write("c-gedreht.jpeg",
              fixtures::SpliceApp1(fixtures::MakeJpeg(min.y, min.x),
                                   fixtures::MakeExifPayload(6, false)));
    dir.Write("d-quadrat.png", fixtures::MakePng(min.y, min.y));
    dir.Write("e-klein.jpg", fixtures::MakeJpeg(min.x - 1, min.y));
    dir.Write("f-klein.jpg", fixtures::MakeJpeg(min.x / 2, min.y / 2));
    dir.Write("g-kaputt.jpg", "kein Bild");
    dir.Write(".versteckt.jpg", fixtures::MakeJpeg(min.x, min.y));
    dir.Write("notiz.txt", "Text");
    ASSERT_EQ(mkdir(dir.File("unter").c_str(), 0700), 0);
    dir.Write("unter/tief.jpg", fixtures::MakeJpeg(min.x, min.y));

    wxString asked;
    ContentSelectDialog::SetFolderChooser([&](wxWindow*, const wxString& start) {
        asked = start;
        return dir.WxPath();
    });
    MessageBoxRecorder boxes;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        boxes.Clear();
        wxCommandEvent click(wxEVT_BUTTON, ContentSelectDialog::kAddFolder);
        page->OnAddFolder(click);
        const std::vector<wxString> expected{"a-quer.jpg", "b-hoch.JPG", "c-gedreht.jpeg",
                                     "d-quadrat.png"};
        EXPECT_EQ(ListNames(), expected);
        EXPECT_EQ(CountText(), "Bilder: 4");
        // The refused ones are counted again on the second import.
        ASSERT_GE(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text,
                  L"3 Bilder hatten nicht die erforderliche Auflösung für die Verwendung in "
                  L"einem Vellora und wurden nicht hinzugefügt.");
    }
    EXPECT_EQ(asked, dir.WxPath()); // the second chooser starts where the first ended
    EXPECT_EQ(page->GetLastFolder(), dir.WxPath());
}

TEST_F(ContentSelectDialogTest, CancellingTheChooserChangesNothing)
{
    Enter();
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
    wxDateTime day(1, wxDateTime::Jan, 2024);
    for (const char* name : names) {
        AddSized(name, day);
        day -= wxDateSpan::Day(); // the later in the list, the older
    }
    ImageListBox* list = page->GetImageList();
    for (int n : {2, 5, 7})
        list->Select(n, true);
    MessageBoxRecorder boxes;
    wxCommandEvent remove(wxEVT_BUTTON, ContentSelectDialog::kRemoveSelected);
    page->OnRemoveSelected(remove);
    EXPECT_EQ(ListNames(), (std::vector<wxString>{"h.jpg", "b.jpg", "a.jpg", "f.jpg", "e.jpg"}));
    EXPECT_EQ(list->GetSelectedCount(), 0u);
    EXPECT_EQ(CountText(), "Bilder: 5");

    wxCommandEvent click;
    page->OnSortByName(click);
    EXPECT_EQ(ListNames(), (std::vector<wxString>{"a.jpg", "b.jpg", "e.jpg", "f.jpg", "h.jpg"}));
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
    host->CallAfter([this] { host->ShowNextPage(); });
    EXPECT_EQ(ShowModalGuarded(*host), 1);
}

TEST_F(ContentSelectDialogTest, ChecksBeforeTheFill)
{
    Enter();
    MessageBoxRecorder boxes;
    EXPECT_FALSE(page->OnNext());
    EXPECT_EQ(boxes.Last().text, L"Bitte fügen Sie Bilder hinzu.");
    EXPECT_EQ(boxes.Last().style & wxICON_EXCLAMATION, wxICON_EXCLAMATION);
    EXPECT_EQ(boxes.Last().parent, page);

    AddSized("a.jpg");
    AddSized("b.jpg");
    page->GetPageCountList()->HideAll();
    EXPECT_FALSE(page->OnNext());
    EXPECT_EQ(boxes.Last().text, L"Bitte wählen Sie eine Seitenzahl aus.");

    page->GetPageCountList()->ShowRows({{26, "26 Seiten"}}, 0);
    EXPECT_EQ(page->GetChosenPageCount(), 26u);
    boxes.Answer(wxNO);
    EXPECT_FALSE(page->OnNext());
    EXPECT_EQ(boxes.Last().text,
              L"Sie haben keinen Buchtitel angegeben.\nMöchten Sie trotzdem fortfahren?");
    EXPECT_EQ(boxes.Last().style & wxICON_QUESTION, wxICON_QUESTION);
    EXPECT_EQ(settings.book->GetRoot()->GetPageCount(), 0u);

    page->GetTitleControl()->ChangeValue("Ferien");
    const size_t before = boxes.Count();
    EXPECT_TRUE(page->OnNext());
    EXPECT_EQ(boxes.Count(), before);
    EXPECT_EQ(settings.book->GetRoot()->GetPageCount(), 26u);
    EXPECT_TRUE(settings.book->GetRoot()->GetAutoLayout());
}

TEST_F(ContentSelectDialogTest, TheTitleIsLimited)
{
    Enter();
    wxTextCtrl* title = page->GetTitleControl();
    title->SetFocus();
    title->WriteText(wxString('x', 60));
    EXPECT_LE(title->GetValue().length(), ContentSelectDialog::kMaxTitleLength);
}

} // namespace
