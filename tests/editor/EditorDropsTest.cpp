// Drops on the single-page editor over page 1 of the photo book, injected
// through the canvas's drop target as a drag from a chooser would end:
// pictures into image boxes and behind the page, layouts and backgrounds of
// the format onto the page, and the refusals with their messages.
#include "shell/Application.h"
#include "editor/BookDropTarget.h"
#include "editor/EditSingleView.h"
#include "editor/EditorDecoratorStack.h"
#include "editor/PhysicalNavigation.h"
#include "editor/SingleCoverLegend.h"
#include "editor/VerticalLegendDecorator.h"
#include "editor/HorizontalLegendDecorator.h"
#include "document/BookDocument.h"
#include "document/BookEditor.h"
#include "editor/PageEditor.h"
#include "document/BookDataObject.h"
#include "foundation/FileMD5.h"
#include "model/BookFactory.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/GraphicsElement.h"
#include "model/ImageElement.h"
#include "render/BuiltinObjects.h"
#include "render/PreshrinkImageProxyFactory.h"
#include "render/RotatedImageProxy.h"
#include "resources/Background.h"
#include "resources/ContentLayout.h"
#include "resources/Cover.h"
#include "resources/FrameSet.h"
#include "resources/PageLayout.h"
#include "resources/PageLayoutMap.h"
#include "resources/TemplateCatalogue.h"
#include "tests/support/DocumentFixture.h"
#include "tests/editor/EditorViewFixture.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/LayoutFixtures.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/frame.h>

#include <cmath>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <memory>

#include <sys/stat.h>

namespace {

// GTK reads drag data only during a real drag: this target reports the
// data object the test filled.
class InjectedDropTarget : public BookDropTarget {
public:
    using BookDropTarget::BookDropTarget;
    // Returning true without fetching leaves alone the content that Drop put into GetBookData().
    // In wxWidgets a false here would mean that no data could be had, and the drop would end
    // there.
    bool GetData() override { return true; }
};

// The stream is a temporary, so it is flushed and closed at the end of the statement and the file
// is complete before a drop reads it. Binary mode keeps the JPEG bytes unchanged.
void WriteDropFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

const char kNotOnTextBoxes[] = "Sie können Bilder nicht auf Textboxen ziehen.";

} // namespace

// Holds a real canvas in a real frame around the fixture's view, with a drop target the tests call
// by hand. A drop runs from Drop through the target's OnData to the view; the outcome is read from
// the drag result, the recorded message boxes and the number of undo steps.
class EditorDropsTest : public EditorViewFixture {
protected:
    // The base must run first, since view_ and page_ come from it. The three boxes don't overlap
    // (text at 20 to 60 mm across, picture at 80 to 130 mm, clip art from 100 mm down), so the
    // centre of each hits that box alone. Draw then places them, and the points the tests drop on
    // are worked out from that placement.
    void SetUp() override
    {
        EditorViewFixture::SetUp();
        frame_ = new wxFrame(nullptr, wxID_ANY, "Drops", wxPoint(60, 60), wxSize(1000, 1400));
        canvas_ = new PageEditor(frame_);
        canvas_->SetView(view_.get());
        target_ = std::make_unique<InjectedDropTarget>(canvas_);
        text_ = AddText({Mm(20), Mm(20), Mm(40), Mm(30)});
        image_ = Add(std::make_unique<ImageElement>(page_->GetRoot(), Mm(80), Mm(20), Mm(50), Mm(40)));
        clipArt_ = Add(std::make_unique<GraphicsElement>(page_->GetRoot(), Mm(20), Mm(100), Mm(30), Mm(30)));
        Draw();
        picture_ = dir_.File("bild.jpg");
        WriteDropFile(picture_, fixtures::MakeJpeg(64, 48));
    }
    // The order matters: the target refers to the canvas and goes first, then the canvas lets go
    // of the view, which the fixture owns. Deleting the frame destroys its child canvas_ as well,
    // so canvas_ must not be deleted separately.
    void TearDown() override
    {
        target_.reset();
        canvas_->SetView(nullptr);
        delete frame_;
    }
    // Fills the data object first, because OnData reads it. The tests pass a file path with kinds
    // 2 and 6, a layout's name with 3 and a background's name with 4. The result is wxDragCopy for
    // a drop that was taken and wxDragNone for a refusal.
    wxDragResult Drop(int kind, const wxString& text, const wxPoint& at)
    {
        target_->GetBookData()->SetContent(kind, text);
        return target_->OnData(at.x, at.y, wxDragCopy);
    }
    wxPoint Inside(Element* box) const { return At(box, 0.5, 0.5); }
    // A point nine tenths across and down the page, clear of the boxes SetUp places near the top
    // left. A page drawn at x = 100 and 800 wide gives 100 + 720 = 820. Multiplying before
    // dividing matters, as 9 / 10 alone is 0 in integers.
    wxPoint OnPage() const
    {
        const wxRect r = page_->GetDrawnRect();
        return wxPoint(r.x + r.width * 9 / 10, r.y + r.height * 9 / 10);
    }

