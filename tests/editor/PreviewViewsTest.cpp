// The preview arrangement every work mode builds over a real demo product:
// each view can be shown and drawn, and the views go cleanly whether the
// preview or the document goes first (the sanitizer build reports any
// view deleted twice or read after it went).
#include "shell/Application.h"
#include "shell/WorkMode.h"
#include "editor/BookView.h"
#include "document/BookDocument.h"
#include "model/BookFactory.h"
#include "resources/PageLayout.h"
#include "tests/support/DocumentFixture.h"
#include "tests/support/RegisteredWorkMode.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

namespace {

struct DemoProduct {
    int type;
    const char* layout;
    const char* variant;
    const char* cover;
    unsigned pages;
};

const DemoProduct kDemoProducts[] = {
    {kProductPhotoBook, "A4 hoch", "", "Hardcover", 24},
    {kProductCalendar, "Wandkalender A3", "Standard", "Deckblatt", 12},
    {kProductFoldingCard, "Klappkarte quer", "", "Faltung links", 2},
    {kProductFoldingCard, "Klappkarte hoch", "", "Faltung oben", 2},
    {kProductGreetingCard, "Grußkarte A6", "", "Standard", 2},
    {kProductPostcard, "Postkarte A6", "", "Standard", 2},
    {kProductCanvas, "Leinwand 40x30", "", "Keilrahmen 2 cm", 1},
    {kProductFlipchart, "Flipchart A5", "", "Spiralbindung", 12},
};

void DrawEveryView(BookView& view)
{
    wxBitmap bitmap(320, 240, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxLIGHT_GREY_BRUSH);
    for (unsigned index = 0; index <= view.GetViewCount(); ++index) {
        view.SetView(index); // one past the end included: ignored
        dc.Clear();
        view.OnDraw(&dc);
    }
}

} // namespace

TEST(PreviewViewsTest, EveryKindShowsItsViewsAndGoesCleanly)
{
    DocumentFixture fixture;
    ScopedTempDir dir;
    for (const DemoProduct& product : kDemoProducts) {
        for (bool previewFirst : {true, false}) {
            SCOPED_TRACE(testing::Message() << product.layout << " / " << product.cover
                                            << (previewFirst ? ", preview closed first" : ""));
            RefPtr<Book> book = GetApplication()->GetBookFactory()->CreateBook(
                wxString::FromUTF8(product.layout), product.variant,
                wxString::FromUTF8(product.cover), product.pages);
            ASSERT_TRUE(book);
            const wxString path = dir.WxPath() + "Vorschau.vl";
            ASSERT_TRUE(StoreBook(*book, path));
            BookDocument* document = fixture.NewDocument(path);
            ASSERT_NE(nullptr, document);

            BookView* preview = RegisteredWorkMode(product.type)->CreatePreviewView(document);
            ASSERT_NE(nullptr, preview);
            EXPECT_GE(preview->GetViewCount(), 1u);
            DrawEveryView(*preview);
            if (previewFirst)
                delete preview;
            fixture.CloseQuietly(document);
        }
    }
}
