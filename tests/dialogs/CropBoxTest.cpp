// The crop box panel on the test display: what its mouse handlers report,
// what it paints and what painting reuses. Mouse input is sent as events
// here; CropBoxScreenTest drives the real pointer and runs alone.

#include "dialogs/CropBox.h"

#include "foundation/ProgramEvents.h"
#include "render/EllipseShape.h"
#include "render/Gradient.h"
#include "render/ImageProxy.h"
#include "render/OffscreenBuffer.h"
#include "render/RotatedImageProxy.h"
#include "tests/support/EventPump.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <memory>

namespace cropbox_test {

// A picture of one colour that counts how often it is decoded.
class CountingImageProxy : public ImageProxy {
public:
    explicit CountingImageProxy(const wxSize& size) : size_(size) {}

    ImagePtr CreateImage(const wxSize& size) override
    {
        ++decodes;
        auto image = std::make_shared<wxImage>(std::max(1, size.x), std::max(1, size.y));
        image->SetRGB(wxRect(wxPoint(0, 0), image->GetSize()), kColour.Red(), kColour.Green(),
                      kColour.Blue());
        return image;
    }
    bool IsOk() const override { return size_.x > 0 && size_.y > 0; }
    wxString GetFileName() const override { return "counting"; }
    wxSize GetSize() override { return size_; }
    int GetOrientation() override { return 1; }
    void Dump() override {}

    static inline const wxColour kColour{40, 60, 120};
    int decodes = 0;

private:
    wxSize size_;
};

// Waits for a condition while the toolkit paints and delivers events.
bool WaitFor(const std::function<bool()>& done)
{
    return PumpEventsUntil([&] {
        wxYield();
        return done();
    });
}

bool IsRed(const wxImage& image, const wxPoint& at)
{
    return image.GetRed(at.x, at.y) > 200 && image.GetGreen(at.x, at.y) < 60 &&
           image.GetBlue(at.x, at.y) < 60;
}

bool IsBlack(const wxImage& image, const wxPoint& at)
{
    return image.GetRed(at.x, at.y) < 40 && image.GetGreen(at.x, at.y) < 40 &&
           image.GetBlue(at.x, at.y) < 40;
}

// A 600 x 400 picture in a 1000 x 1000 box, at a maximum scaling of 10, in a
// 400 x 300 panel: the picture is shown at (0, 16, 400, 267), and the crop
// (150, 100, 200, 200) at (100, 83, 133, 133) in the frame (98, 81, 137, 137).
class CropBoxTest : public testing::Test {
protected:
    void SetUp() override { Make(wxSize(600, 400), wxSize(1000, 1000)); }

    void TearDown() override
    {
        if (frame_)
            frame_->Destroy();
        WaitFor([] { return true; });
    }

    void Make(const wxSize& pictureSize, const wxSize& boxSize, int maxScaling = 10)
    {
        if (frame_)
            frame_->Destroy();
        source_ = new CountingImageProxy(pictureSize);
        // The panel's copy of the handle keeps the picture alive.
        RotatedImageProxy picture(RefPtr<ImageProxy>::Adopt(source_));
        frame_ = new wxFrame(nullptr, wxID_ANY, "crop box", wxPoint(40, 40));
        frame_->SetClientSize(400, 300);
        box_ = new CropBox(&picture, boxSize, nullptr, frame_, 6042, wxPoint(0, 0),
                           wxSize(400, 300), "TestPanel");
        box_->SetMaxScaling(maxScaling);
        box_->SetCropRect(wxRect(150, 100, 200, 0));
        frame_->Bind(EVT_CROP_CHANGED, [this](wxCommandEvent& event) {
            ++changes_;
            changedId_ = event.GetId();
            changedObject_ = event.GetEventObject();
            changedCrop_ = box_->GetCropRect();
        });
        box_->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            ++paints_;
            event.Skip();
        });
        frame_->Show();
        ASSERT_TRUE(WaitFor([this] { return paints_ > 0; }));
    }

    void Mouse(wxEventType type, const wxPoint& at)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetLeftDown(type != wxEVT_LEFT_UP);
        event.SetEventObject(box_);
        box_->GetEventHandler()->ProcessEvent(event);
    }

    void Drag(const wxPoint& from, const wxPoint& to)
    {
        Mouse(wxEVT_LEFT_DOWN, from);
        Mouse(wxEVT_MOTION, to);
        Mouse(wxEVT_LEFT_UP, to);
    }

    // The panel as it paints now.
    wxImage Painted()
    {
        const int before = paints_;
        box_->Refresh();
        EXPECT_TRUE(WaitFor([&] { return paints_ > before; }));
        return box_->GetPaintBitmap()->ConvertToImage();
    }

    wxFrame* frame_ = nullptr;
    CropBox* box_ = nullptr;
    CountingImageProxy* source_ = nullptr;
    int paints_ = 0;
    int changes_ = 0;
    int changedId_ = 0;
    wxObject* changedObject_ = nullptr;
    wxRect changedCrop_;
};

