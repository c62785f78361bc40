#include "app/BackgroundSelectBox.h"
#include "app/FolderImageSelectBox.h"
#include "app/GroupedLayoutSelectBox.h"
#include "app/MainWindow.h"

#include "shell/Application.h"
#include "document/BookFileRegistry.h"
#include "document/ImageListBox.h"
#include "model/Book.h"
#include "model/PersistenceStrategy.h"

#include "tests/support/EventPump.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/sizer.h>

namespace {

// For review: the side column's choosers on the demo photo book, left in the
// build folder as "choosers-demo.png": the demo pictures with the book's
// used marks, the layouts of the first group and the format's
// backgrounds.
TEST(ChoosersDemoTest, DemoBookInTheSideColumnChoosers)
{
    const wxString bookPath =
        wxString::FromUTF8(VELLORA_BUILD_DIR "/demo-books/Fotobuch A4 Hardcover.vl");
    std::unique_ptr<PersistenceStrategy> strategy = CreatePersistenceStrategy(bookPath);
    ASSERT_TRUE(strategy);
    RefPtr<Book> book = strategy->LoadBook();
    ASSERT_TRUE(book);
    book->FindImages();
    wxArrayString used;
    // The book names its pictures as it stores them; the chooser lists
    // absolute paths.
    for (const wxString& image : book->GetImages())
        used.Add(book->ResolvePicturePath(image));

    GuiStyle* skin = GetApplication()->GetSkin();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Auswahl", wxPoint(0, 0), wxSize(1020, 700));
    auto* pictures = new FolderImageSelectBox(skin, frame, kIdFirstImageChooser);
    auto* layouts = new GroupedLayoutSelectBox(skin, frame, wxID_ANY);
    auto* backgrounds = new BackgroundSelectBox(skin, frame, wxID_ANY);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (wxWindow* chooser : {static_cast<wxWindow*>(pictures), static_cast<wxWindow*>(layouts),
                              static_cast<wxWindow*>(backgrounds)})
        row->Add(chooser, 1, wxEXPAND | wxALL, 4);
    frame->SetSizer(row);

    pictures->SetFolder(VELLORA_BUILD_DIR "/demo-pictures");
    pictures->SetUsedImages(&used);
    layouts->SetBook(book.get());
    if (layouts->GetList()->GetItemCount() > 0 && layouts->GetList()->IsFileEntry(0))
        layouts->SetFolder(layouts->GetList()->GetEntryName(0));
    backgrounds->SetBook(book.get());
    frame->Show();
    frame->Layout();

    ImageListBox* list = pictures->GetList();
    ASSERT_GT(list->GetImageEntryCount(), 0);
    const int first = list->GetFileEntryCount();
    int usedRows = 0;
    for (int i = first; i < int(list->GetItemCount()); ++i)
        usedRows += list->IsUsed(i) ? 1 : 0;
    EXPECT_GT(usedRows, 0);
    // The rows in view get their thumbnails; the first one stands for them.
    EXPECT_TRUE(PumpEventsUntil([&] {
        wxTheApp->Yield(true);
        return list->GetImage(first)->GetCachedBitmapSize() != wxSize(0, 0);
    }));
    for (int i = 0; i < 5; ++i)
        wxTheApp->Yield(true);

    wxScreenDC screen;
    const wxRect rect = frame->GetScreenRect();
    wxBitmap shot(rect.GetWidth(), rect.GetHeight());
    {
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, rect.GetWidth(), rect.GetHeight(), &screen, rect.GetX(), rect.GetY());
    }
    EXPECT_TRUE(shot.SaveFile(VELLORA_BUILD_DIR "/choosers-demo.png", wxBITMAP_TYPE_PNG));
    delete frame;
    PumpPendingEvents();
}

} // namespace
