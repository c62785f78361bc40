// Opens each demo product the build writes (one per kind) as a document and,
// for review, leaves pictures in the build folder with the view trees printed
// beside them: its kind's preview and editor drawn at the size of the
// designer's page area ("views-<keyword>-preview.png",
// "views-<keyword>-editor.png"), and a 960 x 700 frame that shows the editor
// view, the page overview (where the kind has one) and the navigator
// ("views-<keyword>.png", painted off the display).
#include "shell/Application.h"
#include "shell/WorkMode.h"
#include "controls/GuiStyle.h"
#include "editor/BookView.h"
#include "editor/LimitedNavigator.h"
#include "editor/PageEditor.h"
#include "editor/PageNavigator.h"
#include "document/BookDocument.h"
#include "document/BookFileRegistry.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "resources/PageLayout.h"

#include "tests/products/DemoProduct.h"
#include "tests/products/ViewDump.h"
#include "tests/support/EventPump.h"
#include "tests/support/RegisteredWorkMode.h"
#include "tests/support/ScopedWorkMode.h"
#include "tests/support/WindowPicture.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <iostream>
#include <set>
#include <vector>

namespace {

const wxSize kPageArea(960, 700);

// Pixels other than the background: something beyond it was drawn.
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

// The picture covers a good part of the page area beyond the background and
// is saved as "views-<name>.png".
void ExpectDrawnAndSave(const wxImage& picture, const wxColour& background, const wxString& name)
{
    ASSERT_TRUE(picture.IsOk()) << name.utf8_string();
    EXPECT_GT(DrawnPixels(picture, background), kPageArea.x * kPageArea.y / 20)
        << name.utf8_string();
    EXPECT_TRUE(picture.SaveFile(wxString(VELLORA_TEST_OUTPUT_DIR "/views-") + name + ".png",
                                 wxBITMAP_TYPE_PNG));
}

// `view` drawn on its own at the size of the page area.
wxImage DrawView(BookView& view, const wxColour& background)
{
    wxBitmap bitmap(kPageArea, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(background));
        dc.Clear();
        view.OnDraw(&dc);
    }
    return bitmap.ConvertToImage();
}

// The first demo book of each kind, in file-name order.
std::vector<wxString> OneDemoBookPerKind()
{
    wxArrayString files;
    wxDir::GetAllFiles(VELLORA_DEMO_BOOKS_DIR, &files, "*.vl", wxDIR_FILES);
    files.Sort();
    std::set<int> kinds;
    std::vector<wxString> chosen;
    for (const wxString& file : files) {
        Book* book = LoadBookFile(file);
        EXPECT_NE(book, nullptr) << file.utf8_string() << ": " << GetBookFileError().utf8_string();
        if (!book)
            continue;
        if (kinds.insert(book->GetRoot()->GetPageLayout()->GetType()).second)
            chosen.push_back(file);
        ReleaseBook(book);
    }
    return chosen;
}

// A document without manager over the book file: it goes with its last view.
BookDocument* OpenDemoBook(const wxString& file)
{
    Book* book = LoadBookFile(file);
    EXPECT_NE(book, nullptr) << GetBookFileError().utf8_string();
    if (!book)
        return nullptr;
    auto* document = new BookDocument;
    document->SetBook(book);
    return document;
}

int KindOf(BookDocument* document)
{
    return document->GetBook()->GetRoot()->GetPageLayout()->GetType();
}

TEST(WorkModeDemoTest, EachDemoProductShowsItsPreviewAndEditor)
{
    const wxColour background(90, 100, 120);
    const std::vector<wxString> files = OneDemoBookPerKind();
    EXPECT_EQ(files.size(), 7u);
    for (const wxString& file : files) {
        SCOPED_TRACE(file.utf8_string());
        BookDocument* document = OpenDemoBook(file);
        ASSERT_NE(document, nullptr);
        const int type = KindOf(document);
        BookView* preview = RegisteredWorkMode(type)->CreatePreviewView(document);
        ASSERT_NE(preview, nullptr);
        BookView* editor = RegisteredWorkMode(type)->CreateEditorView(document);
        ASSERT_NE(editor, nullptr);

        const wxString keyword = PageLayout::GetProductTypeName(type);
        ExpectDrawnAndSave(DrawView(*preview, background), background, keyword + "-preview");
        ExpectDrawnAndSave(DrawView(*editor, background), background, keyword + "-editor");
        std::cout << keyword.utf8_string() << " preview: " << Dump(preview) << "\n"
                  << keyword.utf8_string() << " editor: " << Dump(editor) << "\n";
        delete preview;
        DeleteEditorTree(editor);
    }
}

