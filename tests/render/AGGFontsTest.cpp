// The glyph faces of the anti-aliased drawing, with the DejaVu fonts of
// fonts-dejavu-core.

#include "render/AGGFonts.h"

#include "tests/support/FontFixtures.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <atomic>
#include <thread>
#include <vector>

namespace {

// The functions under test work on state shared by the whole process: the table of loaded faces
// and the one manager that GetAGGFontManager returns. The fixture resets it on both sides of a
// test, so that checks on the recorded names, such as one entry or none, see only what the test
// itself loaded.
class AGGFontsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAGGFontsForTesting(); }
    void TearDown() override { ResetAGGFontsForTesting(); }

    // The bytes stay alive for the whole test binary, as archive fonts do in
    // the program.
    static const std::vector<unsigned char>& SansBytes()
    {
        // Read once, at the first call, and kept in a buffer that does not move afterwards. The
        // memory faces record this address rather than a copy, so a local vector would leave them
        // pointing at freed bytes.
        static const std::vector<unsigned char> bytes = ReadFontFile(DejaVuPath("DejaVuSans.ttf"));
        return bytes;
    }

    // The key tells which source serves the current selection: the path for a face from a file,
    // the composed name for one from memory. The fallback tests compare it to see which file was
    // really chosen.
    static wxString CurrentKey() { return GetAGGFontManager().GetCurrentKey(); }

    // Sum of the advances of the text's glyphs in the current face.
    static double Advance(const wxString& text)
    {
        // Needs a face selected beforehand. A character without a glyph gives null and adds
        // nothing to the sum, and there is no kerning, so equal text in an equal face and size
        // gives exactly the same double.
        double width = 0;
        for (wxUniChar c : text)
            if (const AGGGlyph* glyph = GetAGGFontManager().GetGlyph(c.GetValue()))
                width += glyph->advance_x;
        return width;
    }
};

TEST_F(AGGFontsTest, LoadingTheSameFileTwiceLeavesOneEntry)
{
    const wxString path = DejaVuPath("DejaVuSans.ttf");
    ASSERT_TRUE(LoadAGGFontFile(path, 0, wxS("DejaVu Sans"), false, false));
    // The name differs from the first only in case. Both must land in the same entry, whose
    // recorded name is the lower-case form.
    ASSERT_TRUE(LoadAGGFontFile(path, 0, wxS("dejavu sans"), false, false));

    const wxArrayString names = GetAGGFaceNames();
    ASSERT_EQ(1u, names.size());
    EXPECT_EQ(wxS("dejavu sans"), names[0]);
    AGGFaceEntry entry;
    ASSERT_TRUE(GetAGGFaceEntry(wxS("dejavu sans"), &entry));
    EXPECT_EQ(path, entry.slots[AGGFaceEntry::kRegular].key);
    // An empty key marks a variant for which nothing has been loaded.
    EXPECT_TRUE(entry.slots[AGGFaceEntry::kBold].key.empty());
}

TEST_F(AGGFontsTest, MemoryFacesAreKeyedByNameThenBoldThenItalic)
{
    // The same regular font serves for the four variants, so the slot and the key can only come
    // from the flags passed, not from the style the font states about itself.
    const std::vector<unsigned char>& bytes = SansBytes();
    ASSERT_FALSE(bytes.empty());
    struct Case {
        bool bold;
        bool italic;
        AGGFaceEntry::Variant variant;
        const wchar_t* key;
    };
    const Case cases[] = {
        {false, false, AGGFaceEntry::kRegular, L"brand"},
        {true, false, AGGFaceEntry::kBold, L"brand*bold"},
        {false, true, AGGFaceEntry::kItalic, L"brand*italic"},
        {true, true, AGGFaceEntry::kBoldItalic, L"brand*bold*italic"},
    };
    for (const Case& c : cases)
        ASSERT_TRUE(LoadAGGFontMemory(bytes.data(), int(bytes.size()), 0, wxS("brand"), c.bold,
                                      c.italic));
    AGGFaceEntry entry;
    ASSERT_TRUE(GetAGGFaceEntry(wxS("Brand"), &entry));
    // Checked after the four loads, so a later variant that overwrote an earlier slot would show.
    // The suffix order is fixed: bold comes before italic, as in brand*bold*italic. The data
    // pointer must be the caller's own, which is why the bytes have to outlive the entry.
    for (const Case& c : cases) {
        EXPECT_EQ(wxString(c.key), entry.slots[c.variant].key);
        EXPECT_EQ(bytes.data(), entry.slots[c.variant].data);
    }
}