    ScopedTempDir dir_;
    // Catches message boxes for the whole test, so that a refusal can be checked by its text and
    // style, and a question gets the answer set beforehand.
    MessageBoxRecorder boxes_;
    wxFrame* frame_ = nullptr;
    PageEditor* canvas_ = nullptr;
    std::unique_ptr<InjectedDropTarget> target_;
    Element* text_ = nullptr;
    Element* image_ = nullptr;
    Element* clipArt_ = nullptr;
    std::string picture_;
};

// A picture box takes the drop as one undo step. Text and clip art boxes share one refusal
// message, which adds no step.
TEST_F(EditorDropsTest, APictureFillsAnImageBoxAndIsRefusedOnOtherBoxes)
{
    EXPECT_EQ(wxDragCopy, Drop(2, wxString::FromUTF8(picture_), Inside(image_)));
    EXPECT_FALSE(static_cast<ImageElement*>(image_)->IsEmpty());
    EXPECT_EQ(1u, UndoSteps());
    EXPECT_EQ(0u, boxes_.Count());

    for (Element* box : {text_, clipArt_}) {
        EXPECT_EQ(wxDragNone, Drop(2, wxString::FromUTF8(picture_), Inside(box)));
        EXPECT_EQ(wxString::FromUTF8(kNotOnTextBoxes), boxes_.Last().text);
        // Masking with the icon flag checks the icon alone; the buttons in the style don't matter
        // here.
        EXPECT_EQ(long(wxICON_EXCLAMATION), boxes_.Last().style & wxICON_EXCLAMATION);
    }
    // One message for each refused box and none for the accepted drop; the single step is still
    // the one from the picture box.
    EXPECT_EQ(2u, boxes_.Count());
    EXPECT_EQ(1u, UndoSteps());
}

// The size asked for is the background's size divided by the largest scaling the format allows.
// With a scaling of 2, a background of 2000 x 1000 would ask for 1000 x 500 pixels, far more than
// the 64 x 48 of the test picture.
TEST_F(EditorDropsTest, APictureTooSmallForTheBackgroundNamesTheSizeItNeeds)
{
    ImageElement* background = page_->GetBackgroundElement();
    ASSERT_NE(nullptr, background);
    // Without a border the expected numbers follow from the 2000 x 1000 set on the next line
    // alone.
    background->SetBorderWidth(0);
    background->SetSize(wxSize(2000, 1000));
    const int scaling = int(page_->GetRoot()->GetPageLayout()->GetMaxScaling());
    // Guards the two divisions below, since the cast to int would turn a scaling under 1 into 0.
    ASSERT_GT(scaling, 0);
    EXPECT_EQ(wxDragNone, Drop(2, wxString::FromUTF8(picture_), OnPage()));
    ASSERT_EQ(1u, boxes_.Count());
    EXPECT_NE(wxNOT_FOUND, boxes_.Last().text.Find(wxString::Format("mindestens %d Pixel breit und %d Pixel hoch",
                                                                    2000 / scaling, 1000 / scaling)));
    EXPECT_EQ(0u, UndoSteps());

    // A picture large enough becomes the background: one step.
    background->SetSize(wxSize(100, 80));
    // The file is the same 64 x 48 picture as before. It is the background that shrank, and with
    // it the number of pixels needed.
    EXPECT_EQ(wxDragCopy, Drop(2, wxString::FromUTF8(picture_), OnPage()));
    EXPECT_EQ(1u, UndoSteps());
}

