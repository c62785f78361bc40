/*
 * Loads small skin archives and checks what a GuiStyle takes from them: the variant number, the
 * colours, the GUI font, and what its Apply operations put on real windows. A test fills in
 * SkinOptions, LoadSkin writes the archive and constructs style_, and the getters are compared
 * with the values the fixture wrote. Where a loop needs a new archive for each case, it runs
 * TearDown and SetUp by hand before the load. The font tests go through GuiFontTest, which adds
 * font registration and puts the screen DPI back afterwards.
 */
#include "controls/GuiStyle.h"
#include "render/FontRegistry.h"
#include "tests/controls/SkinFixture.h"

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/settings.h>

namespace {

using skinfix::ColourOf;

TEST_F(SkinTest, VariantFollowsTheStyleNameExactly)
{
    struct Case {
        const char* style;
        int variant;
    };
    const Case cases[] = {
        {"Corvane", 1},
        {"Kestrevia", 2},
        {"corvane", 0}, // case counts
        {"Corvane ", 0},
        {"", 0},        // "style" left out
        {"Sonstwas", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // The fixture's SetUp has already run once, so the loop starts by undoing it. Without this
        // pair the ResourceStore, which all cases share, would not be reset between two archives
        // written to the same path.
        TearDown();
        SetUp();
        skinfix::SkinOptions options;
        options.style = c.style;
        LoadSkin(options);
        EXPECT_EQ(style_->GetVariant(), c.variant);
        // Checks the mapping directly as well, without an archive, so a failure shows whether the
        // lookup of the string or the comparison of the name went wrong.
        EXPECT_EQ(GuiStyle::VariantFromStyleName(wxString::FromUTF8(c.style)), c.variant);
    }
}

TEST_F(SkinTest, EachGetterReadsItsOwnKey)
{
    LoadSkin();
    using Getter = const wxColour& (GuiStyle::*)() const;
    struct Case {
        Getter getter;
        const char* key;
    };
    const Case cases[] = {
        {&GuiStyle::GetBackgroundColour, "background"},
        {&GuiStyle::GetTextColour, "text"},
        {&GuiStyle::GetHeadlineColour, "headline"},
        {&GuiStyle::GetWarningColour, "warning"},
        {&GuiStyle::GetLinkBackgroundColour, "linkBackground"},
        {&GuiStyle::GetLinkTextColour, "linkText"},
        {&GuiStyle::GetButtonBackgroundColour, "buttonBackground"},
        {&GuiStyle::GetButtonTextColour, "buttonText"},
        {&GuiStyle::GetButtonActiveBackgroundColour, "buttonActiveBackground"},
        {&GuiStyle::GetButtonActiveTextColour, "buttonActiveText"},
        {&GuiStyle::GetButtonDisabledBackgroundColour, "buttonDisabledBackground"},
        {&GuiStyle::GetButtonDisabledTextColour, "buttonDisabledText"},
        {&GuiStyle::GetDialogOuterBorderColour, "dialogOuterBorder"},
        {&GuiStyle::GetDialogTitleBackgroundColour, "dialogTitleBackground"},
        {&GuiStyle::GetDialogTitleTextColour, "dialogTitleText"},
        {&GuiStyle::GetDialogInnerBorderColour, "dialogInnerBorder"},
        {&GuiStyle::GetDialogBackgroundColour, "dialogBackground"},
        {&GuiStyle::GetDialogTextColour, "dialogText"},
        {&GuiStyle::GetLeftBackgroundColour, "leftBackground"},
        {&GuiStyle::GetLeftTextColour, "leftText"},
        {&GuiStyle::GetRightBackgroundColour, "rightBackground"},
        {&GuiStyle::GetRightTextColour, "rightText"},
        {&GuiStyle::GetTabBackgroundColour, "tabBackground"},
        {&GuiStyle::GetTabTextColour, "tabText"},
        {&GuiStyle::GetTabActiveBackgroundColour, "tabActiveBackground"},
        {&GuiStyle::GetTabActiveTextColour, "tabActiveText"},
        {&GuiStyle::GetMenuBackgroundColour, "menuBackground"},
        {&GuiStyle::GetMenuTextColour, "menuText"},
        {&GuiStyle::GetBorderColour, "border"},
    };
    // The count ties this table to the fixture's kSkinColours, which also has 29 entries. A new
    // colour needs a row in both and a new number here.
    static_assert(sizeof cases / sizeof cases[0] == 29, "every getter once");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The colours in the fixture's table all differ, if only by one step: buttonText is 250,
        // 251, 252 and buttonActiveText is 249, 250, 251. A getter that reads its neighbour's key
        // therefore fails. The raw pointer is needed because unique_ptr has no ->* operator.
        EXPECT_EQ((style_.get()->*c.getter)(), ColourOf(c.key));
    }
}

TEST_F(SkinTest, ArchiveWithoutSkinKeysGivesInvalidColoursAndVariantZero)
{
    skinfix::SkinOptions options;
    // Leaves out the Colors and Images sections, while the Strings section is still written. The
    // style thus finds an archive, but no colour in it.
    options.withSkin = false;
    LoadSkin(options);
    EXPECT_EQ(style_->GetVariant(), 0);
    EXPECT_FALSE(style_->GetDialogOuterBorderColour().IsOk());
    EXPECT_FALSE(style_->GetBackgroundColour().IsOk());
}

class GuiFontTest : public SkinTest {
protected:
    void SetUp() override
    {
        SkinTest::SetUp();
        // The application registers the fonts before it makes the skin.
        GetFontFaceNames();
    }
    void TearDown() override
    {
        // The DPI is set through a free function and not kept in the fixture, so a test's 192
        // would otherwise reach the tests after it.
        SetScreenDPI(0);
        SkinTest::TearDown();
    }
};

TEST_F(GuiFontTest, NoGuiSizeGivesTheSystemGuiFontAtNinePoints)
{
    SetScreenDPI(96);
    skinfix::SkinOptions options;
    options.guiName = "DejaVu Serif";
    // With 0, MakeSkinArchive writes no Fonts section at all.
    options.guiSize = 0; // the name alone is not used
    LoadSkin(options);
    // The expected face is asked from the system because it depends on the machine; only the nine
    // points are fixed.
    const wxFont system = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    EXPECT_EQ(style_->GetGuiFont().GetPointSize(), 9);
    EXPECT_EQ(style_->GetGuiFont().GetFaceName(), system.GetFaceName());
}

// The window system turns the points into pixels at the screen's logical
// resolution and its device scale, as it does for the toolkit's own texts:
// the skin's size passes unchanged, so that the designer's labels are as
// large as the toolkit's at every resolution (divided by a resolution that
// counted the device scale, they came out at half size at GDK_SCALE=2).
TEST_F(GuiFontTest, GuiSizeIsLeftToTheWindowSystemsResolution)
{
    struct Case {
        int dpi;
        int points;
    };
    // The points stay 10 in each row. A size scaled between 96 and 192 DPI would come out as 5 or
    // 20 in the last one.
    const Case cases[] = {{96, 10}, {120, 10}, {192, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        TearDown();
        SetUp();
        SetScreenDPI(c.dpi);
        skinfix::SkinOptions options;
        options.guiName = "DejaVu Serif";
        options.guiSize = 10;
        LoadSkin(options);
        EXPECT_EQ(style_->GetGuiFont().GetPointSize(), c.points);
        // The registry answers face names in lower case.
        EXPECT_TRUE(style_->GetGuiFont().GetFaceName().IsSameAs(L"DejaVu Serif", false))
            << style_->GetGuiFont().GetFaceName().utf8_str().data();
    }
}

TEST_F(SkinTest, ApplyOperationsSetColoursAndFontAndIgnoreNull)
{
    skinfix::SkinOptions options;
    options.guiName = "DejaVu Sans";
    options.guiSize = 11;
    LoadSkin(options);

    auto* frame = new wxFrame(nullptr, wxID_ANY, L"frame");
    auto* dialog = new wxDialog(frame, wxID_ANY, L"dialog");
    auto* page = new wxPanel(frame);
    style_->ApplyToFrame(frame);
    style_->ApplyToDialog(dialog);
    style_->ApplyToPanel(page);
    // The casts give the list a single element type, which the compiler could not deduce from
    // three different window classes.
    for (wxWindow* window : {static_cast<wxWindow*>(frame), static_cast<wxWindow*>(dialog),
                             static_cast<wxWindow*>(page)}) {
        SCOPED_TRACE(window->GetName().utf8_str().data());
        EXPECT_EQ(window->GetBackgroundColour(), ColourOf("background"));
        EXPECT_EQ(window->GetForegroundColour(), ColourOf("text"));
        EXPECT_EQ(window->GetFont().GetPointSize(), style_->GetGuiFont().GetPointSize());
        EXPECT_EQ(window->GetFont().GetFaceName(), style_->GetGuiFont().GetFaceName());
    }
    // Null must be accepted without a crash; there is no result to compare.
    style_->ApplyToFrame(nullptr);
    style_->ApplyToDialog(nullptr);
    style_->ApplyToPanel(nullptr);
    // The page is a child of the frame and goes with it, so only the two top-level windows are
    // destroyed by hand.
    dialog->Destroy();
    frame->Destroy();
}

} // namespace
