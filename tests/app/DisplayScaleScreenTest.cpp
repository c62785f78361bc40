// The designer's own windows at twice the display scale: a customer with a
// 4K screen run at GDK_SCALE=2 must see the designer's texts as large
// relative to their fields as at scale 1, beside the toolkit's, and its
// pictures sharp and seamless. GTK reads GDK_SCALE once, when it starts, so
// each scale is a copy of this test on an Xvfb display of its own, 1366x768
// logical pixels either way; each copy opens the windows of the table,
// reads what the X server shows, in device pixels, and reports it line by
// line; this test compares the two reports.
#include "shell/Application.h"
#include "shell/MainDialog.h"
#include "shell/MainDialogPlugin.h"
#include "controls/BackgroundButton.h"
#include "controls/CheckBoxText.h"
#include "controls/GuiStyle.h"
#include "controls/RadioButtonText.h"
#include "document/BookFileRegistry.h"
#include "foundation/UTF8.h"
#include "foundation/platform/DisplayScale.h"
#include "foundation/platform/FileCopy.h"
#include "order/CustomerDataDialog.h"
#include "order/ShoppingCartDialog.h"
#include "products/EntryDialog.h"
#include "products/NewCanvasDialog.h"
#include "products/ProductSettings.h"
#include "render/DeviceBitmap.h"
#include "render/FontRegistry.h"
#include "resources/PageLayout.h"
#include "resources/ResourceStore.h"
#include "shop/PriceListStore.h"
#include "cart/ShoppingCart.h"
#include "records/CustomerData.h"
#include "tests/support/CopyOfThisTest.h"
#include "tests/support/EventPump.h"
#include "tests/support/PrivateDisplay.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/WindowManagerProbe.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char kMarker[] = "VELLORA_DISPLAY_SCALE_COPY";

// The logical screen of every copy: a laptop's.
constexpr int kLogicalWidth = 1366;
constexpr int kLogicalHeight = 768;

// Two texts differ by at most this many logical pixels in height, and in
// where they stand against their field, between the scales: glyphs snap
// to whole device pixels, which are half as large at scale 2.
constexpr double kTolerance = 2.0;

// ---- what the copies read off the screen ---------------------------------

// Where a text lies in its window, as fractions of the window's width and
// height: a button's rounded corners and a combo box's frame and arrow are
// left out, so that what differs from the background there is the text.
struct Crop {
    double left, top, right, bottom;
};
constexpr Crop kWholeWindow{0, 0, 1, 1};
constexpr Crop kButtonFace{0.2, 0.15, 0.8, 0.85};
constexpr Crop kEntryText{0.03, 0.15, 0.6, 0.85};
constexpr Crop kSpinText{0.03, 0.15, 0.3, 0.85};

using Finder = std::function<wxWindow*(wxWindow* page)>;

// A text and the field it belongs to: a label and the entry beside it, or
// the text inside a button, a combo box or a spin field (then both are the
// same window). "designer": a text the designer draws or lays out in its
// own font (skinned labels and buttons); "toolkit": a text a toolkit
// control draws.
struct TextOnField {
    std::string what;
    Finder text;
    Finder field;
    Crop crop;
};

struct ShownWindow {
    std::string name;
    std::function<MainDialogPlugin*(GuiStyle* style, MainDialog* host)> make;
    std::vector<TextOnField> texts;
    // A skin picture the window shows, checked for blur: the window that
    // draws it and where it lies in that window (logical pixels).
    Finder picture;
    std::function<wxRect(wxWindow* shown)> pictureArea;
};

template <typename Kind>
Kind* FindFirst(wxWindow* window, const std::function<bool(Kind*)>& wanted)
{
    if (auto* kind = dynamic_cast<Kind*>(window); kind && wanted(kind))
        return kind;
    for (wxWindow* child : window->GetChildren())
        if (Kind* found = FindFirst<Kind>(child, wanted))
            return found;
    return nullptr;
}

Finder ByLabel(const wxString& label)
{
    return [label](wxWindow* page) { return wxWindow::FindWindowByLabel(label, page); };
}

Finder ById(int id)
{
    return [id](wxWindow* page) { return page->FindWindow(id); };
}