// The designer's page area in a frame: the editor view on its canvas, the
// overview on a canvas of its own beside it, the navigator below.
class ViewsFrame {
public:
    ViewsFrame(WorkMode& mode, BookDocument* document)
        : editor_(mode.CreateEditorView(document)), overview_(mode.CreateOverviewView(document))
    {
        GuiStyle* skin = GetApplication()->GetSkin();
        skin->ApplyToFrame(frame_);
        frame_->SetBackgroundColour(skin->GetRightBackgroundColour());
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        editorCanvas_->SetBackgroundColour(skin->GetRightBackgroundColour());
        editorCanvas_->SetView(editor_);
        row->Add(editorCanvas_, 2, wxEXPAND);
        if (overview_) {
            overviewCanvas_ = new PageEditor(frame_);
            overviewCanvas_->SetBackgroundColour(skin->GetRightBackgroundColour());
            overviewCanvas_->SetView(overview_);
            row->Add(overviewCanvas_, 1, wxEXPAND | wxLEFT, 4);
        }
        navigator_ = mode.CreateNavigator(frame_);
        navigator_->SetView(editor_);
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(row, 1, wxEXPAND);
        column->Add(navigator_, 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP | wxBOTTOM, 4);
        frame_->SetSizer(column);
        frame_->Layout();
    }

    // The canvases and the navigator let go of the views before they go;
    // the last view takes the document along.
    ~ViewsFrame()
    {
        navigator_->SetView(nullptr);
        editorCanvas_->SetView(nullptr);
        if (overviewCanvas_)
            overviewCanvas_->SetView(nullptr);
        delete frame_;
        PumpPendingEvents();
        delete overview_;
        DeleteEditorTree(editor_);
    }

    BookView* Editor() const { return editor_; }
    BookView* Overview() const { return overview_; }
    const char* NavigatorClass() const
    {
        return dynamic_cast<LimitedNavigator*>(navigator_) ? "LimitedNavigator"
                                                           : "UnlimitedNavigator";
    }

    // Shows the frame and paints it with its children.
    wxImage Paint()
    {
        frame_->Show();
        if (!DispatchEventsUntil([this] { return editorCanvas_->IsShownOnScreen(); }))
            return wxImage();
        return PaintWindow(*frame_);
    }

private:
    BookView* editor_;
    BookView* overview_;
    wxFrame* frame_ = new wxFrame(nullptr, wxID_ANY, "Seite gestalten", wxPoint(0, 0), kPageArea);
    PageEditor* editorCanvas_ = new PageEditor(frame_);
    PageEditor* overviewCanvas_ = nullptr;
    PageNavigator* navigator_ = nullptr;
};

TEST(WorkModeDemoTest, EachDemoProductInTheDesignersViews)
{
    const std::vector<wxString> files = OneDemoBookPerKind();
    EXPECT_EQ(files.size(), 7u);
    for (const wxString& file : files) {
        SCOPED_TRACE(file.utf8_string());
        BookDocument* document = OpenDemoBook(file);
        ASSERT_NE(document, nullptr);
        const int type = KindOf(document);
        WorkMode* mode = RegisteredWorkMode(type);
        ScopedWorkMode current(mode);
        ViewsFrame frame(*mode, document);
        ASSERT_NE(frame.Editor(), nullptr);

        const wxString keyword = PageLayout::GetProductTypeName(type);
        ExpectDrawnAndSave(frame.Paint(), GetApplication()->GetSkin()->GetRightBackgroundColour(),
                           keyword);
        std::cout << keyword.utf8_string() << " editor: " << Dump(frame.Editor()) << "\n"
                  << keyword.utf8_string()
                  << " overview: " << (frame.Overview() ? Dump(frame.Overview()) : "none") << "\n"
                  << keyword.utf8_string() << " navigator: " << frame.NavigatorClass()
                  << ", layout " << mode->GetNavigatorLayout(document) << "\n";
    }
}

} // namespace
