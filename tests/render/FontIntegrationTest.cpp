// The font registry with the real toolkit, fontconfig and glyph engine, on
// the DejaVu fonts of fonts-dejavu-core (the only fonts the test machine
// has). Runs on the display (Xvfb).

#include "render/FontRegistry.h"

#include "foundation/platform/FontFiles.h"
#include "render/AGGFonts.h"
#include "tests/support/FontFixtures.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/fontenum.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace {

class FontIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetAGGFontsForTesting();
        ResetFontRegistryForTesting();
        SetFontSystem(nullptr);
    }
    void TearDown() override
    {
        ResetFontRegistryForTesting();
        ResetAGGFontsForTesting();
    }

    static int TextWidth(const wxFont& font, const wxString& text)
    {
        wxBitmap bitmap(8, 8);
        wxMemoryDC dc(bitmap);
        dc.SetFont(font);
        return dc.GetTextExtent(text).x;
    }

    static mode_t Mode(const wxString& path)
    {
        struct stat st;
        return ::stat(path.utf8_str().data(), &st) == 0 ? (st.st_mode & 07777) : 0;
    }
};

// A font registered privately stays known to the toolkit and fontconfig for
// the rest of the process: such a case runs in a process of its own.
using PrivateFontFreshProcessTest = FontIntegrationTest;

// A font that only the client's archive brings along: handed over as bytes,
// registered privately, then known to the toolkit, and drawn anti-aliased
// from the same bytes.
TEST_F(PrivateFontFreshProcessTest, ArchiveFontFromMemoryServesBothDrawingPaths)
{
    // DejaVu Serif under a family name no system has. Pango's fallback for an
    // unknown face is DejaVu Sans, so widths tell which font was used.
    static const std::vector<unsigned char> bytes = RenameFontFamily(
        ReadFontFile(DejaVuPath("DejaVuSerif.ttf")), "DejaVu Serif", "VelloraSerif");
    ASSERT_FALSE(bytes.empty());
    ASSERT_FALSE(wxFontEnumerator::IsValidFacename(wxS("VelloraSerif")));

    ASSERT_TRUE(AddPrivateFontFromMemory(bytes.data(), bytes.size()));
    const wxString folder = GetPrivateFontFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(0700u, Mode(folder));
    EXPECT_EQ(0600u, Mode(folder + wxS("font-01.ttf")));
    EXPECT_TRUE(wxFontEnumerator::IsValidFacename(wxS("VelloraSerif")));
    // A clean-up while the run lives keeps its folder.
    RemoveLeftoverFontFolders();
    EXPECT_EQ(0700u, Mode(folder));

    FontDefinitionList definitions;
    definitions.DeleteContents(true);
    auto* definition = new FontDefinition(wxS("VelloraSerif"), false, false, wxS("vs.ttf"), 0);
    definition->fontData = bytes.data();
    definition->fontDataSize = int(bytes.size());
    definitions.Append(definition);
    RegisterTemplateFonts(definitions, FontAliasMap());

    EXPECT_EQ(Names({wxS("velloraserif")}), GetFontFaceNames());
    wxFont* font = FindFont(20, 70, 90, 400, false, wxS("VelloraSerif"));
    ASSERT_NE(nullptr, font);
    EXPECT_EQ(wxS("velloraserif"), GetCanonicalFaceName(font->GetFaceName()));
    const wxString text = wxS("Wellenreiter im Sommer");
    const int privateWidth = TextWidth(*font, text);
    EXPECT_EQ(TextWidth(wxFont(wxFontInfo(20).FaceName(wxS("DejaVu Serif"))), text), privateWidth);
    EXPECT_NE(TextWidth(wxFont(wxFontInfo(20).FaceName(wxS("DejaVu Sans"))), text), privateWidth);

    AGGFaceEntry entry;
    ASSERT_TRUE(GetAGGFaceEntry(wxS("velloraserif"), &entry));
    EXPECT_EQ(bytes.data(), entry.slots[AGGFaceEntry::kRegular].data);
    AGGFontLock lock = LockAGGFonts();
    ASSERT_TRUE(SelectAGGFont(wxS("VelloraSerif"), 20, false, false));
    const AGGGlyph* glyph = GetAGGFontManager().GetGlyph('W');
    ASSERT_NE(nullptr, glyph);
    EXPECT_GT(glyph->advance_x, 10.0);
}