// The captured pixels of a window, in device pixels, relative to `origin`
// (the host's top left on the screen, logical) at `scale`.
wxRect DeviceRect(wxWindow* window, const wxPoint& origin, double scale, const Crop& crop)
{
    const wxRect logical = window->GetScreenRect();
    const double x = (logical.x - origin.x) + crop.left * logical.width;
    const double y = (logical.y - origin.y) + crop.top * logical.height;
    const double right = (logical.x - origin.x) + crop.right * logical.width;
    const double bottom = (logical.y - origin.y) + crop.bottom * logical.height;
    const int left = int(std::lround(x * scale));
    const int top = int(std::lround(y * scale));
    return wxRect(left, top, int(std::lround(right * scale)) - left,
                  int(std::lround(bottom * scale)) - top);
}

// The same for a part of the window, `area` in the window's logical pixels.
wxRect DeviceRect(wxWindow* window, const wxPoint& origin, double scale, const wxRect& area)
{
    const wxPoint at = window->GetScreenPosition() - origin + area.GetPosition();
    return wxRect(int(std::lround(at.x * scale)), int(std::lround(at.y * scale)),
                  int(std::lround(area.width * scale)), int(std::lround(area.height * scale)));
}

int Difference(const unsigned char* a, const unsigned char* b)
{
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// The rows of `region` that hold ink: pixels far from the region's most
// frequent colour (its background). The first and the last such row, or
// -1, -1.
std::pair<int, int> InkRows(const wxImage& shot, const wxRect& region)
{
    const wxRect inside = region.Intersect(wxRect(shot.GetSize()));
    std::map<unsigned, int> counts;
    for (int y = inside.y; y < inside.GetBottom() + 1; ++y)
        for (int x = inside.x; x < inside.GetRight() + 1; ++x) {
            const unsigned char* p = shot.GetData() + 3 * (size_t(y) * shot.GetWidth() + x);
            ++counts[(unsigned(p[0]) << 16) | (unsigned(p[1]) << 8) | p[2]];
        }
    if (counts.empty())
        return {-1, -1};
    unsigned background = 0;
    int most = 0;
    for (const auto& [colour, count] : counts)
        if (count > most) {
            most = count;
            background = colour;
        }
    const unsigned char back[3] = {static_cast<unsigned char>(background >> 16),
                                   static_cast<unsigned char>(background >> 8),
                                   static_cast<unsigned char>(background)};
    // Ink is what differs from the background by more than half of what
    // the text's cores do: a field's grey frame is no ink beside black
    // letters, and a glyph's faint anti-aliased edge counts at neither
    // scale, so that both measure the same letters.
    int strongest = 0;
    for (int y = inside.y; y < inside.GetBottom() + 1; ++y)
        for (int x = inside.x; x < inside.GetRight() + 1; ++x)
            strongest = std::max(
                strongest,
                Difference(shot.GetData() + 3 * (size_t(y) * shot.GetWidth() + x), back));
    const int ink = std::max(strongest / 2, 60);
    int first = -1, last = -1;
    for (int y = inside.y; y < inside.GetBottom() + 1; ++y)
        for (int x = inside.x; x < inside.GetRight() + 1; ++x) {
            const unsigned char* p = shot.GetData() + 3 * (size_t(y) * shot.GetWidth() + x);
            if (Difference(p, back) > ink) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    return {first, last};
}

// Luminance, for the seam search.
int Luma(const wxImage& image, int x, int y)
{
    return (299 * image.GetRed(x, y) + 587 * image.GetGreen(x, y) + 114 * image.GetBlue(x, y)) /
           1000;
}

// Columns of a skinned button's face, above its label, that stand out from
// the face: the slices' colours run down the face, each row one colour from
// end to end, so where two slices meet and each one's edge fades, a thin
// line runs down it. Counted are columns off the row's colour in most rows.
int SeamColumns(const wxImage& button, double scale)
{
    const int margin = int(std::lround(4 * scale));
    const int top = button.GetHeight() * 15 / 100;
    const int bottom = button.GetHeight() * 28 / 100;
    std::vector<int> offRows(size_t(std::max(button.GetWidth(), 0)), 0);
    for (int y = top; y <= bottom; ++y) {
        std::map<int, int> counts;
        for (int x = margin; x < button.GetWidth() - margin; ++x)
            ++counts[Luma(button, x, y)];
        int face = 0, most = 0;
        for (const auto& [luma, count] : counts)
            if (count > most) {
                most = count;
                face = luma;
            }
        for (int x = margin; x < button.GetWidth() - margin; ++x)
            if (std::abs(Luma(button, x, y) - face) > 8)
                ++offRows[size_t(x)];
    }
    int seams = 0;
    for (const int rows : offRows)
        if (rows * 2 > bottom - top + 1)
            ++seams;
    return seams;
}

// The 2 x 2 blocks of device pixels of a picture shown at twice the scale
// that are not one colour: a picture enlarged by the display server blends
// neighbouring pixels (blur); one drawn from its device copy repeats each
// of its pixels.
std::pair<int, int> MixedBlocks(const wxImage& shot, const wxRect& picture)
{
    int mixed = 0, blocks = 0;
    for (int y = picture.y; y + 1 <= picture.GetBottom(); y += 2)
        for (int x = picture.x; x + 1 <= picture.GetRight(); x += 2) {
            const unsigned char* a = shot.GetData() + 3 * (size_t(y) * shot.GetWidth() + x);
            const unsigned char* b = a + 3;
            const unsigned char* c = a + 3 * size_t(shot.GetWidth());
            const unsigned char* d = c + 3;
            ++blocks;
            if (Difference(a, b) + Difference(a, c) + Difference(a, d) > 0)
                ++mixed;
        }
    return {mixed, blocks};
}

// Whether the picture has more than one colour (an empty screen has one).
bool HasContent(const wxImage& image)
{
    const unsigned char* data = image.GetData();
    const size_t size = 3 * size_t(image.GetWidth()) * size_t(image.GetHeight());
    for (size_t i = 3; i < size; ++i)
        if (data[i] != data[i % 3])
            return true;
    return false;
}

// Waits until the X server shows `window` drawn and standing still: three
// captures in a row alike, with content. The capture then.
wxImage SteadyCapture(const WindowManagerProbe& probe, wxWindow* window, double scale)
{
    constexpr int kAlike = 3;
    const wxRect logical = window->GetScreenRect();
    const wxRect device(int(std::lround(logical.x * scale)), int(std::lround(logical.y * scale)),
                        int(std::lround(logical.width * scale)),
                        int(std::lround(logical.height * scale)));
    wxImage last;
    int alike = 0;
    const bool steady = DispatchEventsUntil([&] {
        window->Update();
        wxImage now = probe.CaptureScreen(device);
        const bool same = last.IsOk() && now.IsOk() && now.GetSize() == last.GetSize() &&
                          std::equal(now.GetData(),
                                     now.GetData() + 3 * now.GetWidth() * now.GetHeight(),
                                     last.GetData());
        alike = same && HasContent(now) ? alike + 1 : 0;
        last = now;
        return alike >= kAlike;
    });
    return steady ? last : wxImage();
}

void Report(const std::string& line)
{
    std::printf("report|%s\n", line.c_str());
    std::fflush(stdout);
}

// In a copy: opens each window of the table in a wizard host, as the
// designer does, and reports its texts and pictures as the screen shows
// them; the picture of each goes to the build folder for review.
void MeasureShownWindows()
{
    Application* app = GetApplication();
    GuiStyle* style = app->GetSkin();
    ASSERT_NE(style, nullptr);
    WindowManagerProbe probe;
    ASSERT_TRUE(probe.IsOpen());

    ProductSettings settings;
    settings.Init(kProductCanvas);
    CustomerData customer;
    customer.billing.country = L"Deutschland";
    // The demo price list: it offers the options the cart shows as check
    // boxes.
    PriceListStore* prices = app->GetPriceListStore();
    ASSERT_TRUE(CopyFileOverwrite(std::string(VELLORA_BUILD_DIR) + "/server/prices/pricelist.xml",
                                  ToUTF8(prices->GetPath())));
    ASSERT_TRUE(prices->Load());
    ShoppingCart cart(prices->GetModel(), CouponQuery(), kPaymentInvoice, L"DE");
    Book* book = LoadBookFile(wxString::FromUTF8(VELLORA_BUILD_DIR) +
                              L"/demo-books/Fotobuch A4 Hardcover.vl");
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(cart.AddDocument(book));

    const auto checkBoxText = [](wxWindow* page) -> wxWindow* {
        return FindFirst<CheckBoxText>(page, [](CheckBoxText*) { return true; });
    };
    const auto radioText = [](const wxString& label) -> Finder {
        return [label](wxWindow* page) -> wxWindow* {
            return FindFirst<RadioButtonText>(
                page, [&](RadioButtonText* text) { return text->GetLabel() == label; });
        };
    };
    const auto partnerOf = [](Finder text) -> Finder {
        return [text](wxWindow* page) -> wxWindow* {
            wxWindow* found = text(page);
            if (auto* check = dynamic_cast<CheckBoxText*>(found))
                return check->GetPartner();
            if (auto* radio = dynamic_cast<RadioButtonText*>(found))
                return radio->GetPartner();
            return nullptr;
        };
    };
    const auto spinField = [](wxWindow* page) -> wxWindow* {
        return FindFirst<wxSpinCtrl>(page, [](wxSpinCtrl*) { return true; });
    };
    // The photo book's picture on its product button, inside the button's
    // padding, above its label.
    const auto bookButton = ById(EntryDialog::kNewProduct + kProductPhotoBook);
    const auto bookPicture = [](wxWindow* button) {
        const wxSize picture = LogicalSize(ResourceStore::GetBitmap(L"button-Vellora"));
        constexpr int kPadding = 8;
        return wxRect(kPadding, kPadding, button->GetSize().x - 2 * kPadding, picture.y);
    };

    const ShownWindow windows[] = {
        {"start page",
         [](GuiStyle* skin, MainDialog* host) { return EntryDialog::Create(skin, host); },
         {{"designer: Programm beenden", ByLabel(L"Programm beenden"),
           ByLabel(L"Programm beenden"), kButtonFace}},
         bookButton, bookPicture},
        {"canvas wizard page",
         [&settings](GuiStyle* skin, MainDialog* host) {
             return new NewCanvasDialog(&settings, skin, host, L"Ihre Leinwand");
         },
         {{"designer: Weiter >", ByLabel(L"Weiter >"), ByLabel(L"Weiter >"), kButtonFace},
          {"toolkit: Format:", ByLabel(L"Format:"), ById(NewCanvasDialog::kFormatListId),
           kWholeWindow}},
         Finder(), nullptr},
        {"customer page",
         [&customer](GuiStyle* skin, MainDialog* host) {
             return new CustomerDataDialog(skin, host, &customer);
         },
         {{"designer: Vorname *", ByLabel(L"Vorname *"),
           ById(CustomerDataDialog::kBillingFirstname), kWholeWindow},
          {"designer: Frau", radioText(L"Frau"), partnerOf(radioText(L"Frau")), kWholeWindow},
          {"toolkit: Deutschland", ById(CustomerDataDialog::kBillingCountry),
           ById(CustomerDataDialog::kBillingCountry), kEntryText}},
         Finder(), nullptr},
        {"cart",
         [&cart](GuiStyle* skin, MainDialog* host) {
             return new ShoppingCartDialog(skin, host, &cart);
         },
         {{"designer: the first option", checkBoxText, partnerOf(checkBoxText), kWholeWindow},
          {"toolkit: the copies", spinField, spinField, kSpinText}},
         Finder(), nullptr},
    };

    for (const ShownWindow& shown : windows) {
        SCOPED_TRACE(shown.name);
        auto* host = new MainDialog(false, style, nullptr, L"Vellora");
        MainDialogPlugin* page = shown.make(style, host);
        host->AddPage(page);
        host->Show();
        const double scale = GetDeviceScale(host);
        const wxImage shot = SteadyCapture(probe, host, scale);
        ASSERT_TRUE(shot.IsOk()) << "the window was never drawn";
        shot.SaveFile(wxString::FromUTF8(VELLORA_BUILD_DIR) +
                          wxString::Format("/display-scale-%s@%gx.png", shown.name, scale),
                      wxBITMAP_TYPE_PNG);
        const wxPoint origin = host->GetScreenPosition();
        for (const TextOnField& pair : shown.texts) {
            wxWindow* text = pair.text(page);
            wxWindow* field = pair.field(page);
            ASSERT_NE(text, nullptr) << pair.what;
            ASSERT_NE(field, nullptr) << pair.what;
            const std::pair<int, int> ink =
                InkRows(shot, DeviceRect(text, origin, scale, pair.crop));
            const wxRect fieldRect = DeviceRect(field, origin, scale, kWholeWindow);
            std::ostringstream line;
            // Ink height, its centre less the field's centre (twice, to stay
            // whole), the field's height: device pixels.
            line << "text|" << shown.name << "|" << pair.what << "|"
                 << (ink.first < 0 ? 0 : ink.second - ink.first + 1) << "|"
                 << (ink.first + ink.second) - (2 * fieldRect.y + fieldRect.height - 1) << "|"
                 << fieldRect.height << "|" << scale;
            Report(line.str());
        }
        if (shown.picture) {
            wxWindow* picture = shown.picture(page);
            ASSERT_NE(picture, nullptr);
            const std::pair<int, int> blocks =
                MixedBlocks(shot, DeviceRect(picture, origin, scale, shown.pictureArea(picture)));
            Report("picture|" + shown.name + "|" + std::to_string(blocks.first) + "|" +
                   std::to_string(blocks.second) + "|" + std::to_string(scale));
        }
        host->Destroy();
        PumpPendingEvents();
    }

    // A menu button of the main window's row, wider than its slices.
    auto* frame = new wxFrame(nullptr, wxID_ANY, L"Vellora", wxPoint(40, 40), wxSize(300, 120));
    auto* panel = new wxPanel(frame);
    panel->SetBackgroundColour(*wxWHITE);
    wxWindow* button = style->CreateMenuButton(panel, wxID_ANY, L"Datei");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(button, 0, wxALL, 20);
    button->SetMinSize(wxSize(180, -1));
    panel->SetSizer(row);
    frame->Show();
    frame->Layout();
    const double scale = GetDeviceScale(frame);
    const wxImage face = SteadyCapture(probe, button, scale);
    ASSERT_TRUE(face.IsOk()) << "the menu button was never drawn";
    face.SaveFile(wxString::FromUTF8(VELLORA_BUILD_DIR) +
                      wxString::Format("/display-scale-menu-button@%gx.png", scale),
                  wxBITMAP_TYPE_PNG);
    Report("seams|menu button|" + std::to_string(SeamColumns(face, scale)) + "|" +
           std::to_string(scale));
    frame->Destroy();
    PumpPendingEvents();

    // The resolutions the designer sizes its fonts and new text boxes by.
    Report("resolutions|" + std::to_string(GetScreenDPI()) + "|" +
           std::to_string(GetDisplayDPI()));

    settings.Release();
    Report("end");
}

// ---- the test ------------------------------------------------------------

struct TextMeasure {
    int ink = 0;
    int offset = 0; // twice the ink's centre less the field's
    int field = 0;
};

struct ScaleReport {
    double scale = 0;
    std::map<std::string, TextMeasure> texts;
    std::map<std::string, std::pair<int, int>> pictures;
    std::map<std::string, int> seams;
    int screenDPI = 0;
    int displayDPI = 0;
    bool ended = false;
};

std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> parts;
    std::stringstream stream(line);
    std::string part;
    while (std::getline(stream, part, '|'))
        parts.push_back(part);
    return parts;
}

// Runs the windows in a copy of this test at `scale` on a display of
// 1366x768 logical pixels and collects its report.
ScaleReport MeasureAt(int scale)
{
    ScaleReport report;
    PrivateDisplay display(kLogicalWidth * scale, kLogicalHeight * scale);
    EXPECT_TRUE(display.IsRunning()) << "Xvfb did not start (package xvfb)";
    if (!display.IsRunning())
        return report;
    ScopedTempDir temp;
    ChildProcess copy;
    EXPECT_TRUE(StartCopyOfThisTest(
        copy, kMarker, temp.Path(),
        {display.DisplayVariable(), "GDK_SCALE=" + std::to_string(scale), "NO_AT_BRIDGE=1"}));
    std::string line;
    while (copy.ReadLine(line, std::chrono::minutes(5))) {
        // What else the copy says (its failures) goes with this test's output.
        if (line.rfind("report|", 0) != 0) {
            std::fprintf(stderr, "copy at scale %d: %s\n", scale, line.c_str());
            continue;
        }
        const std::vector<std::string> parts = Split(line);
        if (parts.size() == 2 && parts[1] == "end") {
            report.ended = true;
            break;
        }
        if (parts.size() == 8 && parts[1] == "text") {
            report.texts[parts[2] + ": " + parts[3]] = {std::stoi(parts[4]), std::stoi(parts[5]),
                                                        std::stoi(parts[6])};
            report.scale = std::stod(parts[7]);
        } else if (parts.size() == 6 && parts[1] == "picture") {
            report.pictures[parts[2]] = {std::stoi(parts[3]), std::stoi(parts[4])};
        } else if (parts.size() == 5 && parts[1] == "seams") {
            report.seams[parts[2]] = std::stoi(parts[3]);
        } else if (parts.size() == 4 && parts[1] == "resolutions") {
            report.screenDPI = std::stoi(parts[2]);
            report.displayDPI = std::stoi(parts[3]);
        }
    }
    EXPECT_EQ(copy.WaitForExit(std::chrono::minutes(5)), 0)
        << "the copy at scale " << scale << " failed: its output is above";
    return report;
}

// Each text of the designer's windows is as large relative to its field,
// and stands as high beside it, at GDK_SCALE=2 as at 1 (within a pixel or
// two); a label is not a third of its field at 4K and no radio label sits
// above its circle. The toolkit's texts beside them show the measure is
// fair. The skin's pictures have no seams and are not blurred.
TEST(DisplayScaleScreenTest, DesignerWindowsLookAlikeAtTwiceTheScale)
{
    if (IsCopyOfThisTest(kMarker)) {
        MeasureShownWindows();
        return;
    }
    const ScaleReport plain = MeasureAt(1);
    const ScaleReport doubled = MeasureAt(2);
    ASSERT_TRUE(plain.ended && doubled.ended) << "a copy stopped before its end";
    ASSERT_DOUBLE_EQ(plain.scale, 1.0);
    ASSERT_DOUBLE_EQ(doubled.scale, 2.0) << "GDK_SCALE=2 was not taken";

    ASSERT_FALSE(plain.texts.empty());
    for (const auto& [what, one] : plain.texts) {
        SCOPED_TRACE(what);
        const auto found = doubled.texts.find(what);
        ASSERT_NE(found, doubled.texts.end());
        const TextMeasure& two = found->second;
        ASSERT_GT(one.ink, 0) << "no text found at scale 1";
        ASSERT_GT(one.field, 0);
        ASSERT_GT(two.field, 0);
        // Relative to the field, in the field's pixels at scale 1.
        const double relativeOne = double(one.ink) / one.field;
        const double relativeTwo = double(two.ink) / two.field;
        EXPECT_NEAR(relativeTwo * one.field, relativeOne * one.field, kTolerance)
            << "text " << one.ink << " of a field of " << one.field << " pixels at scale 1, "
            << two.ink << " of " << two.field << " device pixels at scale 2";
        EXPECT_NEAR(two.offset / 4.0, one.offset / 2.0, kTolerance)
            << "the text's centre lies " << one.offset / 2.0 << " pixels off its field's at "
            << "scale 1, " << two.offset / 4.0 << " logical pixels at scale 2";
    }
    for (const auto& [what, blocks] : doubled.pictures) {
        SCOPED_TRACE(what);
        ASSERT_GT(blocks.second, 0);
        EXPECT_EQ(blocks.first, 0) << blocks.first << " of " << blocks.second
                                   << " blocks of 2 x 2 device pixels blend their neighbours";
    }
    // The device scale is the window system's to apply: the resolutions
    // that the designer's fonts and new text boxes are sized by are those
    // of the logical pixels (they were doubled, and text halved).
    EXPECT_EQ(doubled.screenDPI, plain.screenDPI);
    EXPECT_EQ(doubled.displayDPI, plain.displayDPI);
    for (const ScaleReport* report : {&plain, &doubled}) {
        ASSERT_FALSE(report->seams.empty());
        for (const auto& [what, seams] : report->seams)
            EXPECT_EQ(seams, 0) << what << " at scale " << report->scale;
    }
}

} // namespace