TEST_F(CropBoxTest, DragPostsOneCropChangedAfterTheHandler)
{
    ASSERT_EQ(box_->GetGeometry().GetScreenCrop(), wxRect(100, 83, 133, 133));
    Mouse(wxEVT_LEFT_DOWN, wxPoint(160, 150));
    EXPECT_TRUE(box_->HasCapture());
    Mouse(wxEVT_LEFT_DOWN, wxPoint(100, 83)); // a press during the drag does nothing
    EXPECT_EQ(box_->GetGeometry().GetDragMode(), CropGeometry::kMove);
    Mouse(wxEVT_MOTION, wxPoint(200, 150));
    EXPECT_EQ(box_->GetCropRect(), wxRect(150, 100, 200, 200)) << "changed before release";
    Mouse(wxEVT_LEFT_UP, wxPoint(200, 150));
    EXPECT_EQ(changes_, 0) << "the event is posted, not sent";
    EXPECT_FALSE(box_->HasCapture());
    ASSERT_TRUE(WaitFor([this] { return changes_ > 0; }));
    WaitFor([] { return true; });
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(changedId_, 6042);
    EXPECT_EQ(changedObject_, box_);
    EXPECT_EQ(changedCrop_, box_->GetCropRect());
    // 60 panel pixels to the right at 400 / 267 picture pixels each; the
    // width comes back from 133 panel pixels.
    EXPECT_EQ(box_->GetCropRect(), wxRect(210, 100, 199, 199));
}

TEST_F(CropBoxTest, LostCaptureDropsTheDrag)
{
    Mouse(wxEVT_LEFT_DOWN, wxPoint(232, 150));
    Mouse(wxEVT_MOTION, wxPoint(300, 150));
    EXPECT_NE(box_->GetGeometry().GetScreenCrop(), wxRect(100, 83, 133, 133));
    // As the toolkit does when another window takes the mouse: the capture
    // is gone before the panel hears of it.
    box_->ReleaseMouse();
    wxMouseCaptureLostEvent lost(box_->GetId());
    lost.SetEventObject(box_);
    EXPECT_TRUE(box_->GetEventHandler()->ProcessEvent(lost)) << "must be handled";
    EXPECT_EQ(box_->GetGeometry().GetScreenCrop(), wxRect(100, 83, 133, 133));
    Mouse(wxEVT_LEFT_UP, wxPoint(300, 150));
    WaitFor([] { return true; });
    EXPECT_EQ(changes_, 0);
    EXPECT_EQ(box_->GetCropRect(), wxRect(150, 100, 200, 200));
}

// The display's pointer shape behind a cursor: GDK keeps one per stock
// shape, so equal shapes are the same object.
const void* ShapeOf(const wxCursor& cursor)
{
    return cursor.GetCursor();
}

TEST_F(CropBoxTest, PointerFollowsTheBands)
{
    struct Case {
        int scaling;
        wxPoint at;
        wxStockCursor cursor;
    };
    const Case cases[] = {
        {10, {160, 84}, wxCURSOR_SIZENS}, {10, {160, 214}, wxCURSOR_SIZENS},
        {10, {101, 150}, wxCURSOR_SIZEWE}, {10, {230, 150}, wxCURSOR_SIZEWE},
        {10, {160, 150}, wxCURSOR_SIZING}, {10, {20, 150}, wxCURSOR_ARROW},
        {0, {160, 84}, wxCURSOR_SIZING},   {0, {101, 150}, wxCURSOR_SIZING},
        {0, {160, 150}, wxCURSOR_SIZING},  {0, {20, 150}, wxCURSOR_ARROW},
    };
    for (const Case& c : cases) {
        box_->SetMaxScaling(c.scaling);
        Mouse(wxEVT_MOTION, c.at);
        EXPECT_EQ(ShapeOf(box_->GetCursor()), ShapeOf(wxCursor(c.cursor)))
            << c.scaling << " at " << c.at.x << "," << c.at.y;
    }
}