TEST_F(AGGFontsTest, FaceAskedInCapitalsIsFound)
{
    ASSERT_TRUE(LoadAGGFontFile(DejaVuPath("DejaVuSans.ttf"), 0, wxS("dejavu sans"), false, false));
    EXPECT_TRUE(SelectAGGFont(wxS("DEJAVU SANS"), 12, false, false));
    // Only the sans face was loaded, and this test sets no locator that could find another.
    EXPECT_FALSE(SelectAGGFont(wxS("DejaVu Serif"), 12, false, false));
}

TEST_F(AGGFontsTest, PointsBecomePixelsAtNinetySixDpi)
{
    ASSERT_TRUE(LoadAGGFontFile(DejaVuPath("DejaVuSans.ttf"), 0, wxS("sans"), false, false));
    struct Case {
        int points;
        double pixels;
    };
    // Pixels are points * 96 / 72, as whole numbers: 12 gives 16, and 10 gives 13.33, hence 13.
    // Zero and negative sizes end at 1 pixel. A million points would be 1333333 pixels, but the
    // result is 13333, the same as for 10000 points, so large requests are capped.
    const Case cases[] = {
        {12, 16}, {10, 13}, {9, 12},
        {0, 1},       // any size request gives a usable face
        {-5, 1},
        {1000000, 13333},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        ASSERT_TRUE(SelectAGGFont(wxS("sans"), c.points, false, false));
        EXPECT_DOUBLE_EQ(c.pixels, GetAGGFontManager().GetPixelHeight());
    }
}

TEST_F(AGGFontsTest, MissingVariantFallsBackToRegularOnly)
{
    const wxString regular = DejaVuPath("DejaVuSans.ttf");
    const wxString italic = DejaVuPath("DejaVuSans-Oblique.ttf");
    const wxString bold = DejaVuPath("DejaVuSans-Bold.ttf");
    ASSERT_TRUE(LoadAGGFontFile(regular, 0, wxS("two"), false, false));
    ASSERT_TRUE(LoadAGGFontFile(italic, 0, wxS("two"), false, true));
    // This face has only its bold slot filled, so a request for another variant finds no regular
    // file to fall back on.
    ASSERT_TRUE(LoadAGGFontFile(bold, 0, wxS("boldonly"), true, false));

    struct Case {
        const wchar_t* face;
        bool bold;
        bool italic;
        bool selected;
        wxString key;
    };
    // The fallback goes straight to the regular file and never to a variant that matches in part.
    // Bold-italic of "two" therefore gets the regular file although an oblique one is loaded.
    const Case cases[] = {
        {L"two", true, false, true, regular},  // bold: served by the regular file
        {L"two", true, true, true, regular},   // bold-italic: regular, not italic
        {L"two", false, true, true, italic},
        {L"boldonly", true, false, true, bold},
        {L"boldonly", false, false, false, {}}, // no regular file: no fallback
        {L"boldonly", false, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString(c.face) + (c.bold ? " bold" : "") + (c.italic ? " italic" : ""));
        // A failed selection keeps the previous face current.
        ASSERT_TRUE(SelectAGGFont(wxS("two"), 12, false, true));
        EXPECT_EQ(c.selected, SelectAGGFont(c.face, 12, c.bold, c.italic));
        // Each case starts with the oblique file current. A refused selection must leave that key
        // in place, while the bold cases of "two" must change it to the regular path.
        EXPECT_EQ(c.selected ? c.key : italic, CurrentKey());
    }
}

