// The two template pages that end the new-product wizards: the entries
// they offer, and a chosen template replacing the wizard's book with the
// page count, options and package the wizard chose.
#include "shell/Application.h"
#include "shell/MainDialog.h"
#include "controls/InfoPanel.h"
#include "controls/ItemChooser.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "products/PicturePageForm.h"
#include "products/ProductSettings.h"
#include "products/TemplateListBox.h"
#include "products/TemplateSelectDialog.h"
#include "products/TemplateSelectDialog2.h"
#include "resources/TemplateBook.h"
#include "resources/TemplatePackage.h"

#include "tests/products/TemplateFixture.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/stattext.h>

#include <vector>

namespace {

// Runs both template pages against packages that a TemplateFixture installs for the test. A test
// installs its templates first, then adds a page to the host, picks an entry and calls the page's
// OnNext; the last test goes through a real modal run instead. The shared state is the settings
// record: the pages get its address, and OnNext may put another book into settings.book, so the
// tests compare that pointer before and after. Loops that need a fresh page delete the host and
// make a new one, which takes the old pages with it.
const char* const kDownloadTitle = "Vorschaubilder werden heruntergeladen";

// Layout and cover are the very names SetUp writes into the settings, so a book made here fits the
// wizard's choice; only name, title and page count vary.
TemplateFixture::Book HardcoverBook(const std::string& name, const std::string& displayName,
                                    unsigned pages)
{
    return {name, displayName, "A4 hoch", "Hardcover", pages, ""};
}

// A wizard's record with a hard-cover photo book, and a host for its page;
// both go with the fixture.
class TemplatePageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Layout, cover and page count have to be set between Init and CreateBook, because the
        // book is made from them.
        settings.Init(0);
        settings.layoutName = L"A4 hoch";
        settings.coverName = L"Hardcover";
        settings.pageCount = 24;
        // A failure here skips the test body but still runs TearDown, where host is then null and
        // deleting it does nothing.
        ASSERT_NE(settings.CreateBook(), nullptr);
        host = new MainDialog(false, GetApplication()->GetSkin(), nullptr, Utf8("Neues Vellora"));
    }
    void TearDown() override
    {
        // The host goes before the record is released, since its pages were given a pointer to
        // settings.
        delete host; // never shown modally here, or ended
        settings.Release();
    }

    // The page is a child window of the host and is not deleted by the tests. The returned pointer
    // is good only until the host is deleted.
    TemplateSelectDialog* AddFormPage()
    {
        auto* page = new TemplateSelectDialog(&settings, GetApplication()->GetSkin(), host,
                                              Utf8("Ihr Vellora"), Utf8("Leeres Vellora"),
                                              L"empty-book", false);
        host->AddPage(page);
        return page;
    }
    TemplateSelectDialog2* AddPicturePage()
    {
        auto* page = new TemplateSelectDialog2(&settings, GetApplication()->GetSkin(), host,
                                               Utf8("Leeres Vellora"), L"empty-book");
        host->AddPage(page);
        return page;
    }

    // Chooses the list's tile k as a click does.
    static void ChooseTile(TemplateSelectDialog* page, unsigned k)
    {
        // Each tile owns a block of kIdsPerTile window ids, so tile k's picture lies k blocks
        // after the first one: tile 0 has kPictureId itself, tile 2 has kPictureId plus twice
        // kIdsPerTile.
        wxWindow* picture = page->GetList()->FindWindow(
            TemplateListBox::kPictureId + int(k) * TemplateListBox::kIdsPerTile);
        // This leaves only ChooseTile, not the calling test, which carries on with the selection
        // unchanged.
        ASSERT_NE(picture, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, picture->GetId());
        click.SetEventObject(picture);
        // A command event climbs from the picture to its parent windows, so a handler on the list
        // or the page sees it just as after a real click.
        picture->ProcessWindowEvent(click);
    }

    // Reads settings.book anew on each call, so after OnNext it gives the root of the book now in
    // the record. It must not be called while the record holds no book.
    BookRoot* Root() const { return settings.book->GetRoot(); }

    ProductSettings settings;
    // Tests may replace it, but must leave a valid host or null for TearDown to delete.
    MainDialog* host = nullptr;
};