TEST_F(EditorDropsTest, OutsideInputIsRefusedWithoutTouchingTheBook)
{
    // A FIFO would block the reader: refused before anything is opened.
    const std::string fifo = dir_.File("pipe");
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    struct Case {
        int kind;
        wxString text;
        wxPoint at;
    };
    // Three sorts of bad input: paths that are no regular file or lie outside the catalogue, names
    // the format doesn't have, and kinds a page doesn't take (1 and 99). The points can be worked
    // out once for all cases, because a refusal moves nothing.
    const Case kCases[] = {
        {2, wxString::FromUTF8(fifo), Inside(image_)},
        {2, dir_.WxPath(), Inside(image_)}, // a folder
        {3, "Kein solches Layout", OnPage()},
        {4, "Kein solcher Hintergrund", OnPage()},
        {6, dir_.WxPath() + "fremd.jpg", OnPage()}, // not in the template catalogue
        {1, "/tmp/zuletzt.vl", OnPage()},
        {99, "", OnPage()},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ": " << c.text);
        EXPECT_EQ(wxDragNone, Drop(c.kind, c.text, c.at));
    }
    // Checked before the last drop below, which is accepted and would add to the count.
    EXPECT_EQ(0u, UndoSteps());
    EXPECT_TRUE(static_cast<ImageElement*>(image_)->IsEmpty());
    // A missing file is no danger: it shows as the placeholder.
    EXPECT_EQ(wxDragCopy, Drop(2, dir_.WxPath() + "fehlt.jpg", Inside(image_)));
}

// Hovering doesn't look the content up: "egal" names no layout, and a text box would refuse a
// layout when dropped, yet both places offer a copy. The answer is wxDragCopy even though a move
// was asked for. A point 20 pixels right of the page gets wxDragNone.
TEST_F(EditorDropsTest, DraggingOverAnythingOnThePageOffersACopy)
{
    const wxRect r = page_->GetDrawnRect();
    target_->GetBookData()->SetContent(3, "egal");
    EXPECT_EQ(wxDragCopy, target_->OnDragOver(Inside(text_).x, Inside(text_).y, wxDragMove));
    EXPECT_EQ(wxDragCopy, target_->OnDragOver(OnPage().x, OnPage().y, wxDragMove));
    EXPECT_EQ(wxDragNone, target_->OnDragOver(r.GetRight() + 20, r.y, wxDragMove));
}

TEST_F(EditorDropsTest, ABackgroundOfTheFormatAndALayoutThatNeedsAskingFirst)
{
    const PageLayout* layout = page_->GetRoot()->GetPageLayout();
    const Background* colour = nullptr;
    // Stops at the first plain colour background with a valid colour. A format without one skips
    // the check below, so the later part of the test can't count on a fixed number of undo steps.
    for (size_t i = 0; i < layout->GetBackgrounds().GetCount() && !colour; ++i) {
        const Background& background = layout->GetBackgrounds()[i];
        if (background.GetType() == Background::kColour && background.GetColour().IsOk())
            colour = &background;
    }
    if (colour) {
        EXPECT_EQ(wxDragCopy, Drop(4, colour->GetName(), OnPage()));
        EXPECT_EQ(colour->GetColour(), page_->GetBackgroundColour());
        EXPECT_EQ(1u, UndoSteps());
    }
    // Backgrounds and layouts are not for boxes.
    EXPECT_EQ(wxDragNone, Drop(4, "egal", Inside(text_)));
    EXPECT_EQ(wxString::FromUTF8("Sie können Hintergründe nicht auf Bild- oder Textboxen ziehen."),
              boxes_.Last().text);

    // A filled picture and many text boxes, a layout of fewer frames: the
    // question comes first, and "No" leaves the page.
    ASSERT_EQ(wxDragCopy, Drop(2, wxString::FromUTF8(picture_), Inside(image_)));
    // Twelve boxes in a row, 12 mm apart and 10 mm wide, so they start at 10, 22 and so on up to
    // 142 mm without touching.
    for (int i = 0; i < 12; ++i)
        AddText({Mm(10 + i * 12), Mm(200), Mm(10), Mm(10)});
    Draw();
    // Both counts are taken before the loop, so they also demand that each layout tried before the
    // one that asks has changed nothing.
    const size_t before = page_->GetElements().size();
    const size_t steps = UndoSteps();
    bool asked = false;
    // Which layout has too few frames depends on the format, so they are tried in turn until one
    // raises the question. The answer is set before each drop because the question comes up inside
    // it.
    for (size_t i = 0; i < layout->GetContentLayouts().GetCount(); ++i) {
        boxes_.Clear();
        boxes_.Answer(wxNO);
        Drop(3, layout->GetContentLayouts()[i].GetName(), OnPage());
        // A question is told from a plain refusal by its Yes and No buttons; a message with just
        // an OK button doesn't end the search.
        if (boxes_.Count() == 1 && (boxes_.Last().style & wxYES_NO)) {
            asked = true;
            break;
        }
    }
    EXPECT_TRUE(asked);
    EXPECT_EQ(before, page_->GetElements().size());
    EXPECT_EQ(steps, UndoSteps());
}

