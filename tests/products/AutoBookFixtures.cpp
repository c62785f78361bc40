/*
 * Supplies the data for the photo book tests: pictures with a chosen orientation, a small layout
 * format, a predictable replacement for random draws and a price list. MakePictures owns the
 * pictures and Borrow lends them out as the plain pointers a filler takes. The format and the
 * prices are put together as XML text; the format is also parsed, so tests use layouts that came
 * through the real reader.
 */
#include "tests/products/AutoBookFixtures.h"

#include "render/ImageProducts.h"
#include "resources/PageLayoutMap.h"

#include "tests/support/LayoutFixtures.h"

ImagePtr SizedProxy::CreateImage(const wxSize& size)
{
    return MakeBlackImage(size);
}

// The picture at index k belongs to character k and is named after it, such as bild00.jpg for the
// first. Any character other than 'L' gives a portrait.
std::vector<RefPtr<ImageProxy>> MakePictures(const std::string& orientations)
{
    std::vector<RefPtr<ImageProxy>> pictures;
    int number = 0;
    for (const char kind : orientations) {
        const wxSize size = kind == 'L' ? wxSize(300, 200) : wxSize(200, 300);
        pictures.push_back(
            MakeRef<SizedProxy>(size, 1, wxString::Format("bild%02d.jpg", number++)));
    }
    return pictures;
}

// The result owns nothing: the vector passed in must outlive it and whatever keeps the pointers,
// so do not pass a temporary.
std::vector<ImageProxy*> Borrow(const std::vector<RefPtr<ImageProxy>>& pictures)
{
    std::vector<ImageProxy*> raw;
    for (const auto& picture : pictures)
        raw.push_back(picture.get());
    return raw;
}

namespace {

// One frame set per side, the same boxes on both.
std::string Layout(const std::string& name, const std::string& frames,
                   const std::string& group = "")
{
    // Without a group the attribute is left out altogether. Names go into the XML unescaped, so
    // they must not contain quotes or markup characters.
    std::string groupAttribute = group.empty() ? "" : " groupName=\"" + group + "\"";
    return "<ContentLayout name=\"" + name + "\"" + groupAttribute + ">" +
           "<Frameset for=\"content-left\">" + frames + "</Frameset>" +
           "<Frameset for=\"content-right\">" + frames + "</Frameset>" +
           "<Frameset for=\"cover\">" + frames + "</Frameset></ContentLayout>";
}

std::string Box(const char* type, int x, int y, int width, int height)
{
    return std::string("<Frame type=\"") + type + "\" positionX=\"" + std::to_string(x) +
           "\" positionY=\"" + std::to_string(y) + "\" width=\"" + std::to_string(width) +
           "\" height=\"" + std::to_string(height) + "\"/>";
}

} // namespace

std::unique_ptr<PageLayoutMap> MakeAutoFormat()
{
    FormatFixture format("Auto");
    format.attributes = R"(type="Vellora" width="2000" height="800" pageWidth="1000" )"
                        R"(pageHeight="800" dpi="300" maxScaling="2")";
    format.covers = R"(<Covers><Cover name="Heft" type="pages" pageWidth="1100" )"
                    R"(pageHeight="900"/></Covers>)";
    const std::string wide1 = Box("image", 50, 50, 400, 300);
    const std::string wide2 = Box("image", 50, 400, 400, 300);
    const std::string tall1 = Box("image", 500, 50, 300, 400);
    const std::string tall2 = Box("image", 600, 300, 300, 400);
    // Tests rely on what is absent: no layout has three wide or two tall boxes alone, which forces
    // the choice of fewer pictures. They also rely on "L" standing before "L2", as draw 0 expects
    // the first and the highest draw the last.
    format.contentLayouts =
        "<ContentLayouts>" + Layout("LL", wide1 + wide2) + Layout("P", tall1) +
        Layout("L", wide1) + Layout("L2", wide2) + Layout("LP", wide1 + tall1) +
        Layout("LLPP", wide1 + wide2 + tall1 + tall2) +
        Layout("Titelseite", Box("image", 0, 0, 1000, 800), "Titel") +
        Layout("Nur Text", Box("text", 100, 100, 800, 100)) +
        Layout("Titel", Box("text", 100, 600, 800, 150)) + "</ContentLayouts>";
    return ParseLayouts(LayoutFile({format.Xml()}));
}

std::function<int32_t()> ConstantDraw(int32_t value)
{
    return [value] { return value; };
}

// Counts start at 24 and rise by 2 until `count` of them have a real price. The `unpriced` one
// gets price -1 and comes on top: count 2 with unpriced 26 gives 24 at 2240, 26 at -1 and 28 at
// 2280. An `unpriced` that the loop does not reach has no effect.
std::string HardcoverPrices(int count, int unpriced)
{
    std::string counts;
    for (int pages = 24, priced = 0; priced < count; pages += 2) {
        const bool skip = pages == unpriced;
        counts += "<PageCount count=\"" + std::to_string(pages) + "\" price=\"" +
                  std::to_string(skip ? -1 : 2000 + pages * 10) + "\" weight=\"900\"/>";
        priced += skip ? 0 : 1;
    }
    return R"(<PageLayout name="A4 hoch" tax="7" group="buch"><Covers>)"
           R"(<Cover name="Hardcover"><PageCounts>)" +
           counts + "</PageCounts></Cover></Covers></PageLayout>";
}
