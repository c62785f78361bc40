/*
 * Exercises the process-wide directory in which gradients, rotations, mirrors, shapes and colour
 * transformations are found by category and key. The fixture registers the built-in objects before
 * each test, and the tests then look them up through the typed find functions. Most lookups return
 * the registered object itself, while colour transformations are handed out as new copies of a
 * registered prototype. Since the directory outlives a single test, tests that register objects of
 * their own have to take them out again.
 */
#include "render/BuiltinObjects.h"

#include "foundation/ObjectDirectory.h"
#include "render/AGGPolygonShape.h"
#include "render/ColorTransformation.h"
#include "render/ContrastTransformation.h"
#include "render/Gradient.h"
#include "render/GrayscaleTransformation.h"
#include "render/ImageMirror.h"
#include "render/ImageRotation.h"

#include <gtest/gtest.h>

class BuiltinObjectsTest : public testing::Test {
protected:
    // Runs once per test although the directory persists, so it relies on repeated registration
    // being harmless.
    void SetUp() override { RegisterBuiltinObjects(); }
};

TEST_F(BuiltinObjectsTest, GradientsByInitials)
{
    const struct {
        const char* key;
        int sides;
        const char* name;
    } cases[] = {
        {"l", 1, "left"},
        {"r", 2, "right"},
        {"lr", 3, "left-right"},
        {"lt", 5, "left-top"},
        {"lrt", 7, "left-right-top"},
        {"b", 8, "bottom"},
        {"rb", 10, "right-bottom"},
        {"tb", 12, "top-bottom"},
        {"rtb", 14, "right-top-bottom"},
        {"lrtb", 15, "left-right-top-bottom"},
    };
    // The sides are a sum of bits: left 1, right 2, top 4, bottom 8. "rtb" is thus 2 + 4 + 8 = 14,
    // and its initials follow that same order.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const Gradient* gradient = FindGradient(c.key);
        ASSERT_NE(nullptr, gradient);
        EXPECT_EQ(c.sides, gradient->GetSides());
        EXPECT_EQ(c.name, gradient->GetName());
        EXPECT_EQ(c.name, gradient->GetDisplayName());
    }
    // Initials in another order, or none: no gradient.
    EXPECT_EQ(nullptr, FindGradient("rl"));
    // The key for top and bottom is "tb"; the initials are compared as text and not as a set.
    EXPECT_EQ(nullptr, FindGradient("bt"));
    EXPECT_EQ(nullptr, FindGradient(""));
}

TEST_F(BuiltinObjectsTest, RegisteredKeyDiffersFromOwnName)
{
    const Gradient* gradient = FindGradient("tb");
    ASSERT_NE(nullptr, gradient);
    // GetObjectName gives the key under which the object was registered, GetName the name the
    // object carries itself. Code that stores a name for a later lookup needs the former.
    EXPECT_EQ("tb", GetObjectName(gradient));
    EXPECT_EQ("top-bottom", gradient->GetName());

    const ImageRotation* right = FindRotation("right");
    ASSERT_NE(nullptr, right);
    EXPECT_EQ("rechts", right->GetName());
    EXPECT_EQ("right", GetObjectName(right));
}

TEST_F(BuiltinObjectsTest, LookupsByName)
{
    const struct {
        const char* name;
        const char* ownName;
    } rotations[] = {{"right", "rechts"}, {"180", "180"}, {"left", "links"}},
      mirrors[] = {{"h", "horizontal"}, {"v", "vertikal"}, {"both", "beides"}},
      shapes[] = {{"ellipse", "Ellipse"}, {"heart", "Herz"}, {"star", "Stern"},
                  {"rounded", "Runde Ecken"}, {"flower", "Blume"}};
    for (const auto& c : rotations) {
        ASSERT_NE(nullptr, FindRotation(c.name)) << c.name;
        EXPECT_EQ(c.ownName, FindRotation(c.name)->GetName());
    }
    for (const auto& c : mirrors) {
        ASSERT_NE(nullptr, FindMirror(c.name)) << c.name;
        EXPECT_EQ(c.ownName, FindMirror(c.name)->GetName());
    }
    for (const auto& c : shapes) {
        ASSERT_NE(nullptr, FindShape(c.name)) << c.name;
        EXPECT_EQ(c.ownName, FindShape(c.name)->GetName());
    }
    // Exact, case-sensitive names, and only in their own category.
    EXPECT_EQ(nullptr, FindRotation("Right"));
    EXPECT_EQ(nullptr, FindRotation("h"));
    EXPECT_EQ(nullptr, FindMirror("right"));
    // The shape's own name is not a key; this one is registered as "heart".
    EXPECT_EQ(nullptr, FindShape("Herz"));
    // The literal is split because a hex escape takes in as many hex digits as follow, and the "a"
    // of "art" would be read as part of it.
    EXPECT_EQ(nullptr, FindShape(wxString::FromUTF8("h\xc3\xa9" "art")));
    EXPECT_EQ(nullptr, FindShape("heart/x"));
    // Nothing is registered under "effect".
    EXPECT_EQ(nullptr, FindEffect("Helligkeit/Kontrast"));
    EXPECT_EQ(nullptr, FindEffect("contrast"));
    EXPECT_EQ(nullptr, FindEffect(""));
}

