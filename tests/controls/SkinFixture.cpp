/*
 * Writes the skin archives the controls tests load and gives them helpers for events and pixels.
 * MakeSkinArchive turns the two tables of colours and images into archive sections, and ColourOf
 * reads the same table, so expected and written values cannot drift apart. SkinTest points the
 * ResourceStore at its own directory; LoadSkin writes the archive there and only then constructs
 * the style. ProcessEventsUntil waits for a condition, while Settle just runs a few rounds of
 * events.
 */
#include "tests/controls/SkinFixture.h"

#include "render/FontRegistry.h"
#include "resources/ResourceStore.h"

#include <wx/app.h>
#include <wx/stopwatch.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>

namespace skinfix {

// Every entry has a colour of its own, so a test can tell which key a value came from. Keep new
// ones distinct too.
const SkinColour kSkinColours[29] = {
    {"background", 240, 236, 220},
    {"text", 20, 21, 22},
    {"headline", 30, 60, 90},
    {"warning", 200, 30, 40},
    {"linkBackground", 241, 235, 221},
    {"linkText", 31, 100, 170},
    {"buttonBackground", 40, 120, 140},
    {"buttonText", 250, 251, 252},
    {"buttonActiveBackground", 220, 120, 60},
    {"buttonActiveText", 249, 250, 251},
    {"buttonDisabledBackground", 180, 180, 170},
    {"buttonDisabledText", 130, 130, 125},
    {"dialogOuterBorder", 200, 0, 0},
    {"dialogTitleBackground", 0, 0, 200},
    {"dialogTitleText", 255, 255, 0},
    {"dialogInnerBorder", 0, 200, 0},
    {"dialogBackground", 250, 250, 250},
    {"dialogText", 10, 11, 12},
    {"leftBackground", 60, 70, 80},
    {"leftText", 238, 242, 243},
    {"rightBackground", 42, 50, 56},
    {"rightText", 223, 230, 233},
    {"tabBackground", 201, 214, 218},
    {"tabText", 43, 58, 64},
    {"tabActiveBackground", 251, 249, 244},
    {"tabActiveText", 32, 95, 122},
    {"menuBackground", 35, 64, 77},
    {"menuText", 254, 253, 252},
    {"border", 107, 135, 145},
};

wxColour ColourOf(const char* key)
{
    for (const SkinColour& colour : kSkinColours) {
        // The std::string makes this a comparison of the text; two char pointers would be compared
        // by address.
        if (std::string(colour.key) == key)
            return wxColour(colour.red, colour.green, colour.blue);
    }
    // Marks the test as failed but lets it go on, so the caller still needs a colour to be
    // returned.
    ADD_FAILURE() << "no skin colour " << key;
    return wxColour();
}

namespace {

struct SkinImage {
    const char* key;
    int width, height;
    unsigned char red, green, blue;
};

// Each image is filled with a colour no other one has, so a single pixel identifies it. The
// chooser colours are repeated as constants in the chooser tests.
const SkinImage kSkinImages[] = {
    {"chooser-aleft", kArrowWidth, kChooserHeight, 0, 128, 0},
    {"chooser-aright", kArrowWidth, kChooserHeight, 0, 129, 0},
    {"chooser-left", kArrowWidth, kChooserHeight, 128, 128, 128},
    {"chooser-right", kArrowWidth, kChooserHeight, 129, 129, 129},
    {"chooser-a1", kSlotWidth, kChooserHeight, 0, 0, 160},
    {"chooser-a2", kSlotWidth, kChooserHeight, 0, 0, 161},
    {"chooser-a3", kSlotWidth, kChooserHeight, 0, 0, 162},
    {"chooser-a4", kSlotWidth, kChooserHeight, 0, 0, 163},
    {"chooser-1", kSlotWidth, kChooserHeight, 160, 160, 0},
    {"chooser-2", kSlotWidth, kChooserHeight, 161, 161, 0},
    {"chooser-3", kSlotWidth, kChooserHeight, 162, 162, 0},
    {"chooser-4", kSlotWidth, kChooserHeight, 163, 163, 0},
    {"dialog-top", 100, 12, 90, 0, 90},
    {"dialog-bottom", 100, 6, 91, 0, 91},
    {"dialog-left", 8, 40, 92, 0, 92},
    {"button-color", 40, 24, 10, 20, 30},
    {"button-act-color", 40, 24, 11, 21, 31},
    {"button-dis-color", 40, 24, 12, 22, 32},
    {"button-left-menu", 6, 28, 70, 10, 10},
    {"button-middle-menu", 30, 28, 71, 10, 10},
    {"button-right-menu", 6, 28, 72, 10, 10},
    {"button-act-left-menu", 6, 28, 73, 10, 10},
    {"button-act-middle-menu", 30, 28, 74, 10, 10},
    {"button-act-right-menu", 6, 28, 75, 10, 10},
    {"button-left-large", 8, 36, 80, 10, 10},
    {"button-middle-large", 40, 36, 81, 10, 10},
    {"button-right-large", 8, 36, 82, 10, 10},
    {"button-act-left-large", 8, 36, 83, 10, 10},
    {"button-act-middle-large", 40, 36, 84, 10, 10},
    {"button-act-right-large", 8, 36, 85, 10, 10},
};

std::string Hex(const SkinColour& colour)
{
    // Six digits and the closing zero fit. The background 240, 236, 220 becomes f0ecdc.
    char text[8];
    std::snprintf(text, sizeof text, "%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

} // namespace

// The sections are independent: Strings is always written, Colors and Images depend on withSkin,
// and Fonts on guiSize. The texts go into the XML as they stand, so a style or font name must be
// free of characters that XML treats specially.
fixtures::ResourceArchiveBuilder MakeSkinArchive(const SkinOptions& options)
{
    fixtures::ResourceArchiveBuilder archive;
    std::string strings = "<Strings><String name=\"hello\">Hallo</String>";
    if (!options.style.empty())
        strings += "<String name=\"style\">" + options.style + "</String>";
    strings += "</Strings>";
    archive.Section("Strings", strings);

    if (options.withSkin) {
        std::string colours = "<Colors>";
        for (const SkinColour& colour : kSkinColours)
            colours += std::string("<Color name=\"") + colour.key + "\">" + Hex(colour) + "</Color>";
        colours += "</Colors>";
        archive.Section("Colors", colours);

        std::string images = "<Images>";
        for (const SkinImage& image : kSkinImages) {
            // The Images section maps a key to its entry, as dialog-top to images/dialog-top.png,
            // and the PNG is stored under that same name.
            const std::string entry = std::string("images/") + image.key + ".png";
            images += std::string("<Image name=\"") + image.key + "\">" + entry + "</Image>";
            archive.Entry(entry, fixtures::MakeSolidPng(image.width, image.height, image.red,
                                                        image.green, image.blue));
        }
        images += "</Images>";
        archive.Section("Images", images);
    }

    // Without a positive size the whole section is left out, and guiName with it.
    if (options.guiSize > 0) {
        archive.Section("Fonts", "<Fonts defaultName=\"DejaVu Sans\" defaultSize=\"12\" guiName=\""
                                     + options.guiName + "\" guiSize=\""
                                     + std::to_string(options.guiSize) + "\"/>");
    }
    return archive;
}

bool ProcessEventsUntil(const std::function<bool()>& done)
{
    wxStopWatch watch;
    // The condition is asked before any event is processed, so one that already holds returns at
    // once.
    while (!done()) {
        // After 60 seconds the condition decides one last time, so that a slow but successful last
        // round still counts.
        if (watch.Time() > 60000)
            return done();
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
    return true;
}

void Settle()
{
    // Handling one event may post others, so a single round could leave some behind. There is no
    // condition here: use ProcessEventsUntil to wait for a certain effect.
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
}

wxColour PixelAt(const wxImage& image, int x, int y)
{
    // A position outside the image fails the test and gives an invalid colour instead of reading
    // beyond the pixels.
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight()) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") outside the image";
        return wxColour();
    }
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

bool Near(const wxColour& a, const wxColour& b, int tolerance)
{
    // An invalid colour is near nothing, not even another invalid one.
    if (!a.IsOk() || !b.IsOk())
        return false;
    // Each channel is held to the tolerance by itself: with 40, (170, 30, 30) is near (200, 0, 0),
    // but (150, 0, 0) is not, as red is off by 50.
    return std::abs(int(a.Red()) - int(b.Red())) <= tolerance
           && std::abs(int(a.Green()) - int(b.Green())) <= tolerance
           && std::abs(int(a.Blue()) - int(b.Blue())) <= tolerance;
}

} // namespace skinfix

void SkinTest::SetUp()
{
    // The store is shared by all tests of the process, so what an earlier one loaded is dropped
    // before the directory is set.
    ResourceStore::ResetForTesting();
    ResourceStore::SetInstallDirectory(dir_.WxPath());
}

void SkinTest::TearDown()
{
    // The style goes first, while the store it was made from is still filled.
    style_.reset();
    ResourceStore::ResetForTesting();
}

void SkinTest::LoadSkin(const skinfix::SkinOptions& options)
{
    // The file has to exist before the style is constructed. A failed write ends only this
    // function, since ASSERT returns from where it stands; the calling test goes on without a new
    // style.
    ASSERT_TRUE(skinfix::MakeSkinArchive(options).Write(dir_.File("resource.db")));
    style_ = std::make_unique<GuiStyle>();
}

// GoogleTest finds this overload through the type's namespace and uses it to show colours in
// failure messages. The channels are cast to int because a stream would print an unsigned char as
// a character.
void PrintTo(const wxColour& colour, std::ostream* os)
{
    if (!colour.IsOk())
        *os << "(invalid colour)";
    else
        *os << "(" << int(colour.Red()) << ", " << int(colour.Green()) << ", "
            << int(colour.Blue()) << ")";
}
