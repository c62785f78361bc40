// Shows the editing operations on a demo book for review: the edited copy
// is saved as "Fotobuch bearbeitet.vl" in the build folder's
// "editor-review/", where no test reads, and its changed spread rendered to
// "editor-operations.png" in the build folder. Beside the demo books it was
// priced by the tests that price every book of that folder.

#include "document/BookDocument.h"
#include "document/BookEditor.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/FacingPages.h"
#include "model/ImageElement.h"
#include "resources/ContentLayout.h"
#include "resources/PageLayout.h"

#include "tests/support/DocumentFixture.h"
#include "tests/support/RunTool.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <string>
#include <vector>

namespace {

// As the spread view sees a spread: every box lives in the first page's
// container; those of the second page are the ones whose centre lies right
// of its offset.
std::vector<Element*> BoxesOfSecondPage(ElementContainer* container, int offset)
{
    std::vector<Element*> boxes;
    for (const auto& box : container->GetElements()) {
        const wxRect frame = box->GetRect();
        if (frame.x + frame.width / 2 >= offset)
            boxes.push_back(box.get());
    }
    return boxes;
}

TEST(EditorDemoTest, EditedDemoBookIsSavedAndRendered)
{
    const wxString books = wxString::FromUTF8(VELLORA_DEMO_BOOKS_DIR);
    // A sibling of the demo books' folder, so the book's picture paths lead
    // where they did; emptied first, so every run edits the same copy.
    const wxString review = wxString::FromUTF8(VELLORA_BINARY_DIR "/editor-review");
    if (wxDirExists(review)) {
        ASSERT_TRUE(wxFileName::Rmdir(review, wxPATH_RMDIR_RECURSIVE));
    }
    ASSERT_TRUE(wxFileName::Mkdir(review, 0700, wxPATH_MKDIR_FULL));
    const wxString edited = review + "/Fotobuch bearbeitet.vl";
    ASSERT_TRUE(wxCopyFile(books + "/Fotobuch A4 Hardcover.vl", edited, true));

    DocumentFixture fixture;
    BookDocument* document = fixture.OpenDocument(edited);
    ASSERT_NE(document, nullptr);
    BookRoot* root = document->GetBook()->GetRoot();
    FacingPages* spread = root->GetSpread(1);
    ASSERT_NE(spread, nullptr);
    ElementContainer* right = spread->GetRightPage();
    ElementContainer* left = spread->GetLeftPage();
    ASSERT_TRUE(left && right);
    const wxPoint origin = spread->GetRightPageOffset();
    BookEditor editor(document);
    wxCommandProcessor* processor = document->GetCommandProcessor();

    const ContentLayout* layout = root->GetPageLayout()->FindContentLayout("Vier Bilder");
    ASSERT_NE(layout, nullptr);
    const FrameSet* frames = layout->FindFrameSet(uint32_t(right->GetRangeMask()));
    ASSERT_NE(frames, nullptr);
    editor.GetSelection().clear();
    ASSERT_TRUE(editor.ChangeLayout(left, origin, BoxesOfSecondPage(left, origin.x), frames, 1.0,
                                    1.0));

    ASSERT_TRUE(editor.SetBackground(right, wxColour(0xF3, 0xE6, 0xC8)));

    std::vector<Element*> images;
    for (Element* box : BoxesOfSecondPage(left, origin.x)) {
        if (dynamic_cast<ImageElement*>(box))
            images.push_back(box);
    }
    ASSERT_GE(images.size(), 2u);
    editor.GetSelection() = {images[0], images[2 % images.size()]};
    editor.AlignRight();
    editor.GetSelection().clear();

    // The frame the user gave one picture in its dialog, passed on to every
    // picture of the spread.
    images[1]->SetBorderWidth(24);
    images[1]->SetBorderColour(wxColour(0x80, 0x20, 0x20));
    ASSERT_TRUE(editor.TransferFrameToSpread(spread, images[1], true));
    EXPECT_EQ(images[0]->GetBorderWidth(), 24);
    EXPECT_GE(processor->GetCommands().GetCount(), 4u);

    ASSERT_TRUE(document->Save());
    fixture.CloseQuietly(document);

    const std::string png = std::string(VELLORA_BINARY_DIR) + "/editor-operations.png";
    if (wxFileExists(wxString::FromUTF8(png.c_str())))
        wxRemoveFile(wxString::FromUTF8(png.c_str()));
    EXPECT_EQ(0, RunTool({RENDER_BOOK_TOOL, "--file", edited.ToStdString(wxConvUTF8), "1", "3", png}));
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage image;
    EXPECT_TRUE(image.LoadFile(wxString::FromUTF8(png.c_str()), wxBITMAP_TYPE_PNG));
}

} // namespace