TEST_F(TemplatePageTest, BothPagesListTheBookTemplatesOfTheFormatAndCoverByName)
{
    // Four templates are installed and two fit: "Weich" has another cover, "Quer" another format.
    // With the empty entry that makes three. "berge" is installed ahead of "Alpen", so a list left
    // in installation order would fail.
    TemplateFixture templates;
    TemplateFixture::Book unseen = HardcoverBook("berge.vl", "berge", 24);
    unseen.preview = wxSize(0, 0); // named by the server, not fetched yet
    templates.Install({{"Reisen",
                        true,
                        {unseen, HardcoverBook("alpen.vl", "Alpen", 24),
                         {"weich.vl", "Weich", "A4 hoch", "Softcover", 24, ""},
                         {"quer.vl", "Quer", "A4 quer", "Ohne Umschlag", 24, ""}},
                        {}}});

    for (bool picturePage : {false, true}) {
        SCOPED_TRACE(picturePage);
        // Made before the page, because the download dialog comes up while the page is being
        // added.
        ScriptedDialogs dialogs;
        wxString title;
        // The title is copied while the dialog exists. Nothing is fetched although wxID_OK is
        // returned, so the second pass finds the preview still absent and expects one dialog
        // again.
        dialogs.Add([&](wxDialog* dialog) {
            title = dialog->GetTitle();
            return int(wxID_OK);
        });
        std::vector<TemplateObject*> entries;
        if (picturePage) {
            ItemChooser* chooser = AddPicturePage()->GetChooser();
            ASSERT_EQ(chooser->GetItemCount(), 3);
            // The chooser carries each template as item data, with null for the empty entry, so
            // both branches fill the vector with comparable pointers.
            for (int i = 0; i < 3; ++i)
                entries.push_back(static_cast<TemplateObject*>(chooser->GetItemData(i)));
            EXPECT_EQ(chooser->selection, 0);
        } else {
            TemplateSelectDialog* page = AddFormPage();
            EXPECT_EQ(page->GetList()->GetTilesUsed(), 3u);
            // Tile 0 is read without a click, which also shows that the empty entry is selected
            // from the start; the loop then clicks tiles 1 and 2.
            entries.push_back(page->GetList()->GetSelection());
            for (unsigned k = 1; k < 3; ++k) {
                ChooseTile(page, k);
                entries.push_back(page->GetList()->GetSelection());
            }
        }
        // The empty entry, then by display name whatever the letter case.
        EXPECT_EQ(entries.at(0), nullptr);
        EXPECT_EQ(entries.at(1), templates.FindBook("Reisen", "alpen.vl"));
        EXPECT_EQ(entries.at(2), templates.FindBook("Reisen", "berge.vl"));
        // Only the template without a preview on disk is fetched.
        EXPECT_EQ(dialogs.Seen().size(), 1u);
        EXPECT_EQ(title, Utf8(kDownloadTitle));

        // The next pass needs a host without pages. TearDown deletes the one made last.
        delete host;
        host = new MainDialog(false, GetApplication()->GetSkin(), nullptr, L"Neu");
    }
}

TEST_F(TemplatePageTest, NoDownloadDialogWhenEveryPreviewIsThere)
{
    TemplateFixture templates;
    templates.Install({{"Reisen", true, {HardcoverBook("alpen.vl", "Alpen", 24)}, {}}});
    ScriptedDialogs dialogs;
    AddFormPage();
    AddPicturePage();
    // Moves the host on from the first page, so that changing pages is covered as well as adding
    // them.
    host->ShowNextPage();
    EXPECT_TRUE(dialogs.Seen().empty());
}

