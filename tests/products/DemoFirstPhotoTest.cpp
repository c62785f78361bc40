// Every format and binding the demo lab offers, as a customer meets it first:
// a photo dropped on the middle of the product's first page in its editor is
// taken (into the box there, or behind the page), never refused.
#include "shell/Application.h"
#include "shell/WorkMode.h"
#include "editor/EditorView.h"
#include "editor/MetaView.h"
#include "document/BookDataObject.h"
#include "document/BookDocument.h"
#include "model/Book.h"
#include "model/BookFactory.h"
#include "model/ElementContainer.h"
#include "resources/Cover.h"
#include "resources/PageLayout.h"
#include "resources/PageLayoutMap.h"

#include "tests/products/DemoProduct.h"
#include "tests/support/FirstShownPage.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/RegisteredWorkMode.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/dcmemory.h>

#include <vector>

namespace {

// The editing parts of a product's editor, in the order it shows them.
std::vector<EditorView*> EditingParts(BookView* tree)
{
    if (auto* meta = dynamic_cast<MetaView*>(tree)) {
        return {dynamic_cast<EditorView*>(meta->GetFirstChild()),
                dynamic_cast<EditorView*>(meta->GetSecondChild())};
    }
    return {dynamic_cast<EditorView*>(tree)};
}

// The first page the editor shows, drawn; null when it shows none. A book
// without cover pages opens on its empty cover: its first page comes next.
ElementContainer* FirstPageShown(BookView* tree, EditorView** shownBy)
{
    wxBitmap bitmap(900, 700, 24);
    for (EditorView* part : EditingParts(tree)) {
        for (unsigned index = 0; part && index < part->GetViewCount(); ++index) {
            part->SetView(index);
            {
                wxMemoryDC dc(bitmap);
                part->DrawPage(&dc, wxRect(0, 0, 900, 700));
            }
            if (ElementContainer* page = FirstShownPage(*part)) {
                *shownBy = part;
                return page;
            }
        }
    }
    return nullptr;
}

TEST(DemoFirstPhotoTest, EveryFormatAndBindingTakesAPhotoOnItsFirstPage)
{
    ScopedTempDir dir;
    // Square and large enough to cover any demo page enlarged at most twice.
    const wxString photo = wxString::FromUTF8(dir.Write("foto.jpg", fixtures::MakeJpeg(2400, 2400)));
    unsigned offers = 0;
    for (const PageLayout& format : GetApplication()->GetBookFactory()->GetLayouts()) {
        for (const Cover& cover : format.GetCovers()) {
            const std::string offer = (format.GetName() + " / " + cover.GetName()).utf8_string();
            SCOPED_TRACE(offer);
            ++offers;
            RefPtr<Book> book = GetApplication()->GetBookFactory()->CreateBook(
                format.GetName(), wxString(), cover.GetName(), format.GetMinPages());
            ASSERT_TRUE(book);
            auto* document = new BookDocument;
            document->SetCommandProcessor(document->OnCreateCommandProcessor());
            document->SetBook(book.release());
            BookView* tree = RegisteredWorkMode(format.GetType())->CreateEditorView(document);
            ASSERT_NE(tree, nullptr);
            EditorView* view = nullptr;
            ElementContainer* page = FirstPageShown(tree, &view);
            ASSERT_NE(page, nullptr);
            const wxRect drawn = page->GetDrawnRect();
            const wxPoint middle(drawn.x + drawn.width / 2, drawn.y + drawn.height / 2);

            MessageBoxRecorder boxes;
            BookDataObject data;
            data.SetContent(2, photo);
            EXPECT_EQ(view->OnDrop(&data, middle, wxDragCopy), wxDragCopy)
                << (boxes.Count() > 0 ? boxes.Last().text.utf8_string() : std::string());
            EXPECT_EQ(boxes.Count(), 0u);
            EXPECT_EQ(document->GetCommandProcessor()->GetCommands().GetCount(), 1u);
            // The last view takes the document along without asking to save.
            document->Modify(false);
            DeleteEditorTree(tree);
        }
    }
    EXPECT_GT(offers, 10u);
}

} // namespace
