// Damaged layout files: seeded byte changes and truncations of valid files.
// The reader must neither crash nor leak (the sanitizer build checks), and
// whatever it still returns must be formats that pass their own checks.

#include "resources/PageLayoutMap.h"
#include "tests/support/LayoutFixtures.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// A file that uses every element and attribute of the format.
std::string RichFile()
{
    // The undamaged file has to parse, since RunMutations stops at once when it gives null; a new
    // value here must keep both formats valid.
    FormatFixture first("Erst");
    first.attributes =
        R"(displayName="Erstes" type="Kalender" width="3508" height="4961" pageWidth="3508" )"
        R"(pageHeight="2480" outerWidth="3508" outerHeight="4961" margin="35" snap="59" )"
        R"(dpi="300" maxScaling="3" minPages="12" maxPages="13" pageIncrement="1" )"
        R"(drawBarcode="false")";
    first.pages = R"(<Pages><Page positionX="0" positionY="0"/><Page positionX="3508"/></Pages>)";
    // A hard cover needs a spine variant at 0 pages. The attribute spine="118" makes it and the
    // Frame directly inside the Cover goes to it, while the Spine child adds a second variant from
    // 40 pages.
    first.covers =
        R"(<Covers><Cover name="H" displayName="Hard" type="hard" width="5575" height="3933" )"
        R"(pageWidth="2551" pageHeight="3579" wrap="177" margin="35" snap="59" spine="118" )"
        R"(background="true" paddingInside="177" coverTop="59">)"
        R"(<Frame type="text" positionY="59" width="118" height="3461"/>)"
        R"(<Spine pages="40" width="142"><Frame type="text" width="142" height="3461"/></Spine>)"
        R"(<UserOptions><Option name="Lack" selection="single"><Value name="ja">Ja</Value>)"
        R"(</Option></UserOptions></Cover><Cover name="D" type="duplex"/></Covers>)";
    // Both frame sets hold an image and then a text: the frame sets of one content layout must
    // agree in the number and types of their frames, or the whole format is dropped.
    first.contentLayouts =
        R"(<ContentLayouts><ContentLayout name="Zwei" groupName="Mehrere">)"
        R"(<Frameset for="content-left"><Frame type="image" positionX="-35" width="1464" )"
        R"(height="3390" angle="90"/><Frame type="text" width="868" height="3390"/></Frameset>)"
        R"(<Frameset for="content-right"><Frame type="image" width="1464" height="3390"/>)"
        R"(<Frame type="text" positionX="1553" width="868" height="3390"/></Frameset>)"
        R"(</ContentLayout></ContentLayouts>)";
    first.backgrounds =
        R"(<Backgrounds><Background name="Sand" content="e8dcc4" for="content"/>)"
        R"(<Background name="Papier" type="image" content="backgrounds\papier.jpg" )"
        R"(for="all"/></Backgrounds>)";
    first.extra =
        R"(<UserOptions><Option name="Papier" displayName="P" selection="multiple">)"
        R"(<Value name="matt">Seiden<!-- c -->matt &amp; <![CDATA[fein]]></Value>)"
        R"(<Heading>Papier</Heading><Description>Oberfl&#228;che</Description></Option>)"
        R"(<Option name="Widmung" selection="custom"/></UserOptions>)"
        R"(<LayoutVariants><LayoutVariant name="Klassisch" module="cal1"/></LayoutVariants>)";
    // The plain second format can outlast damage that makes the first one invalid, so such a run
    // still returns a map to check.
    return LayoutFile({first.Xml(), FormatFixture("Zweit").Xml()});
}

// Checks what the reader promises about every format it returns.
void ExpectSound(const PageLayoutMap& layouts)
{
    // A file without a usable format gives null, not an empty map.
    EXPECT_FALSE(layouts.IsEmpty());
    for (const PageLayout& layout : layouts) {
        EXPECT_TRUE(layout.IsValid());
        EXPECT_NE(0u, layout.GetDpi());
        EXPECT_NE(0u, layout.GetPageWidth());
        EXPECT_NE(0u, layout.GetPageHeight());
        EXPECT_NE(0u, layout.GetMaxScaling());
        // Compares addresses, not names, so a second format of the same name in the list would
        // fail here.
        EXPECT_EQ(&layout, layouts.Find(layout.GetName()));
        for (const ContentLayout& content : layout.GetContentLayouts()) {
            for (const FrameSet& frameSet : content.GetFrameSets()) {
                EXPECT_NE(0u, frameSet.GetRange());
                for (const Frame& frame : frameSet.GetFrames()) {
                    EXPECT_NE(0u, frame.width);
                    EXPECT_NE(0u, frame.height);
                }
            }
        }
    }
}