TEST_F(TemplatePageTest, TheTemplateTakesThePageCountTheUserChose)
{
    // The answer is queued in each case, even where no question is expected; asked tells whether
    // it should be used up.
    struct Case {
        unsigned chosen;
        unsigned templatePages;
        int answer;
        bool asked;
        bool keepsTemplatePages;
    };
    // With 24 pages chosen and a template of 40, Yes ends with the template's count and No with
    // the chosen one. With 40 chosen and a template of 24 the book keeps the chosen count. Equal
    // counts need no question.
    const Case kCases[] = {
        {40, 24, wxNO, false, false},  // pages appended, nobody asked
        {24, 40, wxYES, true, true},   // all template pages kept
        {24, 40, wxNO, true, false},   // cut back to the chosen count
        {24, 24, wxNO, false, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.chosen << " against " << c.templatePages);
        TemplateFixture templates;
        templates.Install(
            {{"Reisen", true, {HardcoverBook("vorlage.vl", "Vorlage", c.templatePages)}, {}}});
        // The count must be in the record before CreateBook, so each case starts from a book of
        // its own size.
        settings.pageCount = int(c.chosen);
        ASSERT_NE(settings.CreateBook(), nullptr);
        // Both counts are read back from the book and the fixture instead of from the table, so
        // the checks hold whatever a book adds to the requested number.
        const unsigned chosen = Root()->GetTotalPageCount();
        const unsigned templatePages = templates.TemplatePages("Reisen", "vorlage.vl");

        TemplateSelectDialog* page = AddFormPage();
        ChooseTile(page, 1);
        MessageBoxRecorder boxes;
        boxes.Answer(c.answer);
        // Kept only to compare addresses; it is not dereferenced once OnNext has put another book
        // in its place.
        Book* made = settings.book;
        ASSERT_TRUE(page->OnNext());
        EXPECT_NE(settings.book, made);

        if (c.asked) {
            ASSERT_EQ(boxes.Count(), 1u);
            // The template's count comes first and last, the chosen count in between; swapped
            // arguments would show here because the two differ whenever the question is asked.
            EXPECT_EQ(boxes.Last().text,
                      wxString::Format(Utf8("Die gewählte Designvorlage enthält %u Seiten. Sie "
                                         "haben jedoch nur %u Seiten gewählt.\r\nMöchten Sie "
                                         "die Seitenanzahl auf %u Seiten erhöhen?"),
                                       templatePages, chosen, templatePages));
            EXPECT_EQ(boxes.Last().style, long(wxYES_NO | wxICON_QUESTION));
            EXPECT_EQ(boxes.Last().parent, page);
        } else {
            EXPECT_EQ(boxes.Count(), 0u);
        }
        // Root() now reaches the replacement book, so this is the page count after appending or
        // cutting.
        EXPECT_EQ(Root()->GetTotalPageCount(), c.keepsTemplatePages ? templatePages : chosen);
        EXPECT_EQ(Root()->GetPackage(), L"Reisen");
        delete host;
        host = new MainDialog(false, GetApplication()->GetSkin(), nullptr, L"Neu");
    }
}

TEST_F(TemplatePageTest, TheWizardsChoicesCarryOverToTheTemplate)
{
    TemplateFixture templates;
    templates.Install({{"Reisen", true, {HardcoverBook("alpen.vl", "Alpen", 24)}, {}}});
    for (bool picturePage : {false, true}) {
        SCOPED_TRACE(picturePage);
        // Each pass starts from a newly made book; otherwise the second would inherit the package
        // and options that the first left behind.
        ASSERT_NE(settings.CreateBook(), nullptr);
        // These values are set on the book itself, not in the settings, so they survive only if
        // OnNext copies them from the old root to the new one.
        Root()->SetYear(2027);
        Root()->SetMonth(4);
        Root()->SetCopyCount(3);
        MainDialogPlugin* page;
        if (picturePage) {
            TemplateSelectDialog2* pictures = AddPicturePage();
            // Entry 0 is the empty one, so 1 is the only installed template on either page.
            pictures->GetChooser()->SetSelection(1);
            page = pictures;
        } else {
            TemplateSelectDialog* form = AddFormPage();
            ChooseTile(form, 1);
            page = form;
        }
        ASSERT_TRUE(page->OnNext());
        EXPECT_EQ(Root()->GetYear(), 2027u);
        EXPECT_EQ(Root()->GetMonth(), 4u);
        EXPECT_EQ(Root()->GetCopyCount(), 3u);
        EXPECT_EQ(Root()->GetPackage(), L"Reisen");
        delete host;
        host = new MainDialog(false, GetApplication()->GetSkin(), nullptr, L"Neu");
    }
}

