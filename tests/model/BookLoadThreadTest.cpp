// A book with text boxes and clip-art loads on a worker thread, as the
// document's loader does, while the GUI thread keeps drawing text boxes and
// asking the resource store for bitmaps. Run under the sanitizer builds
// (the tsan preset included) this shows the loader shares nothing unlocked
// with the GUI thread.

#include "foundation/StatefulParser.h"
#include "model/BookFactory.h"
#include "model/BookPage.h"
#include "model/BookParser.h"
#include "model/ClipArtGraphics.h"
#include "model/GraphicsElement.h"
#include "model/TextElement.h"
#include "render/BuiltinObjects.h"
#include "render/AGGContext.h"
#include "render/OffscreenBuffer.h"
#include "render/TextBlock.h"
#include "resources/ResourceStore.h"
#include "tests/support/BookFileFixtures.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

// A book of `pages` pages, each with two text boxes and a clip-art box.
std::string TextAndClipArtBook(int pages)
{
    std::string body;
    for (int i = 0; i < pages; ++i)
        body += R"(<Page background="color:ffffff">)"
                R"(<TextElement font="DejaVu Sans" size="14" sizeX="400" sizeY="100">Gruß )"
                + std::to_string(i)
                + R"(</TextElement><TextElement font="Unbekannt" size="30" sizeX="300" sizeY="80">)"
                  R"(Zweite Zeile</TextElement>)"
                  R"(<GraphicsElement file="stern" sizeX="100" sizeY="100"/></Page>)";
    return BookXml(body);
}

TEST(BookLoadThreadTest, LoaderThreadBuildsWhileTheGuiThreadDraws)
{
    RegisterBuiltinObjects();
    ResourceStore::ResetForTesting();
    ResourceStore::SetInstallDirectory(wxString::FromUTF8(VELLORA_STAGE_DIR));
    TextElement::CaptureDefaults();
    RecordingImageFactory images;
    const std::unique_ptr<BookFactory> factory = MakeTestBookFactory(&images);
    const std::string xml = TextAndClipArtBook(40);

    std::atomic<bool> done{false};
    RefPtr<Book> loaded;
    std::thread loader([&] {
        BookParser reader(factory.get());
        StatefulParser parser(&reader);
        wxMemoryInputStream stream(xml.data(), xml.size());
        if (parser.Parse(stream))
            loaded = reader.GetBook();
        done = true;
    });

    // The GUI thread's own book, drawn over and over meanwhile.
    RefPtr<Book> shown = factory->CreateBook("T", "", "Hard", 2);
    BookPage* page = shown->GetRoot()->GetPage(0);
    auto box = std::make_unique<TextElement>(shown->GetRoot(), 10, 10, 600, 200);
    box->GetTextBlock().SetText("Vorschau");
    page->AddElement(std::move(box));
    auto clipArt = std::make_unique<GraphicsElement>(shown->GetRoot(), 100, 300, 200, 200);
    clipArt->SetGraphic(GetSharedGraphic("stern"));
    page->AddElement(std::move(clipArt));
    OffscreenBuffer buffer;
    int frames = 0;
    while (!done || frames < 3) {
        RenderContext* context = buffer.GetContext(wxRect(0, 0, 400, 320), *wxWHITE);
        page->Place(wxRect(0, 0, 400, 320));
        page->Render(*context, RenderPass::kEditor);
        ResourceStore::GetBitmap("logo");
        ++frames;
    }
    loader.join();

    ASSERT_TRUE(loaded);
    ASSERT_EQ(40u, loaded->GetRoot()->GetPageCount());
    auto* text = dynamic_cast<TextElement*>(loaded->GetRoot()->GetPage(39)->GetElement(0));
    ASSERT_TRUE(text);
    EXPECT_EQ(wxString::FromUTF8("Gruß 39"), text->GetTextBlock().GetText());
    auto* star = dynamic_cast<GraphicsElement*>(loaded->GetRoot()->GetPage(0)->GetElement(2));
    ASSERT_TRUE(star);
    EXPECT_EQ(GetSharedGraphic("stern"), star->GetGraphic());

    // The loaded book is drawn on the GUI thread afterwards, fonts made here.
    RenderContext* context = buffer.GetContext(wxRect(0, 0, 400, 320), *wxWHITE);
    BookPage* first = loaded->GetRoot()->GetPage(0);
    first->Place(wxRect(0, 0, 400, 320));
    EXPECT_TRUE(first->Render(*context, RenderPass::kEditor));
    ResourceStore::ResetForTesting();
}

} // namespace
