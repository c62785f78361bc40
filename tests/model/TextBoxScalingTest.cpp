// A text box keeps its text's size relative to the page at every drawing
// scale: drawn at two scales through the anti-aliased context, its glyphs
// cover an extent that grows by the ratio of the scales, and they stay
// inside the box. This holds for a box on a page, on a spine and on a
// postcard's back side, in the editing, preview and print passes, and for a
// box that has only its font description (set up and drawn off the GUI
// thread, as in a program without a GUI) as for one with a toolkit font.

#include "model/PostcardBackDecorator.h"
#include "model/Spine.h"
#include "model/TextElement.h"
#include "render/AGGContext.h"
#include "render/FontRegistry.h"
#include "render/TextBlock.h"
#include "resources/SpineVariant.h"
#include "tests/model/PageTestRoot.h"
#include "tests/support/TestArea.h"
#include "tests/support/TestBookRoot.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

const wxColour kInk(0, 0, 255);

// The box of blue pixels in the picture; empty when there is none. Only
// the text is blue: backgrounds are white and decorations black.
wxRect InkExtent(const wxImage& image)
{
    int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
    const unsigned char* p = image.GetData();
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x, p += 3)
            if (p[2] > p[0] + 60 && p[2] > p[1] + 60) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? wxRect() : wxRect(left, top, right - left + 1, bottom - top + 1);
}

void SetUpText(TextElement& box, int points)
{
    box.SetFontFace("DejaVu Sans", points, 90, 400);
    box.GetTextBlock().SetText(wxString::FromUTF8("Grüße von Erika"));
    box.GetTextBlock().SetColour(kInk);
}

// What one drawing shows: where the ink is, and where the box is.
struct Drawn {
    wxRect ink;
    wxRect box;
};

// A container with one text box, drawn whole at a scale.
class Scene {
public:
    virtual ~Scene() = default;
    virtual Renderable& Area() = 0;
    virtual TextElement& Box() = 0;
    virtual wxSize Size() = 0;

    Drawn Draw(double scale, RenderPass pass)
    {
        const wxSize size = Size();
        const wxRect target(0, 0, int(size.x * scale), int(size.y * scale));
        wxImage image(target.width, target.height);
        {
            AGGContext context(&image, target);
            context.Clear(wxColour(255, 255, 255));
            Area().Place(target);
            Area().Render(context, pass);
        }
        return {InkExtent(image), Box().GetDrawnRect()};
    }
};

class SpineScene : public Scene {
public:
    SpineScene() : variant_(std::make_unique<SpineVariant>(40, 142, 1500))
    {
        Frame frame;
        frame.type = Frame::kText;
        frame.positionY = 59;
        frame.width = 142;
        frame.height = 1382;
        variant_->AddFrame(frame);
        spine_ = std::make_unique<Spine>(&root_, variant_.get());
        box_ = wxDynamicCast(spine_->GetElement(0), TextElement);
        SetUpText(*box_, 40);
    }
    Renderable& Area() override { return *spine_; }
    TextElement& Box() override { return *box_; }
    wxSize Size() override { return wxSize(142, 1500); }

private:
    PageTestRoot root_;
    std::unique_ptr<SpineVariant> variant_;
    std::unique_ptr<Spine> spine_;
    TextElement* box_ = nullptr;
};

PageLayoutFields CardFields()
{
    PageLayoutFields fields;
    fields.type = kProductPostcard;
    fields.width = fields.pageWidth = 1747;
    fields.height = fields.pageHeight = 1240;
    fields.dpi = 300;
    return fields;
}

// A page with one text box; with `backSide` the back of a postcard, drawn
// through its decorator.
class PageScene : public Scene {
public:
    explicit PageScene(bool backSide)
        : root_(backSide ? std::make_unique<TestBookRoot>(&card_) : std::make_unique<TestBookRoot>()),
          size_(backSide ? wxSize(1747, 1240) : wxSize(1000, 800)),
          page_(root_.get(), size_, Margins())
    {
        if (backSide)
            back_ = std::make_unique<PostcardBackDecorator>(&page_);
        const wxRect box = backSide ? wxRect(120, 300, 700, 500) : wxRect(50, 200, 900, 240);
        box_ = static_cast<TextElement*>(page_.AddElement(std::make_unique<TextElement>(
            root_.get(), box.x, box.y, box.width, box.height)));
        SetUpText(*box_, backSide ? 50 : 60);
    }
    Renderable& Area() override
    {
        return back_ ? static_cast<Renderable&>(*back_) : static_cast<Renderable&>(page_);
    }
    TextElement& Box() override { return *box_; }
    wxSize Size() override { return size_; }

private:
    PageLayout card_{"karte", "Karte", CardFields()};
    std::unique_ptr<TestBookRoot> root_;
    wxSize size_;
    TestArea page_;
    std::unique_ptr<PostcardBackDecorator> back_;
    TextElement* box_ = nullptr;
};

struct Result {
    Drawn small;
    Drawn large;
};

// Makes the scene and draws it at scales 0.5 and 2, on this thread or on a
// thread of its own, where no toolkit font is ever made.
Result DrawTwice(const std::function<std::unique_ptr<Scene>()>& make, RenderPass pass,
                 bool onWorker)
{
    Result result;
    auto run = [&] {
        std::unique_ptr<Scene> scene = make();
        result.small = scene->Draw(0.5, pass);
        result.large = scene->Draw(2.0, pass);
    };
    if (onWorker)
        std::thread(run).join();
    else
        run();
    return result;
}

bool Contains(const wxRect& outer, const wxRect& inner)
{
    return outer.Contains(inner.GetTopLeft()) && outer.Contains(inner.GetBottomRight());
}

} // namespace

TEST(TextBoxScalingTest, TextGrowsWithTheScaleAndStaysInItsBox)
{
    GetFontFaceNames();
    TextElement::CaptureDefaults();
    const struct {
        const char* container;
        std::function<std::unique_ptr<Scene>()> make;
    } kScenes[] = {
        {"page", [] { return std::make_unique<PageScene>(false); }},
        {"spine", [] { return std::make_unique<SpineScene>(); }},
        {"back side", [] { return std::make_unique<PageScene>(true); }},
    };
    for (const auto& scene : kScenes) {
        for (RenderPass pass :
             {RenderPass::kEditor, RenderPass::kOverview, RenderPass::kPreview}) {
            for (bool onWorker : {false, true}) {
                SCOPED_TRACE(std::string(scene.container) + ", pass " +
                             std::to_string(int(pass)) +
                             (onWorker ? ", off the GUI thread" : ", on the GUI thread"));
                const Result r = DrawTwice(scene.make, pass, onWorker);
                ASSERT_FALSE(r.small.ink.IsEmpty());
                ASSERT_FALSE(r.large.ink.IsEmpty());
                // Four times the scale, four times the extent, within a
                // pixel or two of the small drawing.
                EXPECT_NEAR(r.large.ink.width / 4.0, r.small.ink.width, 2.0);
                EXPECT_NEAR(r.large.ink.height / 4.0, r.small.ink.height, 2.0);
                EXPECT_TRUE(Contains(r.small.box, r.small.ink))
                    << "ink " << r.small.ink.x << "," << r.small.ink.y << " "
                    << r.small.ink.width << "x" << r.small.ink.height;
                EXPECT_TRUE(Contains(r.large.box, r.large.ink))
                    << "ink " << r.large.ink.x << "," << r.large.ink.y << " "
                    << r.large.ink.width << "x" << r.large.ink.height;
            }
        }
    }
}
