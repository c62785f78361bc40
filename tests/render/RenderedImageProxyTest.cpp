#include "render/RenderedImageProxy.h"
#include "render/RenderedImageProxyWithBackground.h"
#include "render/RenderedImageProxyWithLayout.h"

#include "render/Renderable.h"
#include "render/RenderContext.h"
#include "foundation/RefPtr.h"
#include "tests/render/ImageMemoryFixture.h"
#include "tests/support/RecordingRenderContext.h"

#include <gtest/gtest.h>
#include <wx/debug.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// A page stand-in: fits itself like a page of 200 x 100 layout units,
// records its calls and paints a 4 x 4 marker in red, one marker further to
// the right on every render, so a picture tells which renders it holds.
class MarkerPage : public Renderable {
public:
    // `deleted` may be null; otherwise the flag must outlive the page, because the destructor
    // writes to it.
    explicit MarkerPage(bool* deleted = nullptr) : deleted_(deleted) {}
    ~MarkerPage() override
    {
        if (deleted_)
            *deleted_ = true;
    }

    void Place(const wxRect& target) override
    {
        // The target is logged as received, before fitting changes it, so the log shows what the
        // proxy asked for rather than what is drawn.
        calls.push_back("Place " + std::to_string(target.x) + "," + std::to_string(target.y) +
                        "," + std::to_string(target.width) + "," +
                        std::to_string(target.height));
        FitInto(target, wxSize(200, 100));
    }
    bool Render(RenderContext& context, RenderPass pass) override
    {
        calls.push_back("Render " + std::to_string(int(pass)));
        const wxRect& drawn = GetDrawnRect();
        // An invalid colour with width 0 means no outline, which keeps the marker at exactly 4 x 4
        // pixels.
        context.SetPen(wxColour(), 0, wxJOIN_MITER, wxCAP_BUTT);
        context.SetBrush(*wxRED);
        // The step of 5 leaves a one-pixel gap between markers. Relative to the drawn rectangle,
        // render 0 paints columns 0 to 3, render 1 columns 5 to 8 and render 2 columns 10 to 13,
        // whatever the page's scale.
        context.DrawRectangle(wxRect(drawn.x + 5 * renders, drawn.y, 4, 4));
        ++renders;
        return true;
    }

    std::vector<std::string> calls;
    int renders = 0;

private:
    bool* deleted_;
};

wxColour PixelOf(const ImagePtr& image, int x, int y)
{
    return wxColour(image->GetRed(x, y), image->GetGreen(x, y), image->GetBlue(x, y));
}

class RenderedImageProxyTest : public ImageMemoryTest {};

TEST_F(RenderedImageProxyTest, RendersFittedPlacedAndPlacedAgain)
{
    MarkerPage page;
    auto proxy = RefPtr<RenderedImageProxy>::Adopt(new RenderedImageProxy(wxS("layout-7"), &page,
                                                            wxSize(40, 40), RenderPass::kOverview));
    const ImagePtr image = proxy->GetImage(wxSize(40, 40));
    ASSERT_TRUE(image && image->IsOk());
    // The page is first placed in the whole image and then, after rendering, in the rectangle it
    // filled: 200 x 100 units at scale 0.2 are 40 x 20 pixels, centred at y = (40 - 20) / 2 = 10.
    // That second target has the drawn extent already, so the scale stays 0.2.
    const std::vector<std::string> expected = {"Place 0,0,40,40", "Render 2", "Place 0,10,40,20"};
    EXPECT_EQ(page.calls, expected);
    // The page fills (0, 10, 40, 20); its first marker sits at its corner.
    EXPECT_EQ(PixelOf(image, 1, 11), *wxRED);
    EXPECT_EQ(PixelOf(image, 1, 1), *wxWHITE);
    EXPECT_DOUBLE_EQ(page.GetScale(), 0.2);
}

