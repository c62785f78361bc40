// The template tiles of the framed template page: preview sizes, tile
// texts, reused tiles, the selection and the preview button.
#include "shell/Application.h"
#include "shell/BrowserLaunch.h"
#include "controls/CustomButton.h"
#include "controls/InfoPanel.h"
#include "products/TemplateListBox.h"
#include "products/TemplateSelectDialog.h"
#include "render/DeviceBitmap.h"
#include "resources/TemplateBackground.h"
#include "resources/TemplateBook.h"
#include "resources/TemplateCatalogue.h"

#include "tests/products/TemplateFixture.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <vector>

namespace {

// A list on a frame of its own; the frame goes with the fixture.
class TemplateListBoxTest : public ::testing::Test {
protected:
    void TearDown() override { delete frame; }

    TemplateListBox* MakeList(bool showPageLimit)
    {
        frame = new wxFrame(nullptr, wxID_ANY, L"Vorlagen", wxDefaultPosition, wxSize(900, 600));
        list =
            new TemplateListBox(Utf8("Leeres Vellora"), L"empty-book", showPageLimit,
                                GetApplication()->GetSkin(), frame, TemplateSelectDialog::kListId);
        return list;
    }

    wxWindow* TileWindow(unsigned k, int base) const
    {
        return list->FindWindow(base + int(k) * TemplateListBox::kIdsPerTile);
    }
    wxString TileText(unsigned k) const
    {
        auto* text = dynamic_cast<InfoPanel*>(TileWindow(k, TemplateListBox::kTextId));
        return text ? text->GetText() : wxString(L"<none>");
    }
    bool IsActive(unsigned k) const
    {
        auto* picture = dynamic_cast<CustomButton*>(TileWindow(k, TemplateListBox::kPictureId));
        return picture && picture->IsActive();
    }
    // What a click on a tile's button sends: its event climbs to the list.
    void Click(unsigned k, int base)
    {
        wxWindow* button = TileWindow(k, base);
        ASSERT_NE(button, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
    }

    wxFrame* frame = nullptr;
    TemplateListBox* list = nullptr;
};

// `shown` in logical pixels, `pixels` the bitmap's own: on a screen of
// device scale 2 a large preview keeps the detail the screen can show.
TEST_F(TemplateListBoxTest, LargePreviewsShrinkToTheTileKeepingTheirShape)
{
    struct Case {
        wxSize preview;
        double scale;
        wxSize shown;
        wxSize pixels;
    };
    const Case kCases[] = {
        {{400, 300}, 1, {100, 75}, {100, 75}},
        {{80, 120}, 1, {67, 100}, {67, 100}}, // 66.7 rounds to the nearest pixel
        {{100, 100}, 1, {100, 100}, {100, 100}},
        {{60, 40}, 1, {60, 40}, {60, 40}}, // smaller previews are never enlarged
        {{400, 300}, 2, {100, 75}, {200, 150}},
        {{150, 150}, 2, {100, 100}, {100, 100}}, // too few pixels for the scale
        {{60, 40}, 2, {60, 40}, {60, 40}},
    };
    for (const Case& c : kCases) {
        const wxBitmap shown =
            TemplateListBox::FitPreview(wxBitmap(c.preview.x, c.preview.y), c.scale);
        SCOPED_TRACE(testing::Message() << c.preview.x << " x " << c.preview.y << " at "
                                        << c.scale);
        EXPECT_EQ(LogicalSize(shown), c.shown);
        EXPECT_EQ(shown.GetSize(), c.pixels);
    }
}

TEST_F(TemplateListBoxTest, TileTextsFollowTheEntryKindAndThePageLimit)
{
    TemplateFixture templates;
    templates.Install({{"Jahreszeiten",
                        true,
                        {{"see.vl", "Fruehling_am_See", "A4 hoch", "Hardcover", 24, ""}},
                        {}},
                       {"Nur_Hintergruende", true, {}, {"A4 hoch"}}});
    TemplateBook* book = templates.FindBook("Jahreszeiten", "see.vl");
    ASSERT_NE(book, nullptr);
    TemplateObject* background =
        templates.Catalogue().FindPackageBackgrounds({L"A4 hoch"}).at(0);
    const unsigned pages = templates.TemplatePages("Jahreszeiten", "see.vl");

    struct Case {
        bool showPageLimit;
        wxString empty;
        wxString book;
    };
    const Case kCases[] = {
        {false, Utf8("Leeres Vellora"), L"Fruehling am See"},
        // With the page limit the name stays as the server gives it. The
        // panel shows "\r\n" as one line break.
        {true, Utf8("Leeres Vellora\n"),
         wxString::Format(L"Fruehling_am_See\n(bis zu %u Seiten)", pages)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.showPageLimit);
        MakeList(c.showPageLimit);
        list->AddTemplate(nullptr);
        list->AddTemplate(book);
        list->AddTemplate(background);
        EXPECT_EQ(TileText(0), c.empty);
        EXPECT_EQ(TileText(1), c.book);
        // A background stands for its package.
        EXPECT_EQ(TileText(2), L"Nur Hintergruende");
        // Only book templates have a web page to preview; the blank panel
        // keeps the other tiles as high.
        for (unsigned k = 0; k < 3; ++k) {
            EXPECT_EQ(TileWindow(k, TemplateListBox::kPreviewButtonId)->IsShown(), k == 1) << k;
            EXPECT_EQ(TileWindow(k, TemplateListBox::kBlankId)->IsShown(), k != 1) << k;
        }
        delete frame;
        frame = nullptr;
    }
}

TEST_F(TemplateListBoxTest, ClearingHidesTheTilesAndFillingReusesThem)
{
    MakeList(false);
    struct Step {
        unsigned fill;
        unsigned created;
    };
    const Step kSteps[] = {{20, 20}, {5, 20}, {25, 25}};
    for (const Step& step : kSteps) {
        list->Clear();
        EXPECT_EQ(list->GetTilesUsed(), 0u);
        for (unsigned i = 0; i < step.fill; ++i)
            list->AddTemplate(nullptr);
        EXPECT_EQ(list->GetTilesUsed(), step.fill);
        EXPECT_EQ(list->GetTilesCreated(), step.created);
        for (unsigned k = 0; k < step.created; ++k) {
            EXPECT_EQ(list->GetSizer()->IsShown(k), k < step.fill) << k;
            EXPECT_EQ(IsActive(k), k == 0) << k;
        }
    }
}

TEST_F(TemplateListBoxTest, AClickOnAPictureSelectsThatTileAlone)
{
    TemplateFixture templates;
    templates.Install({{"Reisen",
                        true,
                        {{"a.vl", "Anden", "A4 hoch", "Hardcover", 24, ""},
                         {"b.vl", "Bretagne", "A4 hoch", "Hardcover", 24, ""},
                         {"c.vl", "Capri", "A4 hoch", "Hardcover", 24, ""}},
                        {}}});
    MakeList(false);
    list->AddTemplate(nullptr);
    for (const char* name : {"a.vl", "b.vl", "c.vl"})
        list->AddTemplate(templates.FindBook("Reisen", name));
    EXPECT_EQ(list->GetSelection(), nullptr);

    Click(2, TemplateListBox::kPictureId);
    EXPECT_EQ(list->GetSelection(), templates.FindBook("Reisen", "b.vl"));
    // Clicking the chosen tile again keeps it.
    Click(2, TemplateListBox::kPictureId);
    for (unsigned k = 0; k < 4; ++k)
        EXPECT_EQ(IsActive(k), k == 2) << k;

    // Refilling starts on the empty entry again.
    list->Clear();
    list->AddTemplate(nullptr);
    list->AddTemplate(templates.FindBook("Reisen", "c.vl"));
    EXPECT_EQ(list->GetSelection(), nullptr);
    EXPECT_FALSE(IsActive(1));
}

TEST_F(TemplateListBoxTest, ThePreviewButtonOpensOnlyWebPages)
{
    struct Case {
        const char* address;
        bool launches;
        bool launchWorks;
        const char* message;
        long icon;
    };
    const Case kCases[] = {
        {"", false, true, "Für diese Vorlage ist leider keine Vorschau verfügbar.",
         wxICON_INFORMATION},
        {"https://vorlagen.example/see.html", true, true, nullptr, 0},
        {"http://vorlagen.example/see.html", true, false, "Browser konnte nicht gestartet werden.",
         wxICON_WARNING},
        // A server's address must not open a local file or another scheme.
        {"file:///etc/passwd", false, true,
         "Für diese Vorlage ist leider keine Vorschau verfügbar.", wxICON_INFORMATION},
        {"javascript:alert(1)", false, true,
         "Für diese Vorlage ist leider keine Vorschau verfügbar.", wxICON_INFORMATION},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.address);
        TemplateFixture templates;
        templates.Install(
            {{"Reisen", true, {{"a.vl", "Anden", "A4 hoch", "Hardcover", 24, c.address}}, {}}});
        MakeList(false);
        list->AddTemplate(nullptr);
        list->AddTemplate(templates.FindBook("Reisen", "a.vl"));

        std::vector<wxString> launched;
        const bool works = c.launchWorks;
        BrowserLauncher previous = SetBrowserLauncherForTesting([&](const wxString& address) {
            launched.push_back(address);
            return works;
        });
        MessageBoxRecorder boxes;
        Click(1, TemplateListBox::kPreviewButtonId);
        SetBrowserLauncherForTesting(previous);

        EXPECT_EQ(launched.size(), c.launches ? 1u : 0u);
        if (c.message == nullptr) {
            EXPECT_EQ(boxes.Count(), 0u);
        } else {
            ASSERT_EQ(boxes.Count(), 1u);
            EXPECT_EQ(boxes.Last().text, Utf8(c.message));
            EXPECT_EQ(boxes.Last().style, wxOK | c.icon);
            EXPECT_EQ(boxes.Last().parent, list);
        }
        // The preview button never changes the selection.
        EXPECT_EQ(list->GetSelection(), nullptr);
        delete frame;
        frame = nullptr;
    }
}

} // namespace