TEST_F(AGGFontsTest, GlyphsAndLineHeight)
{
    const wxString path = DejaVuPath("DejaVuSans.ttf");
    ASSERT_TRUE(LoadAGGFontFile(path, 0, wxS("sans"), false, false));
    ASSERT_TRUE(SelectAGGFont(wxS("sans"), 12, false, false));
    AGGFontManager& manager = GetAGGFontManager();

    // GetGlyph also points the path adaptor at the glyph it returns, so the outline has to be read
    // before another glyph is asked for.
    const AGGGlyph* glyph = manager.GetGlyph('A');
    ASSERT_NE(nullptr, glyph);
    EXPECT_GT(glyph->advance_x, 5.0);
    EXPECT_EQ(agg::glyph_data_outline, glyph->data_type);
    // The outline reader is set to the glyph: it yields vertices.
    double x = 0, y = 0;
    manager.GetPathAdaptor().rewind(0);
    // A stop as the very first vertex would mean an empty outline.
    EXPECT_FALSE(agg::is_stop(manager.GetPathAdaptor().vertex(&x, &y)));

    // Both code points are for private use, the second beyond the 16-bit range. The answer must be
    // null rather than the font's replacement box.
    EXPECT_EQ(nullptr, manager.GetGlyph(0xE000));   // not in the face
    EXPECT_EQ(nullptr, manager.GetGlyph(0x10FFFD));

    // The face's own metrics, scaled by the height over its height units.
    FT_Library library;
    // A second FreeType instance, separate from the engine's, reads the metrics straight from the
    // file, so the expected values do not pass through the code under test.
    ASSERT_EQ(0, FT_Init_FreeType(&library));
    FT_Face face;
    ASSERT_EQ(0, FT_New_Face(library, path.utf8_str().data(), 0, &face));
    // 12 points are 16 pixels, and here they stand for the face's height, its baseline-to-baseline
    // distance in font units, not for its em size. The descender is negative below the baseline,
    // so the line height is the ascender minus the descender.
    const double scale = 16.0 / face->height;
    EXPECT_NEAR(face->ascender * scale, manager.GetAscender(), 1e-9);
    EXPECT_NEAR(face->descender * scale, manager.GetDescender(), 1e-9);
    EXPECT_NEAR((face->ascender - face->descender) * scale, manager.GetLineHeight(), 1e-9);
    // The face goes first: closing the library also frees the faces it still holds, which would
    // leave this pointer dangling.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

TEST_F(AGGFontsTest, NotAFontIsRefusedAndRecordsNothing)
{
    const unsigned char garbage[] = "this is not a font, just some bytes of text";
    EXPECT_FALSE(LoadAGGFontMemory(garbage, int(sizeof garbage), 0, wxS("junk"), false, false));
    EXPECT_FALSE(LoadAGGFontMemory(nullptr, 10, 0, wxS("junk"), false, false));
    EXPECT_FALSE(LoadAGGFontFile(wxS("/nonexistent/font.ttf"), 0, wxS("junk"), false, false));
    // The file itself is a good font, but it has no face with index 7, so the index must be
    // checked as well as the bytes.
    EXPECT_FALSE(LoadAGGFontFile(DejaVuPath("DejaVuSans.ttf"), 7, wxS("junk"), false, false));
    // A refused load must not leave a name behind, or a later selection would find an entry that
    // cannot be opened.
    EXPECT_TRUE(GetAGGFaceNames().empty());
    EXPECT_FALSE(SelectAGGFont(wxS("junk"), 12, false, false));
    // After the reset nothing has been selected successfully, so there is no current face and no
    // glyph.
    EXPECT_EQ(nullptr, GetAGGFontManager().GetGlyph('A'));
}

// The engine holds 100 faces and drops the oldest for the 101st. A face from
// memory must come back from its bytes, not vanish with its texts.
TEST_F(AGGFontsTest, DroppedMemoryFaceIsLoadedAgain)
{
    const std::vector<unsigned char>& bytes = SansBytes();
    // The bound is inclusive: face0 to face100 make 101 faces, one more than the engine holds, so
    // face0 is the one dropped. The bytes are the same, but the differing names make them separate
    // faces.
    for (int i = 0; i <= 100; ++i)
        ASSERT_TRUE(LoadAGGFontMemory(bytes.data(), int(bytes.size()), 0,
                                      wxString::Format(wxS("face%d"), i), false, false));
    ASSERT_TRUE(SelectAGGFont(wxS("face0"), 12, false, false));
    EXPECT_EQ(wxS("face0"), CurrentKey());
    // The key alone could be right without a usable face behind it, so a glyph is rendered from
    // the reloaded one.
    const AGGGlyph* glyph = GetAGGFontManager().GetGlyph('W');
    ASSERT_NE(nullptr, glyph);
    EXPECT_GT(glyph->advance_x, 0.0);
}

// Every face and size has its own glyph cache; more sizes than the cache
// holds must neither grow it nor disturb later glyphs.
TEST_F(AGGFontsTest, MoreSizesThanTheGlyphCacheHolds)
{
    const std::vector<unsigned char>& bytes = SansBytes();
    ASSERT_TRUE(LoadAGGFontMemory(bytes.data(), int(bytes.size()), 0, wxS("sans"), false, false));
    ASSERT_TRUE(SelectAGGFont(wxS("sans"), 12, false, false));
    const double reference = Advance(wxS("Kalender"));
    // Points 1 to 150 become 150 different pixel heights, from 1 to 200, because a step of one
    // point is more than one pixel. The second round returns to sizes whose caches have been
    // displaced meanwhile.
    for (int round = 0; round < 2; ++round)
        for (int points = 1; points <= 150; ++points) {
            ASSERT_TRUE(SelectAGGFont(wxS("sans"), points, false, false));
            ASSERT_NE(nullptr, GetAGGFontManager().GetGlyph('g'));
        }
    ASSERT_TRUE(SelectAGGFont(wxS("sans"), 12, false, false));
    // Exact equality is meant: the same glyphs rendered again at the same size must add up to the
    // same double.
    EXPECT_EQ(reference, Advance(wxS("Kalender")));
}

TEST_F(AGGFontsTest, LocatorIsAskedOncePerFaceAndVariant)
{
    int calls = 0;
    // The lambda holds calls by reference, so the locator must not stay installed beyond this
    // test. It receives the face name in lower case even when the caller wrote capitals, which the
    // comparison below depends on.
    SetAGGFaceLocator([&calls](const wxString& face, bool bold, bool italic, wxString* path,
                               int* faceIndex) {
        ++calls;
        if (face != wxS("dejavu sans") || italic)
            return false;
        *path = DejaVuPath(bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
        *faceIndex = 0;
        return true;
    });

    EXPECT_TRUE(SelectAGGFont(wxS("DejaVu Sans"), 12, false, false));
    EXPECT_EQ(DejaVuPath("DejaVuSans.ttf"), CurrentKey());
    EXPECT_TRUE(SelectAGGFont(wxS("DejaVu Sans"), 12, true, false));
    EXPECT_EQ(DejaVuPath("DejaVuSans-Bold.ttf"), CurrentKey());
    // One question for the regular variant and one for the bold: finding one variant does not
    // answer for the other.
    EXPECT_EQ(2, calls);
    // Italic: the locator has none, the regular file serves.
    EXPECT_TRUE(SelectAGGFont(wxS("dejavu sans"), 12, false, true));
    EXPECT_EQ(DejaVuPath("DejaVuSans.ttf"), CurrentKey());
    EXPECT_EQ(3, calls);
    // Nothing is asked twice, found or not.
    EXPECT_TRUE(SelectAGGFont(wxS("dejavu sans"), 14, false, true));
    EXPECT_FALSE(SelectAGGFont(wxS("unknown"), 12, false, false));
    EXPECT_FALSE(SelectAGGFont(wxS("unknown"), 12, false, false));
    // The italic question was the third and "unknown" the fourth. The change to 14 points asks
    // nothing, as the answer is kept per face and variant, not per size, and the second "unknown"
    // is settled by the remembered failure.
    EXPECT_EQ(4, calls);

    SetAGGFaceLocator(nullptr);
    EXPECT_FALSE(SelectAGGFont(wxS("other"), 12, false, false));
    // Without a locator a face that was never loaded is simply refused, and the old function is no
    // longer called.
    EXPECT_EQ(4, calls);
}

// The loader thread measures while the GUI thread draws: each select-and-
// measure sequence under the lock gives the widths a lone thread gets.
TEST_F(AGGFontsTest, SelectAndMeasureUnderTheLockOnTwoThreads)
{
    ASSERT_TRUE(LoadAGGFontFile(DejaVuPath("DejaVuSans.ttf"), 0, wxS("sans"), false, false));
    ASSERT_TRUE(LoadAGGFontFile(DejaVuPath("DejaVuSans-Bold.ttf"), 0, wxS("sans"), true, false));
    const wxString text = wxS("Gr\u00FC\u00DFe aus M\u00FCnchen");
    // The current face is shared, so the lock has to cover both the selection and the sum. It is
    // released only after the return value has been worked out. A failed selection gives -1, which
    // cannot equal a real width.
    auto measure = [&text](int points, bool bold) {
        AGGFontLock lock = LockAGGFonts();
        return SelectAGGFont(wxS("sans"), points, bold, false) ? Advance(text) : -1.0;
    };
    // The reference widths are taken before the second thread exists. They differ in size and
    // weight, so a measurement made in the other thread's face would not match.
    const double small = measure(9, false);
    const double large = measure(30, true);
    ASSERT_GT(small, 0);
    ASSERT_GT(large, small);

    std::atomic<int> mismatches{0};
    std::thread worker([&] {
        for (int i = 0; i < 200; ++i)
            if (measure(9, false) != small)
                ++mismatches;
    });
    for (int i = 0; i < 200; ++i)
        if (measure(30, true) != large)
            ++mismatches;
    // The join comes before the count is read and before TearDown resets the fonts the worker is
    // using.
    worker.join();
    EXPECT_EQ(0, mismatches.load());
}

} // namespace