// Frames are defined for the inner page's size. Placed on a cover page of another size, they must
// be scaled by the ratio of the two pages, separately across and down.
TEST_F(EditorDropsTest, AnInnerPageLayoutOnACoverPageIsScaledToTheCoverPage)
{
    // The front cover, as the navigation that counts cover pages sees it.
    auto* navigation = new PhysicalNavigation(document_.GetBook(), true, false, false);
    navigation->SetPage(0);
    view_->SetNavigation(navigation);
    auto* cover = dynamic_cast<BookPage*>(view_->GetCurrentNode());
    ASSERT_NE(nullptr, cover);
    ASSERT_TRUE(cover->GetPageKind() == kPageFrontCover || cover->GetPageKind() == kPageBackCover);
    cover->SetEditable(true);
    // SetUp drew page 1, so the cover needs a drawing of its own before GetDrawnRect below gives a
    // usable point.
    Draw();
    BookRoot* root = cover->GetRoot();
    const PageLayout* layout = root->GetPageLayout();
    const FrameSet* frames = nullptr;
    const ContentLayout* chosen = nullptr;
    for (size_t i = 0; i < layout->GetContentLayouts().GetCount() && !frames; ++i) {
        const ContentLayout& content = layout->GetContentLayouts()[i];
        const FrameSet* set = content.FindFrameSet(uint32_t(cover->GetRangeMask()));
        // The set has to serve the cover's range and also a left or right inner page. A set made
        // for covers alone would say nothing about the scaling.
        if (set && !set->GetFrames().empty() && (set->Matches(kRangeLeft) || set->Matches(kRangeRight))) {
            frames = set;
            chosen = &content;
        }
    }
    ASSERT_NE(nullptr, frames);
    const wxRect r = cover->GetDrawnRect();
    ASSERT_EQ(wxDragCopy, Drop(3, chosen->GetName(), wxPoint(r.x + r.width / 2, r.y + r.height / 2)));
    ASSERT_FALSE(cover->GetElements().empty());
    const Frame& frame = frames->GetFrames().front();
    // The cast makes this a floating-point division. A cover page 1100 wide over an inner page
    // 1000 wide gives 1.1, and a frame 300 wide should become a box of 330.
    const double xScale = double(root->GetCover()->GetPageWidth()) / layout->GetPageWidth();
    const double yScale = double(root->GetCover()->GetPageHeight()) / layout->GetPageHeight();
    bool found = false;
    for (const auto& box : cover->GetElements()) {
        const wxSize size = box->GetSize();
        // One unit of tolerance allows for rounding to whole numbers. All boxes are searched, so
        // the test doesn't depend on their order.
        found = found || (std::abs(size.x - frame.width * xScale) <= 1 && std::abs(size.y - frame.height * yScale) <= 1);
    }
    EXPECT_TRUE(found) << "no box of the first frame's scaled size";
    EXPECT_EQ(1u, UndoSteps());
}