TEST_F(TemplatePageTest, TheEmptyEntryClearsThePackageOnlyOnTheFormPage)
{
    TemplateFixture templates;
    templates.Install({{"Reisen", true, {HardcoverBook("alpen.vl", "Alpen", 24)}, {}}});
    struct Case {
        bool picturePage;
        const wchar_t* package;
    };
    // The form page resets the package to an empty string, while the picture page leaves "Alt" in
    // place. Neither replaces the book.
    const Case kCases[] = {{false, L""}, {true, L"Alt"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.picturePage);
        // Set again for each case, since the form page's pass has just cleared it.
        Root()->SetPackage(L"Alt");
        Book* made = settings.book;
        // The cast gives both branches of the conditional a common type; two different page
        // pointers would not convert to each other.
        MainDialogPlugin* page = c.picturePage ? static_cast<MainDialogPlugin*>(AddPicturePage())
                                               : AddFormPage();
        MessageBoxRecorder boxes;
        EXPECT_TRUE(page->OnNext());
        EXPECT_EQ(boxes.Count(), 0u);
        EXPECT_EQ(settings.book, made);
        EXPECT_EQ(Root()->GetPackage(), c.package);
        delete host;
        host = new MainDialog(false, GetApplication()->GetSkin(), nullptr, L"Neu");
    }
}

// "Karte" on the start page runs the postcard wizard, whose card page makes
// whichever card kind the user picks: the template page offers each kind
// its own templates and names the empty entry after the kind, not the run.
TEST_F(TemplatePageTest, EachCardKindIsOfferedItsOwnTemplatesAndEmptyEntry)
{
    TemplateFixture templates;
    // One template for each of two card kinds and none for the third, so a page that ignored the
    // kind would offer the wrong number of tiles.
    templates.Install({{"Karten",
                        true,
                        {{"gruss.vl", "Urlaubsgruss", "Postkarte A6", "Standard", 0, ""},
                         {"einladung.vl", "Einladung", "Klappkarte quer", "Faltung links", 0, ""}},
                        {}}});
    struct Case {
        const char* layout;
        const char* cover;
        const char* empty;
        const char* offered; // the one template of its kind, if any
    };
    const Case kCases[] = {
        {"Postkarte A6", "Standard", "Leere Postkarte", "Urlaubsgruss"},
        {"Klappkarte quer", "Faltung links", "Leere Klappkarte", "Einladung"},
        {"Grußkarte A6", "Standard", "Leere Grußkarte", nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.layout);
        // The previous book is dropped before the record starts over. The argument of Init is the
        // same for all three kinds, so only layout and cover tell them apart.
        settings.Release();
        settings.Init(2);
        settings.layoutName = Utf8(c.layout);
        settings.coverName = Utf8(c.cover);
        settings.pageCount = 0;
        ASSERT_NE(settings.CreateBook(), nullptr);
        // "Leere Postkarte" is passed for each kind on purpose: for "Klappkarte quer" the page has
        // to show "Leere Klappkarte" in spite of it.
        auto* page = new TemplateSelectDialog(&settings, GetApplication()->GetSkin(), host,
                                              Utf8("Ihre Karte"), Utf8("Leere Postkarte"),
                                              L"empty-card", false);
        host->AddPage(page);

        TemplateListBox* list = page->GetList();
        // The empty tile counts too, so a kind with one template has two tiles and a kind without
        // any has one.
        ASSERT_EQ(list->GetTilesUsed(), c.offered != nullptr ? 2u : 1u);
        // Without an offset the id belongs to tile 0, the empty entry.
        auto* empty = dynamic_cast<InfoPanel*>(list->FindWindow(TemplateListBox::kTextId));
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->GetText(), Utf8(c.empty));
        // Found by window name, not by id. Its text only has to contain the name of the empty
        // entry, wherever it stands.
        auto* explanation = dynamic_cast<wxStaticText*>(page->FindWindow(L"staticText"));
        ASSERT_NE(explanation, nullptr);
        EXPECT_NE(explanation->GetLabel().Find(Utf8(c.empty)), wxNOT_FOUND)
            << explanation->GetLabel();
        if (c.offered != nullptr) {
            ChooseTile(page, 1);
            ASSERT_NE(list->GetSelection(), nullptr);
            EXPECT_EQ(list->GetSelection()->GetDisplayName(), Utf8(c.offered));
        }
        delete host;
        host = new MainDialog(false, GetApplication()->GetSkin(), nullptr, L"Neu");
    }
}