TEST_F(BuiltinObjectsTest, ColorTransformationsAreMadeFromPrototypes)
{
    const std::unique_ptr<ColorTransformation> first = CreateColorTransformation("contrast");
    const std::unique_ptr<ColorTransformation> second = CreateColorTransformation("contrast");
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    // Each call makes a separate object owned by the caller, so changing one's parameter cannot
    // affect another or the prototype.
    EXPECT_NE(first.get(), second.get());
    ColorTransformation* prototype = LookupObject<ColorTransformation>(kColorCategory, "contrast");
    // Handing out the prototype itself would let the unique_ptr delete an object that the
    // directory still refers to.
    EXPECT_NE(prototype, first.get());
    EXPECT_TRUE(first->IsKindOf(wxCLASSINFO(ContrastTransformation)));
    EXPECT_EQ(0.0, first->GetParameter());

    const auto brightness = CreateColorTransformationWithParameter("brightness", 2.5);
    ASSERT_NE(nullptr, brightness);
    EXPECT_EQ(2.5, brightness->GetParameter());
    EXPECT_EQ("brightness", brightness->GetName());

    // Grayscale has no parameter: 0.7 is ignored.
    const auto grey = CreateColorTransformationWithParameter("grayscale", 0.7);
    ASSERT_NE(nullptr, grey);
    EXPECT_TRUE(grey->IsKindOf(wxCLASSINFO(GrayscaleTransformation)));
    EXPECT_EQ(0.0, grey->GetParameter());

    EXPECT_EQ(nullptr, CreateColorTransformation("Kontrast"));
    EXPECT_EQ(nullptr, CreateColorTransformationWithParameter("", 1.0));
    // Deleting the copies left the prototype registered.
    EXPECT_EQ(prototype, LookupObject<ColorTransformation>(kColorCategory, "contrast"));
}

TEST_F(BuiltinObjectsTest, SecondRegistrationIsANoOp)
{
    Shape* star = FindShape("star");
    const Gradient* lrtb = FindGradient("lrtb");
    RegisterBuiltinObjects();
    // The same pointers come back, so objects obtained earlier stay valid after another
    // registration.
    EXPECT_EQ(star, FindShape("star"));
    EXPECT_EQ(lrtb, FindGradient("lrtb"));
}

TEST_F(BuiltinObjectsTest, WrongClassUnderACategoryIsNotFound)
{
    Gradient stray("stray", 1);
    ASSERT_EQ(nullptr, RegisterObject(kShapeCategory, "stray", &stray));
    // The lookup checks the class as well as the key: a Gradient filed among the shapes gives null
    // and not a wrongly cast pointer.
    EXPECT_EQ(nullptr, FindShape("stray"));
    // Registering null removes the entry. It must happen before stray goes out of scope, because
    // the directory holds only its address.
    RegisterObject(kShapeCategory, "stray", nullptr);
}

namespace {

// A shape of the client's configuration, named like a built-in key.
class ClientShape : public AGGPolygonShape {
public:
    // The tests need only its identity and name, so its outline stays empty.
    explicit ClientShape(const wxString& name) : AGGPolygonShape(name) {}
    void GenerateOutline(VertexSink&, const wxRect&) const override {}
};

} // namespace

TEST_F(BuiltinObjectsTest, ClientShapeReplacesTheBuiltinOne)
{
    // Fetched before the replacement, since afterwards the key no longer leads to it and the test
    // could not restore it.
    Shape* builtin = FindShape("heart");
    ASSERT_NE(nullptr, builtin);
    // Lives on the stack, so the key must point elsewhere before the test ends.
    ClientShape client("heart");
    // RegisterShape takes the key from the shape's own name, which is how this one lands on the
    // built-in entry.
    RegisterShape(&client);
    EXPECT_EQ(&client, FindShape("heart"));
    EXPECT_EQ("heart", GetObjectName(&client));
    // The built-in heart is no longer found but stays alive.
    EXPECT_EQ("Herz", builtin->GetName());
    // A null shape has no name to register under; the call must be accepted and do no harm.
    RegisterShape(nullptr);

    // Put the built-in back for the other tests of this process.
    RegisterObject(kShapeCategory, "heart", builtin);
    EXPECT_EQ(builtin, FindShape("heart"));
}
