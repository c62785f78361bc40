// A client archive with a complete skin for the controls tests: 29 distinct
// skin colours, the item chooser's, the bitmap frame's and the buttons' images
// as solid PNGs of known sizes, and the "style" and GUI font settings chosen
// per test.
// SkinTest gives every test a fresh resource store on such an archive.
#pragma once

#include "controls/GuiStyle.h"
#include "tests/support/ResourceArchiveBuilder.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/image.h>

#include <functional>
#include <memory>
#include <string>

namespace skinfix {

struct SkinColour {
    const char* key;
    unsigned char red, green, blue;
};
// The 29 skin colours, each distinct from all others.
extern const SkinColour kSkinColours[29];
wxColour ColourOf(const char* key);

// Image sizes of the archive.
constexpr int kArrowWidth = 20;
constexpr int kSlotWidth = 50;
constexpr int kChooserHeight = 30;

struct SkinOptions {
    std::string style;     // "" leaves "style" out
    std::string guiName;   // with guiSize: the Fonts section
    int guiSize = 0;       // 0 leaves the Fonts section out
    bool withSkin = true;  // false: no skin colours and no images
};

fixtures::ResourceArchiveBuilder MakeSkinArchive(const SkinOptions& options);

// Runs the event loop until `done` answers true or a hang guard of a minute
// has passed (generous, so a busy machine never meets it); answers `done`'s
// last answer.
bool ProcessEventsUntil(const std::function<bool()>& done);
// Lets pending events, paints and the X server catch up.
void Settle();

// The colour at (x, y) of an image.
wxColour PixelAt(const wxImage& image, int x, int y);
// True when every channel differs by at most `tolerance`.
bool Near(const wxColour& a, const wxColour& b, int tolerance = 8);

} // namespace skinfix

class SkinTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the archive and makes the skin object on it.
    void LoadSkin(const skinfix::SkinOptions& options = {});

    ScopedTempDir dir_;
    std::unique_ptr<GuiStyle> style_;
};

// Prints colours in assertion messages.
void PrintTo(const wxColour& colour, std::ostream* os);