TEST_F(TemplatePageTest, ADeclinedDownloadKeepsTheBookAndAsksAgainNextTime)
{
    TemplateFixture templates;
    // The package is listed but not installed, and its 40 pages exceed the 24 chosen, so OnNext
    // has two questions to ask.
    templates.Install({{"Reisen", false, {HardcoverBook("gross.vl", "Gross", 40)}, {}}});
    TemplateSelectDialog* page = AddFormPage();
    ChooseTile(page, 1);
    Book* made = settings.book;
    const unsigned pages = Root()->GetTotalPageCount();
    // The same page is tried twice with a new recorder each time. Both questions must return in
    // the same order, so a refusal may leave no trace, not even of the Yes to the page count.
    for (int attempt = 0; attempt < 2; ++attempt) {
        MessageBoxRecorder boxes;
        boxes.Answer(wxYES); // keep the template's pages
        boxes.Answer(wxNO);  // but no download
        EXPECT_FALSE(page->OnNext());
        ASSERT_EQ(boxes.Count(), 2u) << attempt;
        EXPECT_TRUE(boxes.Boxes()[0].text.StartsWith(Utf8("Die gewählte Designvorlage")));
        EXPECT_TRUE(boxes.Boxes()[1].text.StartsWith(Utf8("Für diese Vorlage müssen Sie")));
        EXPECT_EQ(settings.book, made);
        EXPECT_EQ(Root()->GetTotalPageCount(), pages);
        EXPECT_EQ(Root()->GetPackage(), wxString());
    }
}

TEST_F(TemplatePageTest, AutomaticBooksChooseADesignPackageOnceItIsInstalled)
{
    TemplateFixture templates;
    // Two of the four packages qualify: "Stadt" has no layout of the chosen format and "Reisen"
    // contains a book. "Meer" and "Wald" are expected in order of name, the reverse of the order
    // here.
    templates.Install({{"Wald", true, {}, {"A4 hoch", "XL hoch"}},
                       {"Meer", false, {}, {"A4 hoch"}},
                       {"Stadt", true, {}, {"A4 quer"}},
                       {"Reisen", true, {HardcoverBook("alpen.vl", "Alpen", 24)}, {"A4 hoch"}}});
    // Has to be set before the page is built, as it decides whether the tiles stand for books or
    // for design packages.
    settings.automatic = true;
    ASSERT_NE(settings.CreateBook(), nullptr);
    Book* made = settings.book;
    const unsigned pages = Root()->GetTotalPageCount();
    TemplateSelectDialog* page = AddFormPage();

    // One tile per design package without books, for a format of this size.
    TemplateListBox* list = page->GetList();
    // The empty entry, "Meer" and "Wald".
    ASSERT_EQ(list->GetTilesUsed(), 3u);
    ChooseTile(page, 1);
    ASSERT_NE(list->GetSelection(), nullptr);
    EXPECT_EQ(list->GetSelection()->GetPackage()->GetName(), L"Meer");

    {
        MessageBoxRecorder boxes; // declines the download
        EXPECT_FALSE(page->OnNext());
        EXPECT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(Root()->GetPackage(), wxString());
    }
    ChooseTile(page, 2);
    // A recorder of its own, so the count covers the second attempt only: "Wald" is installed and
    // must go through without a question.
    MessageBoxRecorder boxes;
    EXPECT_TRUE(page->OnNext());
    EXPECT_EQ(boxes.Count(), 0u);
    // A design package only puts its name into the existing book; unlike a book template it
    // neither replaces the book nor changes its pages.
    EXPECT_EQ(settings.book, made);
    EXPECT_EQ(Root()->GetPackage(), L"Wald");
    EXPECT_EQ(Root()->GetTotalPageCount(), pages);
}