TEST_F(CropBoxTest, PaintingReusesBuffersAndDragsDecodeNothing)
{
    Painted();
    const wxBitmap* bitmap = box_->GetPaintBitmap();
    const wxImage* offscreen = box_->GetOffscreenBuffer().GetImage();
    const int decodes = source_->decodes;
    ASSERT_NE(bitmap, nullptr);
    ASSERT_NE(offscreen, nullptr);
    EXPECT_GE(decodes, 1);

    Mouse(wxEVT_LEFT_DOWN, wxPoint(232, 150));
    for (int x = 240; x <= 300; x += 20) {
        Mouse(wxEVT_MOTION, wxPoint(x, 150));
        Painted();
    }
    Mouse(wxEVT_LEFT_UP, wxPoint(300, 150));
    Painted();
    EXPECT_EQ(box_->GetPaintBitmap(), bitmap);
    EXPECT_EQ(box_->GetOffscreenBuffer().GetImage(), offscreen);
    EXPECT_EQ(source_->decodes, decodes);

    // Another client size: a new back buffer and another display rectangle.
    frame_->SetClientSize(300, 300);
    box_->SetSize(300, 300);
    Painted();
    EXPECT_EQ(box_->GetPaintBitmap()->GetSize(), wxSize(300, 300));
    EXPECT_EQ(box_->GetOffscreenBuffer().GetArea(), box_->GetGeometry().GetDisplayRect());
    EXPECT_EQ(box_->GetOffscreenBuffer().GetArea().width, 300);

    // Erasing draws nothing: painting covers every pixel itself.
    wxBitmap canvas(20, 20);
    wxMemoryDC dc(canvas);
    dc.SetBackground(*wxGREEN_BRUSH);
    dc.Clear();
    wxEraseEvent erase(box_->GetId(), &dc);
    box_->GetEventHandler()->ProcessEvent(erase);
    dc.SelectObject(wxNullBitmap);
    const wxImage erased = canvas.ConvertToImage();
    EXPECT_EQ(wxColour(erased.GetRed(5, 5), erased.GetGreen(5, 5), erased.GetBlue(5, 5)),
              *wxGREEN);
}

TEST_F(CropBoxTest, PaintsFrameFadeAndHandles)
{
    // Border 0: bands 2 pixels thick along the inside of (98, 81, 137, 137).
    wxImage image = Painted();
    EXPECT_TRUE(IsRed(image, {120, 81}));
    EXPECT_TRUE(IsRed(image, {120, 82}));
    EXPECT_FALSE(IsRed(image, {120, 84}));
    EXPECT_TRUE(IsRed(image, {98, 120}));
    EXPECT_TRUE(IsRed(image, {234, 120}));
    EXPECT_TRUE(IsRed(image, {120, 217}));
    EXPECT_FALSE(IsRed(image, {120, 79}));

    // Eight handles, drawn also when only moving is possible.
    const wxPoint handles[] = {{98, 81},  {162, 81},  {227, 81},  {98, 145},
                               {227, 145}, {98, 210}, {162, 210}, {227, 210}};
    for (int scaling : {10, 0}) {
        box_->SetMaxScaling(scaling);
        image = Painted();
        for (const wxPoint& at : handles)
            EXPECT_TRUE(IsBlack(image, at + wxPoint(4, 4))) << at.x << "," << at.y;
    }

    // A thick border: 100 of 1000 box pixels on a 133-pixel crop is 13.
    box_->SetBorderWidth(100);
    image = Painted();
    EXPECT_TRUE(IsRed(image, {120, 70 + 12}));
    EXPECT_FALSE(IsRed(image, {120, 70 + 14}));
    box_->SetBorderWidth(0);

    // A fade at the left and top: inner bands a tenth (13) in from those sides.
    Gradient fade("lt", Gradient::kLeft | Gradient::kTop);
    box_->SetGradient(&fade);
    image = Painted();
    EXPECT_TRUE(IsRed(image, {111, 120}));
    EXPECT_TRUE(IsRed(image, {120, 94}));
    EXPECT_FALSE(IsRed(image, {114, 120}));
    EXPECT_FALSE(IsRed(image, {230, 120})) << "no band in from the right";
    box_->SetGradient(nullptr);

    // An invalid colour is ignored; a valid one is taken.
    box_->SetFrameColour(wxColour());
    EXPECT_TRUE(IsRed(Painted(), {120, 82}));
    box_->SetFrameColour(*wxBLUE);
    image = Painted();
    EXPECT_EQ(image.GetBlue(120, 82), 255);
    EXPECT_EQ(image.GetRed(120, 82), 0);
}

