// The demo client's pictures as the build stages them: each button and tile
// that stands beside others for something else shows a picture of its own,
// so that a user tells them apart without hovering. The choices of the
// wizards are read from the staged formats, so a format added without its
// pictures is caught too.

#include "resources/LayoutFile.h"
#include "resources/PageLayout.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/image.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A picture shows something when at least this share of its visible pixels
// stands out from its row's typical colour (a plain plate shows nothing: its
// rows are even, up to the gradient and the edge).
constexpr double kMinDrawnShare = 0.04;
// Two pictures look alike when fewer than this share of their pixels differ
// clearly.
constexpr double kMinDifferentShare = 0.03;
constexpr int kClearly = 48;

int Distance(const wxImage& a, int ax, int ay, const wxImage& b, int bx, int by)
{
    int distance = 0;
    distance = std::max(distance, std::abs(a.GetRed(ax, ay) - b.GetRed(bx, by)));
    distance = std::max(distance, std::abs(a.GetGreen(ax, ay) - b.GetGreen(bx, by)));
    distance = std::max(distance, std::abs(a.GetBlue(ax, ay) - b.GetBlue(bx, by)));
    if (a.HasAlpha() && b.HasAlpha())
        distance = std::max(distance, std::abs(a.GetAlpha(ax, ay) - b.GetAlpha(bx, by)));
    return distance;
}

bool Visible(const wxImage& image, int x, int y)
{
    return !image.HasAlpha() || image.GetAlpha(x, y) > 128;
}

// The share of visible pixels that differ clearly from the row's middle
// pixel in colour order.
double DrawnShare(const wxImage& image)
{
    long drawn = 0;
    long visible = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        std::vector<int> row;
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (Visible(image, x, y))
                row.push_back(x);
        }
        if (row.empty())
            continue;
        std::vector<int> byBrightness = row;
        std::sort(byBrightness.begin(), byBrightness.end(), [&](int a, int b) {
            return image.GetRed(a, y) + image.GetGreen(a, y) + image.GetBlue(a, y) <
                   image.GetRed(b, y) + image.GetGreen(b, y) + image.GetBlue(b, y);
        });
        const int middle = byBrightness[byBrightness.size() / 2];
        for (int x : row) {
            ++visible;
            if (Distance(image, x, y, image, middle, y) > kClearly)
                ++drawn;
        }
    }
    return visible == 0 ? 0.0 : double(drawn) / visible;
}

// The share of pixels that differ clearly; pictures of different sizes
// differ wholly.
double DifferentShare(const wxImage& a, const wxImage& b)
{
    if (a.GetSize() != b.GetSize())
        return 1.0;
    long different = 0;
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            if (Distance(a, x, y, b, x, y) > kClearly)
                ++different;
        }
    }
    return double(different) / (long(a.GetWidth()) * a.GetHeight());
}

// The pictures that stand side by side on one page, by their resource keys.
struct Family {
    std::string what;
    std::vector<wxString> keys;
};

// Each key with "button-" and, for pages that mark the chosen one, with
// "button-act-" in front.
std::vector<Family> ButtonFamilies(const std::string& what, const std::vector<wxString>& words,
                                   bool active)
{
    std::vector<Family> families;
    for (const char* prefix : {"button-", "button-act-"}) {
        if (!active && std::string(prefix) == "button-act-")
            continue;
        Family family{what + " (" + prefix + ")", {}};
        for (const wxString& word : words)
            family.keys.push_back(prefix + word);
        families.push_back(family);
    }
    return families;
}

class DemoSkinPicturesTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResourceStore::ResetForTesting();
        ResourceStore::SetInstallDirectory(wxString::FromUTF8(VELLORA_STAGE_DIR));
        layouts_ = LoadPageLayouts(1);
        ASSERT_NE(nullptr, layouts_);
    }
    void TearDown() override { ResourceStore::ResetForTesting(); }

    std::vector<const PageLayout*> OfType(int type) const
    {
        std::vector<const PageLayout*> formats;
        for (size_t i = 0; i < layouts_->GetCount(); ++i) {
            if ((*layouts_)[i].GetType() == type)
                formats.push_back(&(*layouts_)[i]);
        }
        return formats;
    }

    // The cover names of the formats of a type, each once, in file order.
    std::vector<wxString> CoverNames(int type) const
    {
        std::vector<wxString> names;
        for (const PageLayout* format : OfType(type)) {
            for (size_t i = 0; i < format->GetCovers().GetCount(); ++i) {
                const wxString& name = format->GetCovers()[i].GetName();
                if (std::find(names.begin(), names.end(), name) == names.end())
                    names.push_back(name);
            }
        }
        return names;
    }

    std::vector<wxString> FormatNames(std::initializer_list<int> types,
                                      const wxString& prefix = wxString()) const
    {
        std::vector<wxString> names;
        for (int type : types) {
            for (const PageLayout* format : OfType(type))
                names.push_back(prefix + format->GetName());
        }
        return names;
    }

    std::vector<Family> Families() const
    {
        std::vector<Family> all;
        auto add = [&all](const std::vector<Family>& families) {
            all.insert(all.end(), families.begin(), families.end());
        };
        add(ButtonFamilies("the page browser's tools",
                           {"newtext", "newimage", "properties", "copy", "undo", "redo", "delete",
                            "pages", "erase", "props", "grid", "align", "front", "back"},
                           true));
        add(ButtonFamilies("the text box dialog's toggles",
                           {"text-left", "text-center", "text-right", "text-justify",
                            "text-normal", "text-bold", "text-italic", "text-bolditalic", "color"},
                           true));
        add(ButtonFamilies("the image dialog's toggles",
                           {"img-left", "img-normal", "img-right", "mirror-h", "mirror-v",
                            "nocolor", "img-bw", "img-sepia", "img-remove"},
                           true));
        add(ButtonFamilies("the page navigators",
                           {"first", "previous", "next", "last", "tocover", "tofront", "toback",
                            "tocontent"},
                           false));
        add(ButtonFamilies("the welcome page's products",
                           {"Vellora", "Kalender", "Karte", "Flipchart", "Leinwand"}, true));
        // The photo-book page: bindings, then sizes (cover names, not
        // "keine", which no form page offers).
        std::vector<wxString> bindings = CoverNames(kProductPhotoBook);
        add(ButtonFamilies("the photo-book page's bindings", bindings, true));
        add(ButtonFamilies("the photo-book page's sizes", FormatNames({kProductPhotoBook}), true));
        // The card page: the three kinds, then the formats of all of them.
        std::vector<wxString> kinds;
        for (int type : {kProductPostcard, kProductGreetingCard, kProductFoldingCard})
            kinds.push_back(PageLayout::GetProductTypeName(type));
        add(ButtonFamilies("the card page's kinds", kinds, true));
        add(ButtonFamilies("the card page's sizes",
                           FormatNames({kProductPostcard, kProductGreetingCard,
                                        kProductFoldingCard}),
                           true));
        // The flipchart page: its formats, then every format's covers.
        add(ButtonFamilies("the flipchart page's formats", FormatNames({kProductFlipchart}),
                           true));
        add(ButtonFamilies("the flipchart page's bindings", CoverNames(kProductFlipchart), true));
        all.push_back({"the calendar page's formats", FormatNames({kProductCalendar}, "calendar-")});
        all.push_back({"the template pages' empty entries and missing preview",
                       {"empty-book", "empty-calendar", "empty-card", "empty-chart",
                        "template-none"}});
        return all;
    }

    std::unique_ptr<PageLayoutMap> layouts_;
};

TEST_F(DemoSkinPicturesTest, EveryChoiceShowsAPictureOfItsOwn)
{
    const wxBitmap& placeholder = ResourceStore::GetBitmap("no such image");
    size_t pictures = 0;
    for (const Family& family : Families()) {
        SCOPED_TRACE(family.what);
        ASSERT_GE(family.keys.size(), 2u);
        std::vector<wxImage> images;
        for (const wxString& key : family.keys) {
            const wxBitmap& bitmap = ResourceStore::GetBitmap(key);
            ASSERT_NE(&bitmap, &placeholder) << "no picture " << key.utf8_str().data();
            images.push_back(bitmap.ConvertToImage());
            EXPECT_GE(DrawnShare(images.back()), kMinDrawnShare)
                << key.utf8_str().data() << " shows an empty face";
        }
        for (size_t i = 0; i < images.size(); ++i) {
            for (size_t j = i + 1; j < images.size(); ++j)
                EXPECT_GE(DifferentShare(images[i], images[j]), kMinDifferentShare)
                    << family.keys[i].utf8_str().data() << " looks like "
                    << family.keys[j].utf8_str().data();
        }
        pictures += images.size();
    }
    EXPECT_GE(pictures, 100u);
}

// A new picture box shows the placeholder stretched over it: a picture mark
// in its middle, as labs show, and nothing at its edges. It used to be a
// grey field with the word "dummy" in its corner.
TEST_F(DemoSkinPicturesTest, TheEmptyPictureBoxShowsAPictureMarkAndNoWord)
{
    const wxBitmap& placeholder = ResourceStore::GetBitmap("no such image");
    const wxBitmap& bitmap = ResourceStore::GetBitmap("dummy");
    ASSERT_NE(&bitmap, &placeholder);
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_GE(DrawnShare(image), kMinDrawnShare) << "no mark in the middle";
    // The outer fifth on every side is the plain ground.
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    long marked = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool edge = x < w / 5 || x >= w - w / 5 || y < h / 5 || y >= h - h / 5;
            if (edge && Distance(image, x, y, image, 0, 0) > kClearly / 4)
                ++marked;
        }
    }
    EXPECT_EQ(0, marked) << "something is written at the edges";
}

// The checks above tell an empty plate and a shared picture from a drawn one.
TEST_F(DemoSkinPicturesTest, TheChecksCatchAPlainPlateAndACopiedPicture)
{
    const wxImage plate = ResourceStore::GetBitmap("button-middle-large").ConvertToImage();
    EXPECT_LT(DrawnShare(plate), kMinDrawnShare);
    const wxImage undo = ResourceStore::GetBitmap("button-undo").ConvertToImage();
    EXPECT_LT(DifferentShare(undo, undo.Copy()), kMinDifferentShare);
    const wxImage redo = ResourceStore::GetBitmap("button-redo").ConvertToImage();
    EXPECT_GE(DifferentShare(undo, redo), kMinDifferentShare);
}

} // namespace