TEST_F(FontIntegrationTest, BytesThatAreNoFontAreRefusedWithoutATrace)
{
    auto files = [] {
        wxArrayString names;
        const wxString folder = GetPrivateFontFolder();
        if (!folder.empty())
            wxDir::GetAllFiles(folder, &names);
        return names.size();
    };
    const size_t before = files();
    const std::string text = "OTTO and then nothing that makes a font";
    EXPECT_FALSE(AddPrivateFontFromMemory(text.data(), text.size()));
    const std::string html = "<html>not a font</html>";
    EXPECT_FALSE(AddPrivateFontFromMemory(html.data(), html.size()));
    EXPECT_FALSE(AddPrivateFontFromMemory(nullptr, 0));
    EXPECT_EQ(before, files());
}

// Without template fonts every installed face is offered, and its glyphs
// come from the file fontconfig matches.
TEST_F(FontIntegrationTest, SystemModeDrawsInstalledFacesAntiAliased)
{
    const wxArrayString faces = GetFontFaceNames();
    ASSERT_NE(wxNOT_FOUND, faces.Index(wxS("dejavu sans")));
    ASSERT_NE(wxNOT_FOUND, faces.Index(wxS("dejavu serif")));

    AGGFontLock lock = LockAGGFonts();
    AGGFontManager& manager = GetAGGFontManager();
    ASSERT_TRUE(SelectAGGFont(wxS("DejaVu Sans"), 12, false, false));
    const AGGGlyph* glyph = manager.GetGlyph('H');
    ASSERT_NE(nullptr, glyph);
    const double regular = glyph->advance_x;
    EXPECT_GT(regular, 0.0);

    ASSERT_TRUE(SelectAGGFont(wxS("DejaVu Sans"), 12, true, false));
    EXPECT_TRUE(manager.GetCurrentKey().EndsWith(wxS("DejaVuSans-Bold.ttf")))
        << manager.GetCurrentKey();
    glyph = manager.GetGlyph('H');
    ASSERT_NE(nullptr, glyph);
    EXPECT_GT(glyph->advance_x, regular);

    EXPECT_FALSE(SelectAGGFont(wxS("No Such Face"), 12, false, false));
    EXPECT_TRUE(IsKnownFace(wxS("DEJAVU SERIF")));
}

TEST_F(FontIntegrationTest, TemplateFileFoundInFontFolderIgnoringCase)
{
    SetFontDirectories(Names({wxS("/nonexistent/fonts/"), DejaVuPath("")}));
    FontDefinitionList definitions;
    definitions.DeleteContents(true);
    definitions.Append(new FontDefinition(wxS("DejaVu Serif"), false, false,
                                          wxS("dejavuserif.TTF"), 0));
    definitions.Append(new FontDefinition(wxS("DejaVu Serif"), true, false,
                                          wxS("DEJAVUSERIF-BOLD.ttf"), 0));
    RegisterTemplateFonts(definitions, FontAliasMap());

    const FontInfo* info = FindFontInfo(wxS("dejavu serif"));
    ASSERT_NE(nullptr, info);
    EXPECT_TRUE(info->HasRegular());
    EXPECT_TRUE(info->HasBold());
    AGGFaceEntry entry;
    ASSERT_TRUE(GetAGGFaceEntry(wxS("dejavu serif"), &entry));
    EXPECT_EQ(DejaVuPath("DejaVuSerif.ttf"), entry.slots[AGGFaceEntry::kRegular].key);
    EXPECT_EQ(DejaVuPath("DejaVuSerif-Bold.ttf"), entry.slots[AGGFaceEntry::kBold].key);
    // Template mode: installed faces that are no template font are unknown.
    EXPECT_EQ(nullptr, FindFont(12, 70, 90, 400, false, wxS("DejaVu Sans")));
    EXPECT_FALSE(SelectAGGFont(wxS("DejaVu Sans"), 12, false, false));
}

TEST_F(FontIntegrationTest, SampleExtentRestoresTheContextFont)
{
    SetFontDirectories(Names({DejaVuPath("")}));
    FontDefinitionList definitions;
    definitions.DeleteContents(true);
    definitions.Append(
        new FontDefinition(wxS("DejaVu Sans"), false, false, wxS("DejaVuSans.ttf"), 0));
    RegisterTemplateFonts(definitions, FontAliasMap());
    ASSERT_TRUE(SetDefaultFont(wxS("DejaVu Sans"), 12));

    wxBitmap bitmap(8, 8);
    wxMemoryDC dc(bitmap);
    const wxFont small(wxFontInfo(6).FaceName(wxS("DejaVu Sans")));
    dc.SetFont(small);
    const wxSize extent = GetSampleTextExtent(dc, GetDefaultFont());
    EXPECT_GT(extent.x, dc.GetTextExtent(GetSampleText()).x);
    EXPECT_EQ(6, dc.GetFont().GetPointSize());
    EXPECT_EQ(extent, GetDefaultFontSampleExtent());
}

} // namespace