// Whether a cover page takes a photo behind it is its binding's choice: the
// page's hint invites the drop only where the drop is taken; where the
// binding refuses it, the hint offers the colour, and the drop is refused
// with the binding's message, changing nothing.
TEST(EditorCoverDropTest, TheHintInvitesAPhotoOnlyWhereTheCoverTakesIt)
{
    DocumentFixture fixture;
    ScopedTempDir dir;
    const std::string photo = dir.File("foto.jpg");
    WriteDropFile(photo, fixtures::MakeJpeg(700, 1000));
    // The two cases differ in the cover's background attribute alone, so hint, result and message
    // must all follow from it.
    const struct {
        const char* background;
        bool taken;
        const char* hint;
    } kCases[] = {
        {"true", true,
         "Ziehen Sie ein Bild auf diese Seite, um einen Hintergrund einzurichten oder "
         "doppelklicken Sie, um die Hintergrundfarbe zu ändern."},
        {"false", false, "Doppelklicken Sie, um die Hintergrundfarbe zu ändern."},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.background);
        FormatFixture format("Karte");
        format.attributes = R"(type="Grusskarte" width="1000" height="1400" pageWidth="1000" )"
                            R"(pageHeight="1400" dpi="300")";
        // The first literal is wrapped in std::string because two plain literals can't be joined
        // with +.
        format.covers = std::string(R"(<Covers><Cover name="Standard" type="pages" )") +
                        R"(pageWidth="1000" pageHeight="1400" background=")" + c.background +
                        R"("/></Covers>)";
        BookFactory factory(ParseLayouts(LayoutFile({format.Xml()})), 1, "hash", "",
                            GetApplication()->GetImageFactory());
        RefPtr<Book> card = factory.CreateBook("Karte", "", "Standard", 0);
        ASSERT_TRUE(card);
        // Declared inside the loop, so each case counts its messages from zero.
        MessageBoxRecorder boxes;
        BookDocument document;
        document.SetCommandProcessor(document.OnCreateCommandProcessor());
        // The document takes over the reference and card is empty afterwards, which is why the
        // navigation below gets the book from the document.
        document.SetBook(card.release());
        // The card's front, as its editor shows it.
        auto* navigation = new PhysicalNavigation(document.GetBook(), true, false, false);
        auto* stack = new EditorDecoratorStack(std::make_unique<BookEditor>(&document));
        stack->SetLegend(std::make_unique<HorizontalLegendDecorator>(new SingleCoverLegend(navigation)));
        EditSingleView view(stack);
        view.SetNavigation(navigation);
        auto* front = dynamic_cast<ElementContainer*>(view.GetCurrentNode());
        ASSERT_NE(front, nullptr);
        wxBitmap bitmap(800, 1000);
        {
            // The drawing places the page. Without it neither the hint nor the drop would find a
            // page under the middle point.
            wxMemoryDC dc(bitmap);
            view.DrawPage(&dc, wxRect(0, 0, 800, 1000));
        }
        const wxRect r = front->GetDrawnRect();
        const wxPoint middle(r.x + r.width / 2, r.y + r.height / 2);
        EXPECT_EQ(wxString::FromUTF8(c.hint), view.GetHintAt(middle));

        BookDataObject data;
        data.SetContent(2, wxString::FromUTF8(photo));
        // Goes straight to the view with a data object of its own, so this test needs neither a
        // canvas nor a drop target.
        EXPECT_EQ(c.taken ? wxDragCopy : wxDragNone, view.OnDrop(&data, middle, wxDragCopy));
        EXPECT_EQ(c.taken, front->GetBackgroundElement()->GetReference().GetSource() != nullptr);
        if (c.taken) {
            EXPECT_EQ(0u, boxes.Count());
        } else {
            ASSERT_EQ(1u, boxes.Count());
            EXPECT_EQ(wxString::FromUTF8("Bei der gewählten Bindung können Sie keine Hintergründe "
                                         "verwenden."),
                      boxes.Last().text);
        }
    }
}

