/*
 * Checks what the resource store builds from a shape or graphic entry, depending on which of its
 * SVG files can be used. The fixture's archive combines a usable triangle, an arc path that yields
 * no shape and names without an entry. CreateShape and CreateGraphic each search only their own
 * table and return null if the key is unknown or the main outline is unusable. An unusable
 * interior is milder: the shape is still made, but as a plain one.
 */
#include "render/AGGSVGBorderShape.h"
#include "render/AGGSVGGraphic.h"
#include "render/AGGSVGShape.h"
#include "tests/resources/StoreTestBase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using fixtures::ResourceArchiveBuilder;

// The y axis points down, so the flat side is at the top and the tip at the bottom.
const char kTriangle[] = "<svg viewBox=\"0 0 10 10\"><path d=\"M 0 0 L 10 0 L 5 10 Z\"/></svg>";
// Well-formed SVG, but entries whose outline is this arc are expected to give no shape.
const char kArc[] = "<svg viewBox=\"0 0 10 10\"><path d=\"M 0 0 A 5 5 0 0 1 10 10\"/></svg>";

class ShapeCreationTest : public StoreTestBase {
protected:
    void SetUp() override
    {
        StoreTestBase::SetUp();
        ResourceArchiveBuilder archive;
        // The interior of "border" is written with a backslash and must still find the entry
        // "b/i.svg".
        archive
            .Section("Shapes",
                     "<Shapes>"
                     "<Shape name=\"plain\" displayName=\"Schlicht\">a.svg</Shape>"
                     "<Shape name=\"border\" displayName=\"Rand\" interior=\"b\\i.svg\""
                     " colored=\"true\" onTop=\"true\">a.svg</Shape>"
                     "<Shape name=\"no-interior\" displayName=\"Ohne\" interior=\"none.svg\""
                     " onTop=\"true\">a.svg</Shape>"
                     "<Shape name=\"bad-interior\" displayName=\"Schlecht\" interior=\"arc.svg\""
                     " colored=\"true\">a.svg</Shape>"
                     "<Shape name=\"missing\" displayName=\"Fehlt\">none.svg</Shape>"
                     "<Shape name=\"unreadable\" displayName=\"Bogen\">arc.svg</Shape>"
                     "</Shapes>")
            .Section("Graphics",
                     "<Graphics><Graphic name=\"stern\" displayName=\"Stern\" interior=\"b/i.svg\""
                     " colored=\"false\">a.svg</Graphic>"
                     "<Graphic name=\"bogen\" displayName=\"Bogen\">arc.svg</Graphic></Graphics>")
            .Entry("a.svg", kTriangle)
            .Entry("b/i.svg", kTriangle)
            .Entry("arc.svg", kArc);
        WriteArchive(archive);
    }
};

TEST_F(ShapeCreationTest, ABorderShapeOnlyWithAReadableInterior)
{
    const struct {
        const char* key;
        const char* className; // null: no shape
        const char* displayName;
        // Both flags count only with a usable interior. "no-interior" sets onTop and
        // "bad-interior" sets colored in the table, yet their plain shapes report false.
        bool onTop;
        bool colored;
    } kCases[] = {
        {"plain", "AGGSVGShape", "Schlicht", false, false},
        {"border", "AGGSVGBorderShape", "Rand", true, true},
        {"no-interior", "AGGSVGShape", "Ohne", false, false},
        {"bad-interior", "AGGSVGShape", "Schlecht", false, false},
        {"missing", nullptr, "", false, false},
        {"unreadable", nullptr, "", false, false},
        {"stern", nullptr, "", false, false}, // a graphic, not a shape
        {"Plain", nullptr, "", false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.key);
        const std::unique_ptr<Shape> shape = ResourceStore::CreateShape(c.key);
        // These rows end here, because the checks below dereference the shape.
        if (c.className == nullptr) {
            EXPECT_FALSE(shape);
            continue;
        }
        ASSERT_TRUE(shape);
        // Compares the run-time class by name, so a border shape cannot pass for a plain one.
        EXPECT_STREQ(shape->GetClassInfo()->GetClassName(), wxString(c.className).wc_str());
        EXPECT_EQ(shape->GetName(), c.key);
        EXPECT_EQ(shape->GetDisplayName(), c.displayName);
        EXPECT_EQ(shape->IsOnTop(), c.onTop);
        EXPECT_EQ(shape->IsColored(), c.colored);
    }
    // Every call makes a new shape.
    EXPECT_NE(ResourceStore::CreateShape("plain"), ResourceStore::CreateShape("plain"));
}

TEST_F(ShapeCreationTest, AGraphicIgnoresInteriorAndFlags)
{
    const std::unique_ptr<Graphic> graphic = ResourceStore::CreateGraphic("stern");
    ASSERT_TRUE(graphic);
    // The table gives "stern" an interior, but the result is still the one graphic class.
    EXPECT_NE(dynamic_cast<AGGSVGGraphic*>(graphic.get()), nullptr);
    EXPECT_EQ(graphic->GetName(), "stern");
    EXPECT_EQ(graphic->GetDisplayName(), "Stern");
    // The outline of "bogen" is unusable, "plain" exists only as a shape, and the empty key
    // matches nothing.
    EXPECT_FALSE(ResourceStore::CreateGraphic("bogen"));
    EXPECT_FALSE(ResourceStore::CreateGraphic("plain"));
    EXPECT_FALSE(ResourceStore::CreateGraphic(""));

    // It draws: the triangle covers the top middle of its rectangle.
    wxImage image(20, 20);
    image.SetRGB(wxRect(0, 0, 20, 20), 255, 255, 255);
    // The 10 unit view box is drawn at twice its size, so the triangle runs from (0,0) and (20,0)
    // down to (10,20). Pixel (10,2) lies well inside and turns dark. At y = 18 the triangle covers
    // only x from 9 to 11, so (1,18) keeps the white background.
    graphic->Draw(image, wxRect(0, 0, 20, 20), 255, ShapeMatrix{1, 0, 0, 1, 0, 0});
    EXPECT_LT(image.GetRed(10, 2), 64);
    EXPECT_EQ(image.GetRed(1, 18), 255);
}

} // namespace
