// The editors of the photo book and of a single-page product as the work
// modes join them: every view draws, a drag offered to the composite moves
// a box of the active spread, and closing the document deletes every view
// once (the sanitizer build reports any other end).
#include "shell/Application.h"
#include "shell/WorkMode.h"
#include "editor/EditorView.h"
#include "editor/MetaEditorView.h"
#include "document/BookDocument.h"
#include "document/BookEditor.h"
#include "model/BookFactory.h"
#include "model/ElementContainer.h"
#include "model/TextElement.h"
#include "resources/PageLayout.h"
#include "tests/support/DocumentFixture.h"
#include "tests/support/RegisteredWorkMode.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/dcmemory.h>

namespace {

// Creates a book for each of several products, stores it in a temporary folder, opens it as a
// document and asks the registered work mode for its composite editor. Every view is drawn into an
// off-screen bitmap, then a text box is added to the last view and dragged by three mouse events.
// The drag aims at the centre of the box's transform, which is read only after a further drawing
// pass. Each round closes its document before the next book is stored under the same path.
void DrawEditor(BookView& view, const wxSize& size)
{
    wxBitmap bitmap(size.x, size.y, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxLIGHT_GREY_BRUSH);
    dc.Clear();
    view.OnDraw(&dc);
}

} // namespace

TEST(EditorArrangementTest, EveryViewDrawsAndADragReachesTheActiveSpread)
{
    struct Product {
        int type;
        const char* layout;
        const char* variant;
        const char* cover;
        unsigned pages;
    };
    const Product kProducts[] = {
        {kProductPhotoBook, "A4 hoch", "", "Hardcover", 24},
        {kProductCalendar, "Wandkalender A3", "Standard", "Deckblatt", 12},
        {kProductFoldingCard, "Klappkarte quer", "", "Faltung links", 2},
        {kProductFoldingCard, "Klappkarte hoch", "", "Faltung oben", 2},
        {kProductCanvas, "Leinwand 40x30", "", "Keilrahmen 2 cm", 1},
    };
    DocumentFixture fixture;
    ScopedTempDir dir;
    for (const Product& product : kProducts) {
        SCOPED_TRACE(testing::Message() << product.layout << " / " << product.cover);
        RefPtr<Book> book = GetApplication()->GetBookFactory()->CreateBook(
            wxString::FromUTF8(product.layout), product.variant, wxString::FromUTF8(product.cover), product.pages);
        ASSERT_TRUE(book);
        const wxString path = dir.WxPath() + "Gestalten.vl";
        ASSERT_TRUE(StoreBook(*book, path));
        BookDocument* document = fixture.NewDocument(path);
        ASSERT_NE(nullptr, document);

        auto* editor = dynamic_cast<MetaEditorView*>(RegisteredWorkMode(product.type)->CreateEditorView(document));
        ASSERT_NE(nullptr, editor);
        ASSERT_GE(editor->GetViewCount(), 1u);
        // The upper bound is included: an editor with three views is asked for 0, 1, 2 and 3. The
        // last is one past the index used for the drag below, and drawing after it must still
        // work.
        for (unsigned index = 0; index <= editor->GetViewCount(); ++index) {
            editor->SetView(index);
            DrawEditor(*editor, wxSize(400, 300));
        }

        // A box on the last view follows a drag offered to the composite.
        editor->SetView(editor->GetViewCount() - 1);
        auto* active = dynamic_cast<EditorView*>(editor->GetActiveChild());
        ASSERT_NE(nullptr, active);
        ElementContainer* container = active->GetCurrentNode()->GetContainer();
        ASSERT_NE(nullptr, container);
        // The container is made editable before the box is added and dragged.
        container->SetEditable(true);
        Element* box = container->AddElement(
            std::make_unique<TextElement>(container->GetRoot(), 100, 100, 600, 400));
        DrawEditor(*editor, wxSize(1200, 900));
        const wxPoint from = box->GetTransform().GetCentre();
        const wxPoint before = box->GetPosition();
        for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_MOTION, wxEVT_LEFT_UP}) {
            wxMouseEvent event(type);
            // The press lands on the centre; motion and release both lie 40 to the right and 30
            // down. From 200, 150 the drag ends at 240, 180.
            event.m_x = from.x + (type == wxEVT_LEFT_DOWN ? 0 : 40);
            event.m_y = from.y + (type == wxEVT_LEFT_DOWN ? 0 : 30);
            event.SetControlDown(true);
            editor->ProcessEvent(event);
        }
        EXPECT_NE(before, box->GetPosition());
        // All three events together must give one undoable command, not one for each event.
        EXPECT_EQ(1u, document->GetCommandProcessor()->GetCommands().GetCount());
        fixture.CloseQuietly(document);
    }
}
