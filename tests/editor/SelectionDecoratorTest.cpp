// The selection overlay over a real page of the photo book, and the editor
// stack that owns the editor.
#include "editor/EditorDecoratorStack.h"
#include "editor/SelectionDecorator.h"
#include "document/BookDocument.h"
#include "document/BookEditor.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/ImageElement.h"
#include "model/TextElement.h"
#include "tests/support/DocumentFixture.h"
#include "tests/support/RecordingRenderContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Remembers where each square's centre lands on the device, through the
// matrix in force when it is drawn.
class MappingContext : public RecordingRenderContext {
public:
    // The call is recorded as usual, then the centre is mapped at once, since the matrix may be
    // different by the time the next square is drawn. Dividing by 2.0 keeps half pixels: a square
    // 7 wide at x = 10 has its centre at 13.5 before mapping.
    void DrawRectangle(const wxRect& rect) override
    {
        RecordingRenderContext::DrawRectangle(rect);
        squareCentres.push_back(matrix.Map(rect.x + rect.width / 2.0, rect.y + rect.height / 2.0));
    }
    std::vector<wxRealPoint> squareCentres;
};

// A photo book page with two elements, placed in a stack that carries a selection decorator.
// Members are destroyed in reverse order, so the stack with its editor goes before the document
// that the editor was given.
class SelectionDecoratorTest : public testing::Test {
protected:
    void SetUp() override
    {
        document_.SetBook(MakePhotoBook().release());
        page_ = document_.GetBook()->GetRoot()->GetPage(1);
        BookRoot* root = page_->GetRoot();
        wide_ = page_->AddElement(std::make_unique<TextElement>(root, 300, 200, 400, 100));
        photo_ = page_->AddElement(std::make_unique<ImageElement>(root, 100, 500, 300, 200));
        // The stack takes ownership of the decorator; the pointer kept here is borrowed, so that
        // tests can render the decorator directly.
        selection_ = stack_.Push(std::make_unique<SelectionDecorator>(stack_.GetEditor()));
        stack_.SetTarget(page_);
        // Placing comes last, when the page has both elements and is the stack's target, because
        // the tests compare handles with the drawn rectangles.
        stack_.GetOutermost()->Place(wxRect(20, 10, 600, 800));
    }

    ElementSelection& Selection() { return stack_.GetEditor()->GetSelection(); }

    DocumentFixture fixture_;
    BookDocument document_;
    EditorDecoratorStack stack_{std::make_unique<BookEditor>(&document_)};
    SelectionDecorator* selection_ = nullptr;
    BookPage* page_ = nullptr;
    Element* wide_ = nullptr;
    Element* photo_ = nullptr;
};

} // namespace

// Renders the page alone for a baseline log, then through the decorator for each selection. What
// the decorator adds is whatever follows the baseline's length in its own log.
TEST_F(SelectionDecoratorTest, PenBrushAndMarksFollowTheSelectionCount)
{
    // The first drawing lays the texts out; later ones measure less.
    RecordingRenderContext warmUp, pageOnly;
    ASSERT_TRUE(page_->Render(warmUp, RenderPass::kEditor));
    ASSERT_TRUE(page_->Render(pageOnly, RenderPass::kEditor));

    struct Case {
        std::vector<Element*> selected;
        const char* pen;
        const char* brush;
        size_t squares, triangles;
    };
    // A single box gets squares and triangles; with two boxes the pen and brush colours swap, the
    // triangles disappear and each box has eight squares, 2 x 8 = 16.
    const Case kCases[] = {
        {{}, nullptr, nullptr, 0, 0},
        {{wide_}, "#ffffff", "#000000", 8, 8},
        {{wide_, photo_}, "#000000", "#ffffff", 16, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.selected.size());
        Selection() = c.selected;
        RecordingRenderContext context;
        EXPECT_TRUE(selection_->Render(context, RenderPass::kEditor));
        std::vector<std::string> log = context.Log();
        // A shorter log would put the end of the range copied below past the end of the vector.
        ASSERT_GE(log.size(), pageOnly.Log().size());
        // The page comes first, untouched; the handles follow it.
        const std::vector<std::string> pageCalls(log.begin(), log.begin() + long(pageOnly.Log().size()));
        EXPECT_EQ(pageOnly.Log(), pageCalls);
        const size_t added = log.size() - pageCalls.size();
        if (c.selected.empty()) {
            EXPECT_EQ(0u, added);
            continue;
        }
        // The pen and the brush are the first two added calls, so there must be more than two for
        // any handle to follow them.
        ASSERT_GT(added, 2u);
        const RecordingRenderContext::Call& pen = context.Calls()[pageCalls.size()];
        const RecordingRenderContext::Call& brush = context.Calls()[pageCalls.size() + 1];
        EXPECT_EQ("SetPen(" + std::string(c.pen) + ",1,"
                      + std::to_string(int(wxJOIN_BEVEL)) + "," + std::to_string(int(wxCAP_BUTT)) + ")",
                  pen.ToString());
        EXPECT_EQ("SetBrush(" + std::string(c.brush) + ")", brush.ToString());

        size_t squares = 0, triangles = 0;
        // Counting starts behind the page's own calls, so shapes the page draws itself are not
        // taken for handles.
        for (size_t i = pageCalls.size(); i < context.Calls().size(); ++i) {
            squares += context.Calls()[i].name == "DrawRectangle";
            triangles += context.Calls()[i].name == "DrawPolygon";
        }
        EXPECT_EQ(c.squares, squares);
        EXPECT_EQ(c.triangles, triangles);
        // Each box's handles sit around its frame as placed for drawing.
        const auto rects = context.CallsNamed("DrawRectangle");
        for (size_t b = 0; b < c.selected.size(); ++b) {
            const wxRect frame = c.selected[b]->GetDrawnRect();
            // The list also holds rectangles of the page, so handles are found from the end: with
            // 16 squares the first box starts 16 from the end, the second 8.
            const wxRect topLeft = rects[rects.size() - c.squares + 8 * b].rects[0];
            // An 8 pixel square that begins 10 before the frame ends 2 before it, which leaves a
            // gap of 2 pixels.
            EXPECT_EQ(wxRect(frame.x - 10, frame.y - 10, 8, 8), topLeft);
        }
    }
}

