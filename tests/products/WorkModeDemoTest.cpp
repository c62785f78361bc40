// Opens each demo product the build writes, builds its kind's preview and
// editor through the work mode, draws them at the size of the designer's
// page area and leaves "views-<keyword>.png" and "views-<keyword>-editor.png"
// in the build folder for review, printing the view trees beside them.
#include "app/shell/WorkMode.h"
#include "editor/BookView.h"
#include "editor/document/BookDocument.h"
#include "editor/document/BookFileRegistry.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "resources/PageLayout.h"

#include "tests/products/DemoProduct.h"
#include "tests/products/ViewDump.h"
#include "tests/support/RegisteredWorkMode.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>

#include <iostream>
#include <set>

namespace {

// Dark pixels in the picture: something beyond the background was drawn.
int DrawnPixels(const wxImage& picture, const wxColour& background)
{
    int count = 0;
    const unsigned char* rgb = picture.GetData();
    const int pixels = picture.GetWidth() * picture.GetHeight();
    for (int i = 0; i < pixels; ++i, rgb += 3) {
        if (rgb[0] != background.Red() || rgb[1] != background.Green() ||
            rgb[2] != background.Blue())
            ++count;
    }
    return count;
}

// Draws `view` at the size of the designer's page area, expects it to cover
// a good part of it and saves "views-<name>.png".
void SavePicture(BookView& view, const wxColour& background, const wxString& name)
{
    wxBitmap bitmap(960, 700, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(background));
        dc.Clear();
        view.OnDraw(&dc);
    }
    const wxImage picture = bitmap.ConvertToImage();
    EXPECT_GT(DrawnPixels(picture, background), 960 * 700 / 20) << name.utf8_string();
    EXPECT_TRUE(picture.SaveFile(wxString(VELLORA_TEST_OUTPUT_DIR "/views-") + name + ".png",
                                 wxBITMAP_TYPE_PNG));
}

TEST(WorkModeDemoTest, EachDemoProductShowsItsPreviewAndEditor)
{
    const wxColour background(90, 100, 120);
    wxArrayString files;
    wxDir::GetAllFiles(VELLORA_DEMO_BOOKS_DIR, &files, "*.vl", wxDIR_FILES);
    files.Sort();
    std::set<int> kinds;
    for (const wxString& file : files) {
        SCOPED_TRACE(file.utf8_string());
        Book* book = LoadBookFile(file);
        ASSERT_NE(book, nullptr) << GetBookFileError().utf8_string();
        const int type = book->GetRoot()->GetPageLayout()->GetType();
        if (!kinds.insert(type).second) {
            ReleaseBook(book); // one picture per kind
            continue;
        }
        auto* document = new BookDocument; // goes with its last view
        document->SetBook(book);
        BookView* preview = RegisteredWorkMode(type)->CreatePreviewView(document);
        ASSERT_NE(preview, nullptr);

        BookView* editor = RegisteredWorkMode(type)->CreateEditorView(document);
        ASSERT_NE(editor, nullptr);
        const wxString keyword = PageLayout::GetProductTypeName(type);
        SavePicture(*preview, background, keyword);
        SavePicture(*editor, background, keyword + "-editor");
        std::cout << keyword.utf8_string() << ": " << Dump(preview) << "\n"
                  << keyword.utf8_string() << " editor: " << Dump(editor) << "\n";
        delete preview;
        DeleteEditorTree(editor);
    }
    EXPECT_EQ(kinds.size(), 7u);
}

} // namespace