TEST_F(RenderedImageProxyTest, NameOrientationAndChange)
{
    MarkerPage page;
    auto proxy = RefPtr<RenderedImageProxy>::Adopt(new RenderedImageProxy(wxS("bg-blue"), &page,
                                                            wxSize(30, 20),
                                                            RenderPass::kLayoutPreview));
    EXPECT_EQ(proxy->GetFileName(), wxS("bg-blue"));
    EXPECT_EQ(proxy->GetName(), wxS("bg-blue"));
    EXPECT_EQ(proxy->GetOrientation(), 1);
    EXPECT_FALSE(proxy->HasChanged());
    EXPECT_EQ(proxy->GetSize(), wxSize(30, 20));
    EXPECT_TRUE(proxy->IsOk());
    auto empty = RefPtr<RenderedImageProxy>::Adopt(
        new RenderedImageProxy(wxS("x"), nullptr, wxSize(3, 3), RenderPass::kLayoutPreview));
    // A proxy without a page can be built but reports that it is not usable.
    EXPECT_FALSE(empty->IsOk());
}

TEST_F(RenderedImageProxyTest, AnInvalidBackgroundIsIgnoredAValidOneStartsAFreshBuffer)
{
    MarkerPage page;
    auto proxy = RefPtr<RenderedImageProxy>::Adopt(
        new RenderedImageProxy(wxS("p"), &page, wxSize(40, 40), RenderPass::kLayoutPreview));
    // An invalid colour leaves the white default in place.
    proxy->SetBackgroundColour(wxColour());
    EXPECT_EQ(proxy->GetBackgroundColour(), *wxWHITE);
    EXPECT_EQ(PixelOf(proxy->GetImage(wxSize(40, 40)), 39, 39), *wxWHITE);

    proxy->SetBackgroundColour(wxColour(0, 0, 200));
    // The product cached by the request above has to go, or the next GetImage would return it
    // without rendering.
    proxy->Unload(kUnloadAll);
    const ImagePtr image = proxy->GetImage(wxSize(40, 40));
    EXPECT_EQ(PixelOf(image, 39, 39), wxColour(0, 0, 200));
    EXPECT_EQ(PixelOf(image, 1, 11), wxColour(0, 0, 200)) << "the first marker is gone";
    // This is the page's second render, so its marker covers columns 5 to 8 on the new background.
    EXPECT_EQ(PixelOf(image, 6, 11), *wxRED);
}

TEST_F(RenderedImageProxyTest, UnloadingLargeKeepsTheBufferUnloadingAllClearsIt)
{
    MarkerPage page;
    auto proxy = RefPtr<RenderedImageProxy>::Adopt(
        new RenderedImageProxy(wxS("p"), &page, wxSize(40, 40), RenderPass::kLayoutPreview));
    const ImagePtr first = proxy->GetImage(wxSize(40, 40));
    EXPECT_EQ(PixelOf(first, 6, 11), *wxWHITE);

    // Every product counts as large here (threshold 0).
    proxy->Unload(kUnloadLarge);
    const ImagePtr second = proxy->GetImage(wxSize(40, 40));
    EXPECT_EQ(page.renders, 2);
    EXPECT_EQ(PixelOf(second, 1, 11), *wxRED) << "painted over the previous picture";
    EXPECT_EQ(PixelOf(second, 6, 11), *wxRED);
    // The buffer has been painted again since, so an unchanged `first` means that products do not
    // share the buffer's pixels.
    EXPECT_EQ(PixelOf(first, 6, 11), *wxWHITE) << "a product handed out stays as it was";

    // This time the buffer goes as well: of the three markers painted so far, only the last, at
    // columns 10 to 13, is in the new picture.
    proxy->Unload(kUnloadAll);
    const ImagePtr third = proxy->GetImage(wxSize(40, 40));
    EXPECT_EQ(page.renders, 3);
    EXPECT_EQ(PixelOf(third, 1, 11), *wxWHITE) << "started from the background";
    EXPECT_EQ(PixelOf(third, 11, 11), *wxRED);
}

TEST_F(RenderedImageProxyTest, AnotherSizeRendersAgainIntoANewBuffer)
{
    MarkerPage page;
    auto proxy = RefPtr<RenderedImageProxy>::Adopt(
        new RenderedImageProxy(wxS("p"), &page, wxSize(40, 40), RenderPass::kLayoutPreview));
    proxy->GetImage(wxSize(40, 40));
    const ImagePtr other = proxy->GetImage(wxSize(80, 20));
    EXPECT_EQ(page.renders, 2);
    ASSERT_EQ(other->GetSize(), wxSize(80, 20));
    EXPECT_EQ(PixelOf(other, 1, 1), *wxWHITE);
    // In 80 x 20 the page is 40 pixels wide and starts at x = 20, so the second marker begins at
    // 20 + 5 = 25.
    EXPECT_EQ(PixelOf(other, 26, 1), *wxRED);
    // The cached size is served without rendering.
    proxy->GetImage(wxSize(80, 20));
    EXPECT_EQ(page.renders, 2);
}

