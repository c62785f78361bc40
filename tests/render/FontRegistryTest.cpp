// The font registry's own rules, with a scripted system behind it: no font
// needs to be installed, and no glyph is really loaded.

#include "render/FontRegistry.h"

#include "foundation/TextHelpers.h"
#include "render/AGGFonts.h"
#include "tests/support/FontFixtures.h"
#include "tests/support/ScriptedFontSystem.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Definitions store a bare pointer to these bytes, so the array has to outlive them; as a constant
// at namespace scope it does.
const unsigned char kBytes[4] = {0, 1, 0, 0}; // stands for a font in memory

// Each test first scripts what the system knows through `system`, then fills `definitions` and
// `aliases`, calls Register() and checks the answers of the registry's free functions. Tests of
// system mode skip Register() and let GetFontFaceNames() build the registry instead. Registry,
// font system and glyph engine are shared by the whole process, so they are reset both before and
// after each test.
class FontRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetAGGFontsForTesting();
        ResetFontRegistryForTesting();
        auto scripted = std::make_unique<ScriptedFontSystem>();
        // The raw pointer has to be taken before the move, which leaves `scripted` empty. It lets
        // a test change the script and read the recorded calls after ownership has gone to the
        // registry.
        system = scripted.get();
        SetFontSystem(std::move(scripted));
        // Makes the list delete its definitions, which the helpers below create with new and never
        // free themselves.
        definitions.DeleteContents(true);
    }

    void TearDown() override
    {
        ResetFontRegistryForTesting();
        // `system` must not be used after this call, because the object it points to has been
        // given up.
        SetFontSystem(nullptr);
        ResetAGGFontsForTesting();
    }

    // A definition whose bytes came from a font archive.
    FontDefinition* AddMemoryFont(const wxString& face, bool bold = false, bool italic = false)
    {
        // The file name is filled in as well, but the tests write no such file for a memory font,
        // so a face that registers must have been served from its bytes.
        auto* definition = new FontDefinition(face, bold, italic, face + wxS(".ttf"), 0);
        definition->fontData = kBytes;
        definition->fontDataSize = int(sizeof kBytes);
        definitions.Append(definition);
        return definition;
    }

    // Leaves the font data unset, so registration has to find the file in the folders given to
    // SetFontDirectories(). A test that expects the file to be found must set those folders before
    // Register().
    FontDefinition* AddFileFont(const wxString& face, const wxString& fileName, bool bold = false,
                                bool italic = false)
    {
        auto* definition = new FontDefinition(face, bold, italic, fileName, 0);
        definitions.Append(definition);
        return definition;
    }

    // Call it after the installed names, definitions and aliases are complete, since this is the
    // step that hands them over.
    void Register() { RegisterTemplateFonts(definitions, aliases); }

    // Mind the order: weight comes before style here, while FindFont() takes style before weight.
    // Family 70 and no underline are fixed. The tests do not delete the returned font.
    static wxFont* Find(const wxString& face, int points = 10, int weight = 400, int style = 90)
    {
        return FindFont(points, 70, style, weight, false, face);
    }

    // Does not own the object; valid from SetUp() until TearDown() replaces the font system.
    ScriptedFontSystem* system = nullptr;
    FontDefinitionList definitions;
    FontAliasMap aliases;
};