// On a page shown turned by 180 degrees, a picture placed as it is would stand on its head. The
// drop has to mirror it both ways as part of the same undo step.
TEST(EditorUpsideDownDropTest, APictureBehindATurnedPageStandsUpright)
{
    DocumentFixture fixture;
    MessageBoxRecorder boxes;
    BookDocument document;
    document.SetCommandProcessor(document.OnCreateCommandProcessor());
    RefPtr<Book> card = MakeBook("Klappkarte hoch", "Faltung oben", 2);
    ASSERT_TRUE(card);
    document.SetBook(card.release());
    // The back of a card folded at the top is shown turned.
    auto* navigation = new PhysicalNavigation(document.GetBook(), true, false, true);
    navigation->SetPage(1);
    auto* stack = new EditorDecoratorStack(std::make_unique<BookEditor>(&document));
    stack->SetLegend(std::make_unique<VerticalLegendDecorator>(new SingleCoverLegend(navigation)));
    EditSingleView view(stack);
    view.SetNavigation(navigation);
    // Without the turned display the mirror check below would prove nothing, so this is a
    // precondition.
    ASSERT_TRUE(stack->IsUpsideDown());
    auto* page = dynamic_cast<ElementContainer*>(view.GetCurrentNode());
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(page->AllowsBackground());
    wxBitmap bitmap(800, 1000);
    {
        wxMemoryDC dc(bitmap);
        view.DrawPage(&dc, wxRect(0, 0, 800, 1000));
    }
    ScopedTempDir dir;
    const std::string picture = dir.File("hintergrund.jpg");
    WriteDropFile(picture, fixtures::MakeJpeg(1600, 2200));

    BookDataObject data;
    data.SetContent(2, wxString::FromUTF8(picture));
    const wxRect r = page->GetDrawnRect();
    ASSERT_EQ(wxDragCopy, view.OnDrop(&data, wxPoint(r.x + r.width / 2, r.y + r.height / 2), wxDragCopy));
    RotatedImageProxy* placed = page->GetBackgroundElement()->GetReference().GetSource();
    ASSERT_NE(nullptr, placed);
    // Mirroring both ways equals a half turn: in this 1600 x 2200 picture the pixel at (0, 0)
    // moves to (1599, 2199). Shown on the turned page, it is upright again.
    EXPECT_EQ(FindMirror("both"), placed->GetMirror());
    EXPECT_EQ(1u, document.GetCommandProcessor()->GetCommands().GetCount());
}

// A template background whose package is not installed: the drop asks, and
// only "Yes" fetches it from the loopback server before it is placed.
TEST_F(EditorDropsTest, ATemplateBackgroundIsDownloadedOnlyAfterYes)
{
    const fixtures::LoopbackServer& server = fixtures::LoopbackServer::Get();
    ASSERT_TRUE(server.IsRunning());
    const std::string served = server.FilesRoot() + "Wiese/wiese.jpg";
    std::filesystem::create_directories(server.FilesRoot() + "Wiese");
    WriteFileBytes(served, fixtures::MakeJpeg(1800, 2400));
    WriteFileBytes(server.FilesRoot() + "Wiese/wiese.vorschau.png", "png");
    // Hash and size are taken from the served file itself, so the catalogue entry written below
    // matches what the server delivers.
    const std::string md5(GetFileMD5(wxString::FromUTF8(served)).utf8_str());
    const std::string size = std::to_string(std::filesystem::file_size(served));
    dir_.Write("templates.xml", "<Packages><Package name=\"Wiese\" displayName=\"Wiesenpaket\" baseURL=\"" +
                                    server.Url("files/Wiese") +
                                    "\" lastMod=\"1000\"><Image name=\"wiese.jpg\" displayName=\"Wiese\" "
                                    "previewImage=\"wiese.vorschau.png\" size=\"" +
                                    size + "\" hash=\"" + md5 + "\"/></Package></Packages>");
    // The catalogue belongs to the application and outlives the test. The previous one is kept and
    // put back at the end, so that later tests find it unchanged.
    std::unique_ptr<TemplateCatalogue> previous = GetApplication()->SetTemplateCatalogue(
        std::make_unique<TemplateCatalogue>(dir_.WxFile("templates.xml"), dir_.WxFile("tcache.xml"),
                                            dir_.WxFile("Vorlagen/")));
    GetApplication()->GetTemplateCatalogue()->Reload();
    // Where the image will lie once installed: the template folder, then the package, then the
    // file name. Nothing is there until the download.
    const wxString path = dir_.WxFile("Vorlagen/Wiese/wiese.jpg");

    struct Case {
        int answer;
        wxDragResult result;
        int hits;
    };
    // "No" has to come first. "Yes" leaves the file on disk, and after that there would be nothing
    // left to ask about or to download.
    for (const Case& c : {Case{wxNO, wxDragNone, 0}, Case{wxYES, wxDragCopy, 1}}) {
        SCOPED_TRACE(c.answer == wxYES ? "Yes" : "No");
        server.Reset();
        boxes_.Clear();
        boxes_.Answer(c.answer);
        EXPECT_EQ(c.result, Drop(6, path, OnPage()));
        EXPECT_EQ(c.hits, server.Hits("files"));
        EXPECT_GE(boxes_.Count(), 1u); // the question
    }
    EXPECT_TRUE(wxFileExists(path));
    // Covers both rounds: "No" added no step and "Yes" exactly one.
    EXPECT_EQ(1u, UndoSteps());
    GetApplication()->SetTemplateCatalogue(std::move(previous));
}