TEST_F(CropBoxTest, OpacityAndShape)
{
    const wxPoint inside(166, 130);
    wxImage image = Painted();
    const int solid = image.GetRed(inside.x, inside.y);
    EXPECT_NEAR(solid, CountingImageProxy::kColour.Red(), 8);
    box_->SetOpacity(50);
    image = Painted();
    EXPECT_GT(image.GetRed(inside.x, inside.y), solid + 60) << "paler over white";
    EXPECT_GT(image.GetBlue(inside.x, inside.y), CountingImageProxy::kColour.Blue() + 30);
    box_->SetOpacity(100);

    // The ellipse touches the frame: on its diagonal it crosses (215, 101).
    EllipseShape ellipse;
    EXPECT_FALSE(IsRed(Painted(), {215, 101}));
    box_->SetShape(&ellipse);
    image = Painted();
    bool outline = false;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            outline = outline || IsRed(image, {215 + dx, 101 + dy});
    EXPECT_TRUE(outline);
}

// A box whose border takes all of it, and a picture that did not load: no
// frame, no handles, presses ignored, nothing posted, the crop kept.
TEST_F(CropBoxTest, EmptyBoxOrPictureShowsNoCrop)
{
    struct Case {
        wxSize picture, box;
    };
    const Case cases[] = {{{600, 400}, {0, 1000}}, {{0, 0}, {1000, 1000}}};
    for (const Case& c : cases) {
        Make(c.picture, c.box);
        const wxImage image = Painted();
        int marks = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                marks += IsRed(image, {x, y}) || IsBlack(image, {x, y});
        EXPECT_EQ(marks, 0) << c.box.x;
        Drag(wxPoint(200, 150), wxPoint(250, 150));
        Drag(wxPoint(2, 150), wxPoint(250, 150));
        EXPECT_FALSE(box_->HasCapture());
        WaitFor([] { return true; });
        EXPECT_EQ(changes_, 0);
        EXPECT_EQ(box_->GetCropRect(), wxRect(150, 100, 200, 0));
    }
}

// The real pointer on the test display (alone: it moves the shared pointer).
class CropBoxScreenTest : public CropBoxTest {
protected:
    void PointerTo(const wxPoint& at)
    {
        const wxPoint screen = box_->ClientToScreen(at);
        wxUIActionSimulator().MouseMove(screen);
        WaitFor([&] { return wxGetMousePosition() == screen; });
    }
};

TEST_F(CropBoxScreenTest, RealDragMovesTheCrop)
{
    frame_->Raise();
    PointerTo(wxPoint(160, 150));
    wxUIActionSimulator().MouseDown();
    ASSERT_TRUE(WaitFor([this] { return box_->GetGeometry().IsDragging(); }));
    PointerTo(wxPoint(200, 150));
    ASSERT_TRUE(WaitFor([this] { return box_->GetGeometry().GetScreenCrop().x == 140; }));
    wxUIActionSimulator().MouseUp();
    ASSERT_TRUE(WaitFor([this] { return changes_ > 0; }));
    WaitFor([] { return true; });
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(box_->GetCropRect(), wxRect(210, 100, 199, 199));
}

TEST_F(CropBoxScreenTest, ReleaseOutsideEndsAtTheLimit)
{
    frame_->Raise();
    PointerTo(wxPoint(160, 150));
    wxUIActionSimulator().MouseDown();
    ASSERT_TRUE(WaitFor([this] { return box_->GetGeometry().IsDragging(); }));
    // Beyond the panel's bottom-right corner: the crop stops at the
    // picture's right and bottom edges.
    PointerTo(wxPoint(480, 380));
    ASSERT_TRUE(WaitFor([this] { return box_->GetGeometry().GetScreenCrop().x == 267; }));
    wxUIActionSimulator().MouseUp();
    ASSERT_TRUE(WaitFor([this] { return changes_ > 0; }));
    EXPECT_FALSE(box_->GetGeometry().IsDragging());
    // At the right and bottom edges of the display, converted back: the
    // right edge comes to 599, a panel pixel being 1.5 picture pixels.
    EXPECT_EQ(box_->GetCropRect(), wxRect(400, 201, 199, 199));
}

} // namespace cropbox_test