TEST_F(FontRegistryTest, AliasChainsResolveUpToThreeSteps)
{
    // Both chain ends are installed and registered, so a failed lookup below can only come from
    // the alias steps. Capitals differ between alias names, targets and faces to show that
    // matching ignores case at each step.
    system->installed = Names({wxS("Target"), wxS("Far")});
    AddMemoryFont(wxS("Target"));
    AddMemoryFont(wxS("Far"));
    // a -> b -> c -> target: three steps.
    aliases.emplace(wxS("A"), FontAlias(wxS("B"), 100));
    aliases.emplace(wxS("b"), FontAlias(wxS("c"), 100));
    aliases.emplace(wxS("C"), FontAlias(wxS("TARGET"), 100));
    // p -> q -> r -> s -> far: four steps.
    aliases.emplace(wxS("p"), FontAlias(wxS("q"), 100));
    aliases.emplace(wxS("q"), FontAlias(wxS("r"), 100));
    aliases.emplace(wxS("r"), FontAlias(wxS("s"), 100));
    aliases.emplace(wxS("s"), FontAlias(wxS("far"), 100));
    // A loop ends after three steps.
    aliases.emplace(wxS("loop1"), FontAlias(wxS("loop2"), 100));
    aliases.emplace(wxS("loop2"), FontAlias(wxS("loop1"), 100));
    Register();

    wxFont* font = Find(wxS("a"));
    ASSERT_NE(nullptr, font);
    EXPECT_EQ(wxS("target"), font->GetFaceName());
    // The same chain entered one step later: q, r, s, far is three steps and resolves, so the
    // failure of "p" is due to the length alone.
    EXPECT_NE(nullptr, Find(wxS("q")));
    EXPECT_EQ(nullptr, Find(wxS("p")));
    // The lookup has to end with no font; without a step limit, two aliases that name each other
    // would be followed forever.
    EXPECT_EQ(nullptr, Find(wxS("loop1")));
    EXPECT_FALSE(IsFontAvailable(10, 70, 90, 400, false, wxS("p")));
    EXPECT_TRUE(IsFontAvailable(10, 70, 90, 400, false, wxS("A")));
}

TEST_F(FontRegistryTest, AliasPercentagesCompoundWithRoundingAtEachStep)
{
    system->installed = Names({wxS("target")});
    AddMemoryFont(wxS("target"));
    // Percentages multiply along the chain: "bigger" asks for 150% of "big", which is itself 150%
    // of "target". Truncating the final 22.5, or rounding the half to the even number, would give
    // 22 and fail the last case.
    aliases.emplace(wxS("big"), FontAlias(wxS("target"), 150));
    aliases.emplace(wxS("bigger"), FontAlias(wxS("big"), 150));
    Register();

    struct Case {
        const wchar_t* face;
        int points;
        int expected;
    };
    const Case cases[] = {
        {L"target", 10, 10},
        {L"big", 10, 15},
        {L"bigger", 10, 23}, // 15 * 1.5 = 22.5, rounded away from zero
    };
    for (const Case& c : cases) {
        wxFont* font = Find(c.face, c.points);
        ASSERT_NE(nullptr, font) << c.face;
        EXPECT_EQ(c.expected, font->GetPointSize()) << c.face;
    }
}

TEST_F(FontRegistryTest, TemplateFaceHidesAliasOfItsName)
{
    system->installed = Names({wxS("real"), wxS("other")});
    AddMemoryFont(wxS("Real"));
    AddMemoryFont(wxS("other"));
    // Same name as the template face except for capitals. If the alias won, the lookup would
    // return "other" at 20 points, so both the face and the size checked below would show it.
    aliases.emplace(wxS("REAL"), FontAlias(wxS("other"), 200));
    Register();

    wxFont* font = Find(wxS("real"), 10);
    ASSERT_NE(nullptr, font);
    EXPECT_EQ(wxS("real"), font->GetFaceName());
    EXPECT_EQ(10, font->GetPointSize());
}