TEST_F(TemplatePageTest, AnUnreadableTemplateKeepsThePageAndTheBook)
{
    TemplateFixture templates;
    templates.Install({{"Reisen", true, {HardcoverBook("alpen.vl", "Alpen", 24)}, {}}});
    // Damaged after installation, so the template is still listed and can be chosen; the failure
    // appears only when OnNext loads it.
    templates.Damage("Reisen", "alpen.vl");
    TemplateSelectDialog* page = AddFormPage();
    ChooseTile(page, 1);
    Book* made = settings.book;
    {
        MessageBoxRecorder boxes;
        EXPECT_FALSE(page->OnNext());
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().text, Utf8("Die Vorlage konnte nicht geladen werden."));
        EXPECT_EQ(boxes.Last().style, long(wxOK | wxICON_WARNING));
        EXPECT_EQ(boxes.Last().parent, page);
        EXPECT_EQ(settings.book, made);
    }
    // Should the record hold no book, the page says so instead of going on.
    settings.Release();
    MessageBoxRecorder boxes;
    // The empty entry loads no template, so the message can only come from the missing book.
    // Root() must not be used from here on, and TearDown will release the record a second time.
    ChooseTile(page, 0);
    EXPECT_FALSE(page->OnNext());
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, Utf8("Die Vorlage konnte nicht geladen werden."));
}

TEST_F(TemplatePageTest, TheRunEndsOnAChooserClickAndCancelsOnThePictureButton)
{
    TemplateFixture templates;
    templates.Install({{"Reisen", true, {HardcoverBook("alpen.vl", "Alpen", 24)}, {}}});
    struct Case {
        int button;
        int item;
        int code;
        bool replaced;
    };
    // A click on the chooser ends the run with 1 whether or not a template is marked; only item 1
    // replaces the book. Cancel returns 0 and keeps the book although a template is marked.
    const Case kCases[] = {
        {kPictureChoiceId, 1, 1, true},
        {kPictureChoiceId, 0, 1, false},
        {wxID_CANCEL, 1, 0, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.button);
        ASSERT_NE(settings.CreateBook(), nullptr);
        Book* made = settings.book;
        TemplateSelectDialog2* page = AddPicturePage();
        wxWindow* button = page->FindWindow(c.button);
        ASSERT_NE(button, nullptr);
        // Queued before ShowModal and run by its event loop. Capturing by reference works because
        // ShowModal returns within the same pass, while page, button and c still exist.
        host->CallAfter([&] {
            page->GetChooser()->SetSelection(c.item);
            wxCommandEvent click(wxEVT_BUTTON, c.button);
            click.SetEventObject(button);
            button->ProcessWindowEvent(click);
        });
        EXPECT_EQ(host->ShowModal(), c.code);
        EXPECT_EQ(settings.book != made, c.replaced);
        delete host;
        host = new MainDialog(false, GetApplication()->GetSkin(), nullptr, L"Neu");
    }
}

} // namespace