const char kNastyBytes[] = "<>/=\"'&;!-[]? \t\n0123456789\x80\xC3\xFF";

// Applies one to eight random edits to a copy. The original must not be empty, because case 3
// takes a remainder by its size.
std::string Mutate(const std::string& original, std::mt19937& random)
{
    std::string bytes = original;
    const int edits = 1 + static_cast<int>(random() % 8);
    // An erase or a cut at position 0 can leave nothing; the empty check then ends the loop before
    // the remainder by bytes.size() would divide by zero.
    for (int i = 0; i < edits && !bytes.empty(); ++i) {
        const size_t at = random() % bytes.size();
        switch (random() % 5) {
        case 0:
            bytes[at] = static_cast<char>(bytes[at] ^ (1 << (random() % 8)));
            break;
        case 1:
            // The - 1 keeps the terminating null of the literal out of the choice.
            bytes[at] = kNastyBytes[random() % (sizeof kNastyBytes - 1)];
            break;
        case 2:
            bytes.erase(at, 1 + random() % 16);
            break;
        case 3: // a copy of another stretch of the file, often a whole tag
            // Both substr and the erase above clip a count that runs past the end, so the lengths
            // need no check.
            bytes.insert(at, original.substr(random() % original.size(), 1 + random() % 64));
            break;
        default:
            bytes.resize(at);
            break;
        }
    }
    return bytes;
}

void RunMutations(const std::string& original, uint32_t seed, int runs)
{
    const auto intact = ParseLayouts(original);
    ASSERT_NE(nullptr, intact);
    ExpectSound(*intact);

    std::mt19937 random(seed);
    int survived = 0;
    for (int run = 0; run < runs; ++run) {
        const std::string damaged = Mutate(original, random);
        // Even runs read at scale 1 and odd runs at scale 2, so damaged numbers pass through the
        // scaling too.
        const auto layouts = ParseLayouts(damaged, 1 + run % 2);
        if (layouts != nullptr) {
            ++survived;
            ExpectSound(*layouts);
        }
        // One generator feeds all runs, so repeating a reported run takes the same seed and the
        // runs before it.
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "seed " << seed << ", run " << run;
            return;
        }
    }
    // Most single edits inside attribute values leave the file readable.
    EXPECT_GT(survived, 0);
}

} // namespace

TEST(LayoutMutationTest, DamagedRichFilesNeverCrashAndYieldOnlyValidFormats)
{
    RunMutations(RichFile(), 1307, 2000);
}

TEST(LayoutMutationTest, DamagedDemoFormatsNeverCrashAndYieldOnlyValidFormats)
{
    const std::string demo = ReadFileBytes(VELLORA_DEMO_LAYOUT);
    ASSERT_FALSE(demo.empty());
    // The first photo book and the first calendar: every kind of cover.
    const size_t second = demo.find("<PageLayout ", demo.find("<PageLayout ") + 1);
    const size_t calendar = demo.find("<PageLayout name=\"Wandkalender A3\"");
    const size_t calendarEnd = demo.find("</PageLayout>", calendar) + 14;
    // If the file holds no format, npos + 1 wraps to 0 and the second search gives npos as well,
    // so this check covers that case too.
    ASSERT_NE(std::string::npos, second);
    ASSERT_NE(std::string::npos, calendar);
    // Everything before the second format brings the root start tag and the first format; the root
    // end tag has to be added by hand.
    const std::string excerpt = demo.substr(0, second) + demo.substr(calendar, calendarEnd - calendar)
                                + "</PageLayouts>\n";
    RunMutations(excerpt, 2024, 400);
}