TEST_F(FontRegistryTest, VariantsResolveToTheirSystemFaces)
{
    // The system knows "duo" by its name and "solo" only as "solo bold".
    system->installed = Names({wxS("duo"), wxS("Solo Bold")});
    // The two definitions differ in capitals but belong to one face, which ends up with a regular
    // and a bold variant.
    AddMemoryFont(wxS("Duo"));
    AddMemoryFont(wxS("duo"), true);
    AddMemoryFont(wxS("solo"), true);
    Register();

    struct Case {
        const wchar_t* face;
        int weight, style;
        const wchar_t* toolkitFace;
        int toolkitWeight, toolkitStyle;
    };
    // The request goes through the variant choice first, and the toolkit then gets the weight and
    // style of the variant that was found. "solo" has nothing but bold, so a regular request (400,
    // 90) comes back as 700, 90 under the system's longer name.
    const Case cases[] = {
        {L"duo", 700, 93, L"duo", 700, 90}, // bold-italic: the bold variant, upright
        {L"duo", 400, 93, L"duo", 400, 90}, // italic: the regular variant, upright
        {L"duo", 600, 90, L"duo", 600, 90}, // weight 600 is kept
        {L"solo", 400, 90, L"solo bold", 700, 90},
        {L"Solo", 400, 93, L"solo bold", 700, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        wxFont* font = Find(c.face, 10, c.weight, c.style);
        ASSERT_NE(nullptr, font);
        EXPECT_EQ(wxString(c.toolkitFace), font->GetFaceName());
        EXPECT_EQ(c.toolkitWeight, int(font->GetWeight()));
        EXPECT_EQ(c.toolkitStyle, int(font->GetStyle()));
    }

    // The longer system name maps back to the template face, in any case.
    EXPECT_EQ(wxS("solo"), GetCanonicalFaceName(wxS("SOLO BOLD")));
    EXPECT_EQ(wxS("solo"), GetCanonicalFaceName(wxS("solo bold")));
    EXPECT_EQ(wxS("duo"), GetCanonicalFaceName(wxS("Duo")));
    const FontInfo* info = FindFontInfo(wxS("DUO"));
    ASSERT_NE(nullptr, info);
    EXPECT_TRUE(info->HasRegular());
    EXPECT_TRUE(info->HasBold());
    EXPECT_FALSE(info->HasItalic());
    EXPECT_FALSE(info->HasBoldItalic());
    const FontInfo* solo = FindFontInfo(wxS("solo"));
    ASSERT_NE(nullptr, solo);
    EXPECT_FALSE(solo->HasRegular());
    EXPECT_EQ(wxS("solo bold"), solo->GetBoldFace());
    // The system's name for a variant is no face of its own: it maps back through
    // GetCanonicalFaceName(), but FindFontInfo() does not accept it.
    EXPECT_EQ(nullptr, FindFontInfo(wxS("solo bold")));
}

TEST_F(FontRegistryTest, ProbeFindsFacesTheEnumerationMissed)
{
    system->installed = Names({wxS("listed")});
    // These names are missing from the enumeration but are confirmed when the registry asks for
    // them one by one.
    system->probeFinds = {wxS("private")};
    AddMemoryFont(wxS("Private"));
    AddMemoryFont(wxS("Nowhere"));
    Register();

    EXPECT_NE(nullptr, FindFontInfo(wxS("private")));
    EXPECT_EQ(nullptr, FindFontInfo(wxS("nowhere")));
    // Exactly one probe per face missing from the list, in lower case and in the order of the
    // definitions. The failed probe for "nowhere" is what drops that face.
    EXPECT_EQ((std::vector<wxString>{wxS("private"), wxS("nowhere")}), system->probes);
}

TEST_F(FontRegistryTest, TemplateFilesComeFromTheFirstFolderThatHasThem)
{
    ScopedTempDir system32, installation;
    system32.Write("Shared.TTF", "first");
    installation.Write("shared.ttf", "second");
    installation.Write("only-here.ttf", "x");
    SetFontDirectories(Names({system32.WxPath(), installation.WxPath()}));
    // The system knows all four faces, so one that is missing from the result was dropped because
    // of its file, not its name.
    system->installed = Names({wxS("shared"), wxS("single"), wxS("missing"), wxS("escape")});
    AddFileFont(wxS("Shared"), wxS("shared.ttf"));   // exact name only in the second folder
    AddFileFont(wxS("single"), wxS("ONLY-HERE.TTF"));
    AddFileFont(wxS("missing"), wxS("missing.ttf"));
    AddFileFont(wxS("escape"), wxS("../") + wxString::FromUTF8(installation.Path()) + wxS("x.ttf"));
    Register();

    // Two loads for four definitions: where no file is found, no load is attempted.
    ASSERT_EQ(2u, system->loads.size());
    // The client data comes from a case-blind file system: the first folder
    // wins even with other capitals.
    EXPECT_EQ(system32.WxFile("Shared.TTF"), system->loads[0].source);
    EXPECT_EQ(wxS("shared"), system->loads[0].face);
    // The first folder has no such file, so the search goes on to the second, where the name
    // matches despite its capitals.
    EXPECT_EQ(installation.WxFile("only-here.ttf"), system->loads[1].source);
    EXPECT_EQ(Names({wxS("shared"), wxS("single")}), GetFontFaceNames());
}

TEST_F(FontRegistryTest, SkippedDefinitionsLeaveNoTrace)
{
    ScopedTempDir folder;
    folder.Write("broken.ttf", "not a font");
    SetFontDirectories(Names({folder.WxPath()}));
    // "unknown bold x" only begins like a variant name of "unknown"; it must not count as a match
    // for that face.
    system->installed = Names({wxS("good"), wxS("broken"), wxS("nofile"), wxS("unknown bold x")});
    // The file exists and is found, but loading its glyphs is scripted to fail, which is a later
    // stage than a missing file.
    system->failingSources = {folder.WxFile("broken.ttf")};
    aliases.emplace(wxS("broken"), FontAlias(wxS("good"), 120));
    AddMemoryFont(wxS("good"));
    AddFileFont(wxS("broken"), wxS("broken.ttf"));      // the glyph load fails
    AddFileFont(wxS("nofile"), wxS("nofile.ttf"));      // no such file
    AddMemoryFont(wxS("unknown"));                       // the system does not know it
    Register();

    EXPECT_EQ(Names({wxS("good")}), GetFontFaceNames());
    for (const wchar_t* face : {L"broken", L"nofile", L"unknown"}) {
        SCOPED_TRACE(face);
        EXPECT_EQ(nullptr, FindFontInfo(face));
        // A known face would come back in lower case, so getting the capitals back shows that no
        // entry was left behind.
        EXPECT_EQ(wxString(face).Upper(), GetCanonicalFaceName(wxString(face).Upper()));
    }
    // The alias of the skipped face was not hidden by it.
    wxFont* font = Find(wxS("broken"), 10);
    ASSERT_NE(nullptr, font);
    EXPECT_EQ(wxS("good"), font->GetFaceName());
    // The alias asks for 120%: 10 points become 12.
    EXPECT_EQ(12, font->GetPointSize());
}

TEST_F(FontRegistryTest, CanonicalNameOfUnknownFaceIsReturnedUnchanged)
{
    // Before any registry, in template mode, and in system mode.
    EXPECT_EQ(wxS("Fancy Face"), GetCanonicalFaceName(wxS("Fancy Face")));
    system->installed = Names({wxS("known")});
    AddMemoryFont(wxS("known"));
    Register();
    EXPECT_EQ(wxS("known"), GetCanonicalFaceName(wxS("KNOWN")));
    EXPECT_EQ(wxS("Fancy Face"), GetCanonicalFaceName(wxS("Fancy Face")));
    EXPECT_EQ(wxS(""), GetCanonicalFaceName(wxS("")));
}

// The book saver calls GetCanonicalFaceName while the GUI thread reads the
// registry: a lookup must never change the table under the reader.
TEST_F(FontRegistryTest, LookupsOnAWorkerThreadWhileTheGuiThreadReads)
{
    system->installed = Names({wxS("known")});
    AddMemoryFont(wxS("known"));
    aliases.emplace(wxS("nick"), FontAlias(wxS("known"), 100));
    Register();

    // Both threads add to this counter, so it has to be atomic.
    std::atomic<int> wrong{0};
    std::thread saver([&wrong] {
        for (int i = 0; i < 500; ++i) {
            // A new name in each round: a lookup that stored missing names would add up to 500
            // entries while the other thread is reading the same table.
            const wxString unknown = wxString::Format(wxS("Unknown %d"), i);
            if (GetCanonicalFaceName(unknown) != unknown || !IsKnownFace(wxS("Nick"))
                || IsKnownFace(unknown) || !FindFontInfo(wxS("known")))
                ++wrong;
        }
    });
    // This thread plays the GUI side; "nick" takes the alias path and "known" the direct one.
    for (int i = 0; i < 500; ++i)
        if (!Find(wxS("nick")) || GetCanonicalFaceName(wxS("known")) != wxS("known"))
            ++wrong;
    // The thread has to finish before the count is read, and before `wrong`, which it holds by
    // reference, goes out of scope.
    saver.join();
    EXPECT_EQ(0, wrong.load());
}

TEST_F(FontRegistryTest, IsKnownFaceAnswersAsIsFontAvailable)
{
    // Both functions are checked against one expected value per face, so they cannot drift apart
    // unnoticed.
    struct Case {
        const wchar_t* face;
        bool known;
    };
    const Case templateCases[] = {
        {L"brand", true},   {L"BRAND", true}, {L"nick", true},
        {L"far", false},    // four alias steps
        {L"unknown", false}, {L"", false},
    };
    system->installed = Names({wxS("brand")});
    AddMemoryFont(wxS("Brand"));
    // The 80% changes the size of the font, not whether the face is known.
    aliases.emplace(wxS("nick"), FontAlias(wxS("brand"), 80));
    aliases.emplace(wxS("far"), FontAlias(wxS("f2"), 100));
    aliases.emplace(wxS("f2"), FontAlias(wxS("f3"), 100));
    // This makes four steps from "far": f2, f3, nick, brand. "nick" alone needs one.
    aliases.emplace(wxS("f3"), FontAlias(wxS("nick"), 100));
    Register();
    for (const Case& c : templateCases) {
        SCOPED_TRACE(c.face);
        EXPECT_EQ(c.known, IsKnownFace(c.face));
        EXPECT_EQ(c.known, IsFontAvailable(12, 70, 90, 400, false, c.face));
    }

    // System mode.
    ResetFontRegistryForTesting();
    system->installed = Names({wxS("DejaVu Sans"), wxS("Serif")});
    EXPECT_FALSE(IsKnownFace(wxS("serif"))); // no registry yet: nothing is known
    // Called for its side effect: it builds the system-mode registry, which IsKnownFace() does not
    // do by itself.
    GetFontFaceNames();
    const Case systemCases[] = {{L"DEJAVU SANS", true}, {L"serif", true}, {L"brand", false}};
    for (const Case& c : systemCases) {
        SCOPED_TRACE(c.face);
        EXPECT_EQ(c.known, IsKnownFace(c.face));
        EXPECT_EQ(c.known, IsFontAvailable(12, 70, 90, 400, false, c.face));
    }
}

TEST_F(FontRegistryTest, SystemModeHasEveryInstalledFaceOnce)
{
    // "DejaVu Sans" and "dejavu sans" differ only in capitals and have to merge into one entry;
    // the resulting list is lower case and sorted.
    system->installed = Names({wxS("Zeta"), wxS("DejaVu Sans"), wxS("alpha"), wxS("dejavu sans")});
    EXPECT_EQ(Names({wxS("alpha"), wxS("dejavu sans"), wxS("zeta")}), GetFontFaceNames());
    EXPECT_EQ(1, system->enumerations);
    GetFontFaceNames();
    GetSystemFontNames();
    // Repeated calls, including the one for the system names, are answered from the first
    // enumeration.
    EXPECT_EQ(1, system->enumerations);

    // A face written in capitals is found, and the toolkit gets the lower-case name.
    wxFont* font = Find(wxS("DEJAVU SANS"), 11, 700, 93);
    ASSERT_NE(nullptr, font);
    EXPECT_EQ(wxS("dejavu sans"), font->GetFaceName());
    EXPECT_EQ(700, int(font->GetWeight()));
    // Weight and style stay as requested: a system face has no variant table that could rewrite
    // them.
    EXPECT_EQ(93, int(font->GetStyle()));
    EXPECT_EQ(wxS("zeta"), GetCanonicalFaceName(wxS("Zeta")));
}

TEST_F(FontRegistryTest, SystemModeLocatesGlyphFilesOfKnownFacesOnly)
{
    system->installed = Names({wxS("DejaVu Sans"), wxS("DejaVu Serif")});
    // "stranger" has a glyph file but is not among the installed names, so its refusal below comes
    // from the face check and not from a missing file.
    system->installedFiles = {{wxS("dejavu sans"), DejaVuPath("DejaVuSans.ttf")},
                              {wxS("dejavu serif"), DejaVuPath("DejaVuSerif.ttf")},
                              {wxS("stranger"), DejaVuPath("DejaVuSerif.ttf")}};
    EXPECT_FALSE(SelectAGGFont(wxS("DejaVu Sans"), 12, false, false)); // no registry yet

    GetFontFaceNames();
    EXPECT_TRUE(SelectAGGFont(wxS("DejaVu Sans"), 12, false, false));
    EXPECT_EQ(DejaVuPath("DejaVuSans.ttf"), GetAGGFontManager().GetCurrentKey());
    EXPECT_FALSE(SelectAGGFont(wxS("stranger"), 12, false, false));

    // Template fonts end system mode's lookups.
    AddMemoryFont(wxS("dejavu sans"));
    Register();
    // The system still lists this face and its file, but it is no template font, so it is refused
    // now.
    EXPECT_FALSE(SelectAGGFont(wxS("DejaVu Serif"), 12, false, false));
}

TEST_F(FontRegistryTest, DefaultFontIsTheFirstFaceAtTwelvePoints)
{
    system->installed = Names({wxS("beta"), wxS("alpha")});
    // Registered before "Alpha" on purpose of the check: the default is the first face by sorted
    // name, not by registration order.
    AddMemoryFont(wxS("beta"));
    AddMemoryFont(wxS("Alpha"));
    Register();

    wxFont font = GetDefaultFont();
    ASSERT_TRUE(font.IsOk());
    EXPECT_EQ(wxS("alpha"), font.GetFaceName());
    EXPECT_EQ(12, font.GetPointSize());
    EXPECT_EQ(90, int(font.GetStyle()));
    EXPECT_EQ(400, int(font.GetWeight()));

    EXPECT_FALSE(SetDefaultFont(wxS("gamma"), 20));
    // A refused face leaves the previous default in place.
    EXPECT_EQ(wxS("alpha"), GetDefaultFont().GetFaceName());
    EXPECT_TRUE(SetDefaultFont(wxS("Beta"), 20));
    EXPECT_EQ(wxS("beta"), GetDefaultFont().GetFaceName());
    EXPECT_EQ(20, GetDefaultFont().GetPointSize());
}

TEST_F(FontRegistryTest, NoFaceGivesAnInvalidDefault)
{
    // Registering empty lists still counts as template mode. With no face there is nothing to fall
    // back on, so callers have to check IsOk().
    Register(); // template mode with no face
    EXPECT_FALSE(GetDefaultFont().IsOk());
    EXPECT_FALSE(CreateFontOrDefault(12, 70, 90, 400, false, wxS("any")).IsOk());
}

TEST_F(FontRegistryTest, CreateFontOrDefaultKeepsOnlyTheSize)
{
    system->installed = Names({wxS("plain"), wxS("fancy")});
    AddMemoryFont(wxS("plain"));
    AddMemoryFont(wxS("fancy"));
    AddMemoryFont(wxS("fancy"), true);
    Register();
    ASSERT_TRUE(SetDefaultFont(wxS("plain"), 12));

    // A known face is served by its own bold variant, and the default plays no part.
    wxFont found = CreateFontOrDefault(30, 70, 90, 700, false, wxS("Fancy"));
    EXPECT_EQ(wxS("fancy"), found.GetFaceName());
    EXPECT_EQ(700, int(found.GetWeight()));

    // No such face is registered, so the default "plain" steps in. The requested 30 points replace
    // its 12, while the italic style, the weight of 700 and the underline are dropped.
    wxFont fallback = CreateFontOrDefault(30, 74, 93, 700, true, wxS("Arial"));
    ASSERT_TRUE(fallback.IsOk());
    EXPECT_EQ(wxS("plain"), fallback.GetFaceName());
    EXPECT_EQ(30, fallback.GetPointSize());
    EXPECT_EQ(400, int(fallback.GetWeight()));
    EXPECT_EQ(90, int(fallback.GetStyle()));
    EXPECT_FALSE(fallback.GetUnderlined());
}

TEST_F(FontRegistryTest, AnySizeOrStyleValueGivesAValidFont)
{
    struct Case {
        int points, family, style, weight;
        int size, resultStyle, resultWeight;
    };
    // Values the toolkit does not know would trip its checks; a wx assertion
    // fails the test.
    const Case cases[] = {
        {0, 70, 90, 400, 1, 90, 400},
        {-12, 70, 90, 400, 1, 90, 400},
        {2000000000, 70, 90, 400, kMaxFontPointSize, 90, 400},
        {12, 3, 5, 0, 12, 90, 400}, // values from a damaged book file
        {12, 200, 93, 5000, 12, 93, 400},
        {12, 74, 94, 600, 12, 94, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " " << c.style << " " << c.weight);
        // MakeFont() works without a registry: nothing has been registered here, and "face" is not
        // looked up.
        wxFont* font = MakeFont(c.points, c.family, c.style, c.weight, false, wxS("face"));
        ASSERT_NE(nullptr, font);
        EXPECT_TRUE(font->IsOk());
        EXPECT_EQ(c.size, font->GetPointSize());
        EXPECT_EQ(c.resultStyle, int(font->GetStyle()));
        EXPECT_EQ(c.resultWeight, int(font->GetWeight()));
    }
}

TEST_F(FontRegistryTest, Resolutions)
{
    // The window system applies the screen's resolution to every point
    // size itself: dividing by it again would make the designer's texts
    // smaller than the toolkit's.
    system->screenPPI = 120;
    EXPECT_EQ(12, ToScreenPointSize(12));
    EXPECT_EQ(120, GetScreenDPI());
    SetScreenDPI(96);
    EXPECT_EQ(12, ToScreenPointSize(12));
    SetScreenDPI(0); // measured again
    system->screenPPI = 144;
    // The 0 cleared the 96 set before, so this call measures again and sees the new 144.
    EXPECT_EQ(144, GetScreenDPI());
    // The design resolution follows neither the measured nor the set screen value.
    EXPECT_EQ(96, GetDesignDPI());

    system->displayPixels = wxSize(1920, 1080);
    system->displayMM = wxSize(530, 300);
    // The height decides: 1080 pixels on 300 mm, times 25.4, is 91.44. The width, 1920 pixels on
    // 530 mm, would give 92.
    EXPECT_EQ(91, GetDisplayDPI()); // 91.44
    // The second argument is the other resolution: 91 * 100 / 91 is 100, and the next line goes
    // back with 100 * 91 / 100.
    EXPECT_EQ(100, ScaleFromDisplayDPI(91, 100));
    EXPECT_EQ(91, ScaleToDisplayDPI(100, 100));

    // A display without a physical size counts as the design resolution.
    ResetFontRegistryForTesting();
    // Zero millimetres cannot be divided by, so this case needs a fallback value.
    system->displayMM = wxSize(0, 0);
    EXPECT_EQ(96, GetDisplayDPI());
    EXPECT_EQ(10, ScaleFromDisplayDPI(96, 10));
}

TEST_F(FontRegistryTest, DefaultLineSpacing)
{
    // Expects the value from before any setter call, so a setting left over from an earlier test
    // would show up here.
    EXPECT_EQ(80, GetDefaultLineSpacing());
    SetDefaultLineSpacing(120);
    EXPECT_EQ(120, GetDefaultLineSpacing());
}

TEST_F(FontRegistryTest, ScreenFontKeepsThePointSizeTheWindowSystemScales)
{
    // A resolution other than 96 makes unwanted scaling visible: 12 points would turn into 15 or
    // about 10.
    system->screenPPI = 120;
    wxFont* font = MakeFont(12, 70, 93, 700, true, wxS("face"));
    ASSERT_NE(nullptr, font);
    // The result is a separate font object that has to carry over face, weight, style and
    // underline as well as the size.
    const wxFont screen = MakeScreenFont(*font);
    EXPECT_EQ(12, screen.GetPointSize());
    EXPECT_EQ(wxS("face"), screen.GetFaceName());
    EXPECT_EQ(700, int(screen.GetWeight()));
    EXPECT_EQ(93, int(screen.GetStyle()));
    EXPECT_TRUE(screen.GetUnderlined());
}

} // namespace