TEST_F(RenderedImageProxyTest, RenderDrawsIntoAnyContext)
{
    MarkerPage page;
    auto proxy = RefPtr<RenderedImageProxy>::Adopt(
        new RenderedImageProxy(wxS("p"), &page, wxSize(40, 40), RenderPass::kPreview));
    RecordingRenderContext context;
    proxy->Render(context, wxRect(10, 0, 100, 100));
    // The target's own origin is kept: 200 x 100 units fit 100 x 100 at scale 0.5, which leaves
    // (100 - 50) / 2 = 25 above the page. The last call is the placement that follows rendering.
    EXPECT_EQ(page.calls.back(), "Place 10,25,100,50");
    EXPECT_EQ(context.CallsNamed("DrawRectangle").size(), 1u);
}

TEST_F(RenderedImageProxyTest, OnlyTheSubclassesDeleteTheirPage)
{
    bool deleted = false;
    {
        // The plain proxy borrows its page through a raw pointer, so the page has to outlive it;
        // the two subclasses take a unique_ptr and own theirs.
        MarkerPage page(&deleted);
        {
            auto proxy = RefPtr<RenderedImageProxy>::Adopt(new RenderedImageProxy(
                wxS("p"), &page, wxSize(4, 4), RenderPass::kLayoutPreview));
        }
        EXPECT_FALSE(deleted);
    }
    // The page on the stack has just set the flag in its own destructor, so it is reset before the
    // next case.
    deleted = false;
    {
        auto proxy = RefPtr<RenderedImageProxyWithLayout>::Adopt(
            new RenderedImageProxyWithLayout(wxS("l"), std::make_unique<MarkerPage>(&deleted),
                                             wxSize(4, 4), RenderPass::kLayoutPreview));
        proxy->GetImage(wxSize(4, 4));
        EXPECT_EQ(proxy->GetLayout(), nullptr);
    }
    // Producing an image put the proxy on that list, which holds it beyond the scope above. The
    // next case never asks for an image and needs no such call.
    UnloadAllLargeImages(); // the large-image list let go of the proxy
    EXPECT_TRUE(deleted);
    deleted = false;
    {
        auto proxy = RefPtr<RenderedImageProxyWithBackground>::Adopt(
            new RenderedImageProxyWithBackground(wxS("b"), std::make_unique<MarkerPage>(&deleted),
                                                 wxSize(4, 4), RenderPass::kOverview));
        EXPECT_EQ(proxy->GetBackground(), nullptr);
    }
    EXPECT_TRUE(deleted);
}

// Atomic because the handler runs on the worker thread while the test reads the count on its own.
std::atomic<int> gAsserts{0};

void CountAssert(const wxString&, int, const wxString&, const wxString&, const wxString&)
{
    ++gAsserts;
}

TEST_F(RenderedImageProxyTest, EveryEntryPointAssertsTheGuiThread)
{
    MarkerPage page;
    RenderedImageProxy* proxy = nullptr;
    // Counting replaces the normal handling of a failed assertion, so the worker can run through
    // all its calls.
    const wxAssertHandler_t previous = wxSetAssertHandler(CountAssert);
    gAsserts = 0;
    std::thread worker([&] {
        proxy = new RenderedImageProxy(wxS("p"), &page, wxSize(4, 4), RenderPass::kLayoutPreview);
        proxy->SetBackgroundColour(*wxBLUE);
        proxy->GetBackgroundColour();
        proxy->IsOk();
        proxy->GetFileName();
        proxy->GetSize();
        proxy->GetOrientation();
        proxy->Dump();
        proxy->Unload(kUnloadLarge);
    });
    // Joining first makes the count final and `proxy` valid to read here.
    worker.join();
    const int fromWorker = gAsserts;
    wxSetAssertHandler(previous);
    // One assertion for each of the nine calls, the constructor included. An entry point that
    // calls another checked one internally would raise the count.
    EXPECT_EQ(fromWorker, 9);
    // Rendering on the GUI thread asserts nothing.
    proxy->GetImage(wxSize(4, 4));
    // No RefPtr adopted this proxy, so the reference it was created with is given up by hand.
    proxy->DecRef();
}

} // namespace