TEST_F(SelectionDecoratorTest, HandlesTurnWithTheBox)
{
    wide_->SetAngle(90);
    // SetUp placed the page before the box was turned, so it is placed again with the new angle.
    stack_.GetOutermost()->Place(wxRect(20, 10, 600, 800));
    Selection() = {wide_};
    MappingContext context;
    ASSERT_TRUE(selection_->Render(context, RenderPass::kEditor));
    ASSERT_GE(context.squareCentres.size(), 8u);

    // The last eight squares are the handles; the box's centre stays put
    // and a quarter turn counter-clockwise takes (dx, dy) to (dy, -dx).
    const wxRect frame = wide_->GetDrawnRect();
    const wxPoint centre = wide_->GetTransform().GetCentre();
    const int x = frame.x, y = frame.y, w = frame.width, h = frame.height;
    const int cx = x + w / 2, cy = y + h / 2;
    // Centres of the squares before turning, in drawing order: a square from x - 10 that is 8 wide
    // has its centre at x - 6. The order matters, as the loop pairs them by index.
    const std::vector<wxPoint> unturned = {
        {x - 6, y - 6}, {cx, y - 6}, {x + w + 6, y - 6}, {x - 6, cy},
        {x + w + 6, cy}, {x - 6, y + h + 6}, {cx, y + h + 6}, {x + w + 6, y + h + 6},
    };
    const size_t first = context.squareCentres.size() - 8;
    for (size_t i = 0; i < 8; ++i) {
        const double dx = unturned[i].x - centre.x, dy = unturned[i].y - centre.y;
        const wxRealPoint& got = context.squareCentres[first + i];
        // With y pointing down, a top-centre handle over a frame 40 high has dx = 0 and dy = -26,
        // so it lands 26 to the left of the centre, at the same height.
        EXPECT_NEAR(centre.x + dy, got.x, 1e-6) << "square " << i;
        EXPECT_NEAR(centre.y - dx, got.y, 1e-6) << "square " << i;
    }
    // The top-centre handle of the wide box is now left of its centre.
    EXPECT_LT(context.squareCentres[first + 1].x, double(centre.x) - h / 2.0);
    EXPECT_NEAR(double(centre.y), context.squareCentres[first + 1].y, 1e-6);
    // The matrix is given back.
    EXPECT_TRUE(context.matrixStack.empty());
    EXPECT_EQ(1.0, context.matrix.sx);
}

// The decorator is neither pushed on a stack nor placed, so Render must return false and leave the
// context untouched.
TEST(SelectionDecoratorAloneTest, WithoutInnerAreaNothingIsDrawn)
{
    BookEditor editor(nullptr);
    SelectionDecorator selection(&editor);
    RecordingRenderContext context;
    EXPECT_FALSE(selection.Render(context, RenderPass::kEditor));
    EXPECT_TRUE(context.Calls().empty());
}

namespace {

// Destructors take no arguments, so the logging classes reach the test's list through this
// pointer. They don't check it for null: it must be set whenever one of them is destroyed.
std::vector<std::string>* g_deletions = nullptr;

class LoggedEditor : public BookEditor {
public:
    LoggedEditor() : BookEditor(nullptr) {}
    ~LoggedEditor() override { g_deletions->push_back("editor"); }
};

class LoggedDecorator : public SelectionDecorator {
public:
    LoggedDecorator(BookEditor* editor, std::string name)
        : SelectionDecorator(editor), name_(std::move(name))
    {
    }
    // A derived destructor's body runs before those of its bases, so the name is logged as the
    // deletion begins.
    ~LoggedDecorator() override { g_deletions->push_back(name_); }

private:
    std::string name_;
};

} // namespace

// The decorators were given the editor's pointer but outlive the editor, so their destructors must
// not use it. They go in the order they were pushed.
TEST(EditorDecoratorStackTest, TheEditorGoesFirstThenTheDecoratorsFromOutside)
{
    std::vector<std::string> deletions;
    g_deletions = &deletions;
    {
        // The inner block ends the stack's life while the list is still there to take the entries.
        EditorDecoratorStack stack(std::make_unique<LoggedEditor>());
        stack.Push(std::make_unique<LoggedDecorator>(stack.GetEditor(), "outer"));
        stack.Push(std::make_unique<LoggedDecorator>(stack.GetEditor(), "inner"));
    }
    g_deletions = nullptr;
    EXPECT_EQ((std::vector<std::string>{"editor", "outer", "inner"}), deletions);
}
