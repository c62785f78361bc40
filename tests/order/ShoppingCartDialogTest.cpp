// The cart page: what each row and the subtotal show, how the copies, the
// quantity list, the option boxes and the remove button change the cart,
// adding products from files, and the checks before the order goes on.
#include "CartPageFixture.h"

#include "shell/Application.h"
#include "shell/WorkMode.h"
#include "controls/CheckBoxText.h"
#include "order/CartListBox.h"
#include "order/ShoppingCartDialog.h"
#include "shop/PriceListStore.h"
#include "shop/UserPrefs.h"
#include "shop/UserPrefsStore.h"
#include "cart/ProductEntry.h"
#include "foundation/ProgramEvents.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/CopyOfThisTest.h"
#include "tests/support/EventPump.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PictureBookFixtures.h"
#include "tests/support/RegisteredWorkMode.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"

#include <wx/checkbox.h>
#include <wx/filefn.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <functional>
#include <vector>

namespace {

// The controls of a row have the ids of row 0 moved up by kRowStride per row, so the copies field
// of the third product is kCopies + 2 * kRowStride. Rows count from 0.
int CopiesId(int row) { return CartListBox::kCopies + CartListBox::kRowStride * row; }
int QuantitiesId(int row) { return CartListBox::kQuantities + CartListBox::kRowStride * row; }
int FileNameId(int row) { return CartListBox::kFileName + CartListBox::kRowStride * row; }
int TitleId(int row) { return CartListBox::kTitle + CartListBox::kRowStride * row; }
int PriceId(int row) { return CartListBox::kPrice + CartListBox::kRowStride * row; }
int RemoveId(int row) { return CartListBox::kRemove + CartListBox::kRowStride * row; }
// k counts the option boxes within a row from 0 to 9. The text beside a box is a control of its
// own, whose id is 1000 higher, see SlotLabel().
int SlotId(int row, int k) { return CartListBox::kFirstSlot + CartListBox::kRowStride * row + k; }

const wchar_t* const kInvalidCart =
    L"Mindestens ein Produkt ist ungültig.\r\nBitte entfernen Sie das ungültige Produkt.";

// Each value is a pair, the stored key first and the text for the user second. Ticking the paper
// box stores "matt", the key of the first pair.
const FixtureOption kPaper{L"Papier", {{L"matt", L"Seidenmatt"}, {L"glanz", L"Hochglanz"}}};
// The first value says no, which turns the box round: it starts ticked, and clearing it stores
// "nein".
const FixtureOption kVarnish{L"Lack", {{L"nein", L"Nein"}, {L"ja", L"Ja"}}};
const FixtureOption kEdge{L"Kante", {{L"gold", L"Goldschnitt"}}};
// Has no values at all, so it gets no box even where the price list offers it.
const FixtureOption kDedication{L"Widmung", {}};
// Never given a price in these tests, which is what makes it an option that is not offered.
const FixtureOption kBox{L"Schuber", {{L"ja", L"Ja"}}};

// Tests fill Cart() first and then call MakePage(), which sets page_ and list_. The helpers below
// send events to these two, and changes_ counts what the list announces in reply. A test that
// passes a cart of its own to MakePage() must read that cart directly, as Entry() looks into
// Cart().
class ShoppingCartDialogTest : public CartPageFixture {
public:
    void SetUp() override
    {
        CartPageFixture::SetUp();
        // Prices are in cents: 2500 appears as EUR 25,00 and 990 as EUR 9,90. The shipping price
        // of 490 is not part of the subtotal.
        AddPricedFormat(L"Buch", kProductPhotoBook, 2500);
        AddPricedFormat(L"Heft", kProductPhotoBook, 990);
        AddShipping(L"books", 490);
    }

    void TearDown() override
    {
        // The selector is static and so shared by all pages, and the tests install lambdas that
        // refer to their local variables. It must be gone before those variables are used again
        // through it.
        ShoppingCartDialog::SetFileSelector(nullptr);
        // This setting belongs to the application and would otherwise reach the next test.
        GetApplication()->SetSingleFileStorage(false);
        CartPageFixture::TearDown();
    }

    // A page on the host for the current cart (or `cart`), entered.
    ShoppingCartDialog* MakePage(ShoppingCart* cart = nullptr)
    {
        ResetHost();
        page_ = new ShoppingCartDialog(GetApplication()->GetSkin(), Host(),
                                       cart ? cart : &Cart());
        Host()->AddPage(page_);
        list_ = page_->GetCartList();
        // Skip() passes the event on, so the page still reacts to the change and the counter
        // merely listens. A new page gets a new listener, but changes_ keeps counting through the
        // whole test.
        list_->Bind(EVT_CART_CHANGED, [this](wxCommandEvent& event) {
            ++changes_;
            event.Skip();
        });
        return page_;
    }

    wxWindow* Control(int id) const
    {
        // FindWindow() also considers the window it is called on. An id equal to the list's own
        // therefore returns the list, which is why some tests leave out the file name of row 6.
        wxWindow* window = list_->FindWindow(id);
        // EXPECT and not ASSERT, since googletest's ASSERT needs a function that returns nothing.
        // The id goes into the message, as the helpers calling this use the result unchecked.
        EXPECT_NE(window, nullptr) << id;
        return window;
    }
    wxString Label(int id) const { return Control(id)->GetLabel(); }
    bool Shown(int id) const { return Control(id)->IsShown(); }
    bool OrderEnabled() const
    {
        // Looked up from the page, not through Control(), which searches within the list.
        return page_->FindWindow(ShoppingCartDialog::kCartOrder)->IsEnabled();
    }
    wxCheckBox* Slot(int row, int k) const { return dynamic_cast<wxCheckBox*>(Control(SlotId(row, k))); }
    wxString SlotLabel(int row, int k) const { return Control(SlotId(row, k) + 1000)->GetLabel(); }

    // The changes the list announced once the queue ran.
    int Changes()
    {
        // The announcements are queued, so a count read without running the queue would be too
        // low.
        PumpPendingEvents();
        return changes_;
    }

    void Toggle(int row, int k, bool ticked)
    {
        wxCheckBox* box = Slot(row, k);
        // SetValue() sends no event, so the click is completed by hand: the event carries the new
        // state and the box it comes from, as a real one does.
        box->SetValue(ticked);
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetInt(ticked ? 1 : 0);
        event.SetEventObject(box);
        box->HandleWindowEvent(event);
    }

    void TypeCopies(int row, const wxString& text)
    {
        auto* spin = dynamic_cast<wxSpinCtrl*>(Control(CopiesId(row)));
        ASSERT_NE(spin, nullptr);
        spin->SetValue(text);
        // The event carries no number, so the list has to read the copies from the field itself.
        // That makes the field's own handling of the text, such as "abc", part of the test.
        wxSpinEvent event(wxEVT_SPINCTRL, spin->GetId());
        event.SetEventObject(spin);
        spin->HandleWindowEvent(event);
    }

    void PressRemove(int row)
    {
        // The event goes straight to the list with the button's id. The question it raises blocks
        // unless a MessageBoxRecorder has been set up with an answer.
        wxCommandEvent event(wxEVT_BUTTON, RemoveId(row));
        list_->HandleWindowEvent(event);
    }

    void PressAdd()
    {
        wxCommandEvent event(wxEVT_BUTTON, ShoppingCartDialog::kAddProduct);
        page_->HandleWindowEvent(event);
    }

    // at() throws for an index beyond the cart, so a missing product ends the test with an error
    // and not with a stray read.
    const ProductEntry& Entry(size_t i) { return *Cart().GetState().entries.at(i); }

    // Every box of the page: the application's caption unless told, the page
    // as parent, OK and the warning icon.
    void ExpectPageBox(const MessageBoxRecorder::Box& box, const wxString& caption = wxString())
    {
        EXPECT_EQ(box.caption, caption.empty() ? wxTheApp->GetAppDisplayName() : caption);
        EXPECT_EQ(box.parent, page_);
        // The mask holds both button sets, so the comparison also fails for a box with Yes and No.
        EXPECT_EQ(box.style & (wxOK | wxYES_NO), wxOK);
        EXPECT_TRUE(box.style & wxICON_EXCLAMATION);
    }

    ShoppingCartDialog* page_ = nullptr;
    CartListBox* list_ = nullptr;
    int changes_ = 0;
};

} // namespace

TEST_F(ShoppingCartDialogTest, EmptyCartShowsOnlyTheSubtotalAndCannotBeOrdered)
{
    MakePage();
    // The subtotal is a list item of its own, so the count is the number of products plus one.
    EXPECT_EQ(list_->GetItemCount(), 1u);
    EXPECT_EQ(Label(CartListBox::kSubtotalAmount), L"--,--");
    EXPECT_EQ(Label(CartListBox::kSubtotalLabel), L"Zwischensumme");
    EXPECT_FALSE(OrderEnabled());
    // The controls of ten rows exist even with an empty cart and are merely hidden. Control()
    // would report a missing one.
    for (int row = 0; row < 10; ++row) {
        if (row != 6) { // row 6's file name shares its id with the list itself
            EXPECT_FALSE(Shown(FileNameId(row))) << row;
        }
    }
}

TEST_F(ShoppingCartDialogTest, RowsShowNameTitleAndPriceAndTheSubtotalTheGoods)
{
    // Gets no price on purpose, for the second case below.
    AddFormat(L"Ohne Preis", kProductPhotoBook);
    struct Case {
        std::vector<std::pair<const wchar_t*, const wchar_t*>> products; // format, file
        std::vector<const wchar_t*> prices;
        const wchar_t* subtotal;
    };
    const Case cases[] = {
        {{{L"Buch", L"Urlaub 2026"}, {L"Heft", L"Oma"}}, {L"EUR 25,00", L"EUR 9,90"}, L"EUR 34,90"},
        // One product without a price makes the cart unorderable.
        {{{L"Buch", L"Urlaub"}, {L"Ohne Preis", L"Skizzen"}}, {L"EUR 25,00", L"--,--"}, L"--,--"},
    };
    for (const Case& c : cases) {
        // The cart would otherwise keep the products of the case before.
        NewCart();
        for (const auto& [format, file] : c.products)
            AddBook(format, file);
        MakePage();
        // An ASSERT, because the loop below relies on a row for each product.
        ASSERT_EQ(list_->GetItemCount(), c.products.size() + 1);
        for (size_t i = 0; i < c.products.size(); ++i) {
            const int row = int(i);
            EXPECT_EQ(Label(FileNameId(row)), c.products[i].second);
            EXPECT_EQ(Control(FileNameId(row))->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
            EXPECT_EQ(Label(TitleId(row)),
                      RegisteredWorkMode(kProductPhotoBook)->GetProductTitle(Entry(i).book));
            EXPECT_EQ(Label(PriceId(row)), c.prices[i]);
            // Photo books take any number of copies and show the number field, while the list of
            // fixed quantities stays hidden. For postcards it is the other way round, as the next
            // test shows.
            EXPECT_TRUE(Shown(CopiesId(row)));
            EXPECT_FALSE(Shown(QuantitiesId(row)));
        }
        EXPECT_EQ(Label(CartListBox::kSubtotalAmount), c.subtotal);
        // The button must agree with the cart's own verdict. In the second case the book without a
        // price leaves both the subtotal and the order without a value.
        EXPECT_EQ(OrderEnabled(), Cart().GetState().orderable);
    }
}

TEST_F(ShoppingCartDialogTest, QuantityProductsChooseFromThePriceListsCounts)
{
    AddFormat(L"Karte", kProductPostcard);
    Model().AddProduct(L"Karte", 1900, L"cards");
    // Three prices make three choices: the list offers exactly the counts the price list knows, in
    // this order.
    for (uint32_t count : {10u, 25u, 50u})
        Model().AddPageCountPrice(L"Karte", L"C", count, kFixturePages, 100 * count, 10, 0);
    AddShipping(L"cards", 290);
    AddBook(L"Karte", L"Gruss");
    MakePage();

    auto* quantities = dynamic_cast<wxComboBox*>(Control(QuantitiesId(0)));
    ASSERT_NE(quantities, nullptr);
    EXPECT_TRUE(quantities->IsShown());
    EXPECT_FALSE(Shown(CopiesId(0)));
    ASSERT_EQ(quantities->GetCount(), 3u);
    EXPECT_EQ(quantities->GetString(1), L"25");
    EXPECT_EQ(quantities->GetSelection(), 0) << "the cart starts with the first count";

    // SetSelection() sends no event either, hence the one built below. Index 2 stands for the
    // third count, so the cart must receive 50 and not 2.
    quantities->SetSelection(2);
    wxCommandEvent chosen(wxEVT_COMBOBOX, quantities->GetId());
    chosen.SetEventObject(quantities);
    quantities->HandleWindowEvent(chosen);
    EXPECT_EQ(Entry(0).copies, 50);
    EXPECT_EQ(Changes(), 1);
    // The box is looked up again after the queue ran, to see that the refreshed row still shows
    // the chosen quantity.
    EXPECT_EQ(dynamic_cast<wxComboBox*>(Control(QuantitiesId(0)))->GetSelection(), 2);
}

TEST_F(ShoppingCartDialogTest, TypedCopiesAreClampedAndLettersChangeNothing)
{
    AddBook(L"Buch", L"Urlaub");
    MakePage();
    struct Case {
        const wchar_t* typed;
        int32_t copies;
        int changes; // announcements so far
    };
    // The cases run on one page and build on each other. 150 is cut to the limit of 100, so the
    // two cases after it find 100 already there, and the count of announcements stays at 2.
    const Case cases[] = {
        {L"3", 3, 1},
        {L"150", 100, 2},
        {L"abc", 100, 2}, // the field keeps its number: nothing to change
        {L"100", 100, 2}, // unchanged copies: the cart refuses, nothing is announced
    };
    for (const Case& c : cases) {
        TypeCopies(0, c.typed);
        // The cart has the new number as soon as the event was handled, while the announcement
        // needs the queue, which Changes() runs.
        EXPECT_EQ(Entry(0).copies, c.copies) << c.typed;
        EXPECT_EQ(Changes(), c.changes) << c.typed;
    }
}

TEST_F(ShoppingCartDialogTest, OfferedOptionsGetLabelledBoxesThatSwitchTheFirstValue)
{
    AddFormat(L"Album", kProductPhotoBook, {kPaper, kVarnish, kDedication, kBox}, {kEdge});
    AddPricedFormat(L"Album", kProductPhotoBook, 3000);
    // "Schuber" is not offered; "Widmung" is offered but has no values.
    for (const FixtureOption& option : {kPaper, kVarnish, kEdge})
        Model().AddOptionPrice(L"Album", L"", option.name, option.values[0].first, 100);
    // The price makes "Widmung" an offered option. It still gets no box, since it has no first
    // value to switch to.
    Model().AddOptionPrice(L"Album", L"", kDedication.name, L"Text", 100);
    AddBook(L"Album", L"Hochzeit");
    MakePage();

    // The boxes close up: "Widmung" comes before "Kante" in the format but takes no slot, so
    // "Kante" sits in slot 2.
    const wchar_t* const labels[] = {L"Papier", L"Lack", L"Kante"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(Shown(SlotId(0, k))) << k;
        EXPECT_EQ(SlotLabel(0, k), labels[k]);
    }
    for (int k = 3; k < 10; ++k)
        EXPECT_FALSE(Shown(SlotId(0, k))) << k;
    // An option that is not offered has no entry in the product at all, while an offered one
    // without a value has an empty entry.
    EXPECT_EQ(Entry(0).options.count(L"Schuber"), 0u);
    EXPECT_EQ(Entry(0).options.at(L"Widmung"), L"");

    EXPECT_FALSE(Slot(0, 0)->GetValue());
    EXPECT_TRUE(Slot(0, 1)->GetValue()) << "a first value \"Nein\" starts ticked";
    EXPECT_FALSE(Slot(0, 2)->GetValue());

    struct Case {
        int slot;
        bool ticked;
        const wchar_t* option;
        const wchar_t* value;
    };
    // The steps follow one another on the same row. An empty value means that nothing is chosen:
    // for "Lack" that is the ticked state, for "Papier" the cleared one.
    const Case cases[] = {
        {1, false, L"Lack", L"nein"},
        {1, true, L"Lack", L""},
        {0, true, L"Papier", L"matt"},
        {0, false, L"Papier", L""},
        {2, true, L"Kante", L"gold"},
    };
    int changes = 0;
    for (const Case& c : cases) {
        Toggle(0, c.slot, c.ticked);
        EXPECT_EQ(Entry(0).options.at(c.option), c.value) << c.option << " " << c.ticked;
        EXPECT_EQ(Changes(), ++changes) << "every toggle is announced";
        // Read after the queue ran, so a refresh that put the box back to its old state would be
        // noticed.
        EXPECT_EQ(Slot(0, c.slot)->GetValue(), c.ticked);
    }
}

TEST_F(ShoppingCartDialogTest, MoreThanTenOptionsShowTheFirstTen)
{
    std::vector<FixtureOption> many;
    // Twelve names from O00 to O11, each with one value and a price below, so that all are
    // offered. The row has ten boxes, which leaves O10 and O11 without one.
    for (int k = 0; k < 12; ++k)
        many.push_back({wxString::Format("O%02d", k), {{L"a", L"A"}}});
    AddFormat(L"Viel", kProductPhotoBook, many);
    AddPricedFormat(L"Viel", kProductPhotoBook, 1000);
    for (const FixtureOption& option : many)
        Model().AddOptionPrice(L"Viel", L"", option.name, L"a", 10);
    AddBook(L"Viel", L"Katalog");
    MakePage();
    for (int k = 0; k < 10; ++k) {
        EXPECT_TRUE(Shown(SlotId(0, k)));
        EXPECT_EQ(SlotLabel(0, k), wxString::Format("O%02d", k));
    }
}

TEST_F(ShoppingCartDialogTest, RemovingTheFirstProductMovesTheSecondUp)
{
    AddFormat(L"Album", kProductPhotoBook, {kVarnish});
    AddPricedFormat(L"Album", kProductPhotoBook, 3000);
    Model().AddOptionPrice(L"Album", L"", L"Lack", L"nein", 0);
    AddBook(L"Buch", L"Erstes");
    AddBook(L"Album", L"Zweites");
    // The cart finds a product by the path of its book, which for AddBook() is /books/, the file
    // name and .vl.
    ASSERT_TRUE(Cart().SetCopies(L"/books/Zweites.vl", 7));
    MakePage();

    {
        // This recorder lives in a block of its own, so it is gone before the next one starts with
        // a different answer and an empty list.
        MessageBoxRecorder boxes;
        boxes.Answer(wxNO);
        PressRemove(0);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().text, L"Produkt entfernen?");
        EXPECT_EQ(boxes.Last().caption, wxTheApp->GetAppDisplayName());
        EXPECT_TRUE(boxes.Last().style & wxYES_NO);
        EXPECT_EQ(Cart().GetState().entries.size(), 2u);
        // Changes() runs the queue, so this would also catch an announcement that comes late.
        EXPECT_EQ(Changes(), 0);
    }
    MessageBoxRecorder boxes;
    boxes.Answer(wxYES);
    PressRemove(0);
    EXPECT_EQ(Changes(), 1);
    ASSERT_EQ(Cart().GetState().entries.size(), 1u);
    EXPECT_EQ(list_->GetItemCount(), 2u);
    EXPECT_EQ(Label(FileNameId(0)), L"Zweites");
    EXPECT_EQ(dynamic_cast<wxSpinCtrl*>(Control(CopiesId(0)))->GetValue(), 7);
    EXPECT_EQ(Label(TitleId(0)),
              RegisteredWorkMode(kProductPhotoBook)->GetProductTitle(Entry(0).book));
    // Seven copies at EUR 30,00 make EUR 210,00. The option adds nothing, as its price is 0.
    EXPECT_EQ(Label(PriceId(0)), L"EUR 210,00");
    // Row 0 belonged to a book without options. The box and its label must appear there now, and
    // row 1 must be hidden.
    EXPECT_TRUE(Shown(SlotId(0, 0)));
    EXPECT_EQ(SlotLabel(0, 0), L"Lack");
    EXPECT_FALSE(Shown(FileNameId(1)));
}

TEST_F(ShoppingCartDialogTest, AddingRefusesAFullCartAndAFileAlreadyThere)
{
    // Without a folder of its own the dialog starts in the user's home
    // folder, never in the folder the program was started from.
    ScopedTempDir home;
    // With HOME set to a temporary folder the start folder can be compared exactly, whoever runs
    // the test.
    ScopedEnv homeVariable("HOME", home.Path().c_str());
    int asked = 0;
    wxString chosen;
    std::vector<wxString> folders;
    // Takes the place of the file dialog and returns whatever chosen holds at that moment. An
    // empty string plays the cancelled dialog.
    ShoppingCartDialog::SetFileSelector(
        [&](const wxString&, const wxString& folder, const wxString& wildcard, wxWindow*) {
            ++asked;
            folders.push_back(folder);
            EXPECT_EQ(wildcard, L"*.vl");
            return chosen;
        });

    AddBook(L"Buch", L"Schon da");
    MakePage();
    PressAdd(); // cancelled: whatever an earlier page chose is forgotten
    // The folder list starts afresh here, but asked is not reset: the cancelled call above counts
    // as the first of the four expected at the end.
    folders.clear();
    {
        MessageBoxRecorder boxes;
        chosen = L"/books/Schon da.vl";
        PressAdd();
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().text, L"Das gewählte Dokument ist schon Teil der Bestellung.");
        ExpectPageBox(boxes.Last());
        EXPECT_EQ(Cart().GetState().entries.size(), 1u);
        // The folder is remembered although the file was refused.
        EXPECT_EQ(ShoppingCartDialog::GetLastFolder(), L"/books");
    }
    {
        MessageBoxRecorder boxes;
        chosen = wxString(); // cancelled
        PressAdd();
        PressAdd();
        EXPECT_EQ(boxes.Count(), 0u);
        EXPECT_EQ(Cart().GetState().entries.size(), 1u);
        // One call for the duplicate and two cancelled ones. The first starts in the home folder,
        // the second where the duplicate was chosen, and the third at home again, because the
        // cancel before it cleared the folder.
        ASSERT_EQ(folders.size(), 3u);
        EXPECT_EQ(folders[0], home.WxPath());
        EXPECT_EQ(folders[1], L"/books");
        EXPECT_EQ(folders[2], home.WxPath()) << "a cancel forgets the folder";
    }

    // Starts at 1, because one book is already in the cart. The loop thus fills it exactly to the
    // limit.
    for (int i = 1; i < ShoppingCart::GetMaxProducts(); ++i)
        AddBook(L"Heft", wxString::Format("Heft %d", i));
    // A new page, since the books were put into the cart behind the old one's back.
    MakePage();
    MessageBoxRecorder boxes;
    PressAdd();
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text,
              L"Sie haben die maximale Anzahl an Produkten erreicht.\r\nFalls Sie weitere "
              L"Produkte bestellen möchten, geben Sie bitte eine separate Bestellung auf.");
    ExpectPageBox(boxes.Last());
    // The limit is checked before the user is asked for a file, so the number is still the four
    // calls from above.
    EXPECT_EQ(asked, 4) << "no file dialog for an eleventh product";
}

TEST_F(ShoppingCartDialogTest, AFileThatDoesNotLoadShowsTheRegistrysTextAndAddsNothing)
{
    ScopedTempDir dir;
    // Plain text, the beginning of a ZIP archive that breaks off after six bytes, and a file that
    // does not exist. The second needs its length given, as the string would otherwise end at the
    // first zero byte.
    const std::string cases[] = {
        dir.Write("kein-buch.vl", "Dies ist kein Buch."),
        dir.Write("kaputt.vl", std::string("PK\x03\x04\x00\x00", 6)),
        dir.File("fehlt.vl"),
    };
    wxString chosen;
    ShoppingCartDialog::SetFileSelector(
        [&](const wxString&, const wxString&, const wxString&, wxWindow*) { return chosen; });
    MakePage();
    for (const std::string& path : cases) {
        chosen = wxString::FromUTF8(path);
        // A new recorder per file, so the count of one holds for this file alone.
        MessageBoxRecorder boxes;
        PressAdd();
        ASSERT_EQ(boxes.Count(), 1u) << path;
        EXPECT_FALSE(boxes.Last().text.empty());
        // Unlike the other boxes of the page, this one has the path of the file as its caption.
        ExpectPageBox(boxes.Last(), chosen);
        EXPECT_EQ(Cart().GetState().entries.size(), 0u);
    }
}

// A product added with "Weiteres Produkt hinzufügen..." reached the
// preferences only when the wizard ended, so a designer killed meanwhile
// lost it. The file is read as the next start would read it, while the page
// is still open: what it holds is what a kill leaves.
TEST_F(ShoppingCartDialogTest, TheCartListOnDiskFollowsEachProductAddedOrRemoved)
{
    UserPrefs& prefs = *GetApplication()->GetUserPrefs();
    // The preferences belong to the application and outlive this test, so the old list is kept and
    // put back at the end.
    const wxArrayString kept = prefs.cartFiles;
    const wxString file = GetApplication()->GetUserPrefsStore()->GetPath();
    // Reads the file through a store of its own, so the answer comes from the disk and not from
    // the preferences in memory.
    const auto onDisk = [&file] {
        UserPrefsStore stored(file);
        stored.Load();
        return stored.GetUserPrefs()->cartFiles;
    };
    const wxString first = L"/books/Schon da.vl";
    // This must be a real book, because adding it loads the file. The first one is put into the
    // cart directly and needs no file on disk.
    const wxString added = wxString::FromUTF8(VELLORA_DEMO_BOOKS_DIR) + L"/Postkarte.vl";
    AddBook(L"Buch", L"Schon da");
    // Cart and saved list start out the same, both with one book, so a later difference can only
    // come from the page.
    prefs.cartFiles = wxArrayString(1, &first);
    ASSERT_TRUE(GetApplication()->SaveUserData());
    ShoppingCartDialog::SetFileSelector(
        [&](const wxString&, const wxString&, const wxString&, wxWindow*) { return added; });
    MakePage();

    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<wxString> cart; // the list the file holds afterwards
    };
    // The second step builds on the first: it removes the book the test began with and leaves the
    // added one.
    const Step kSteps[] = {
        {"added", [&] { PressAdd(); }, {first, added}},
        {"the first removed",
         [&] {
             MessageBoxRecorder boxes;
             boxes.Answer(wxYES);
             PressRemove(0);
             // The removal is announced through the queue, so the queue must run before the file
             // is read.
             PumpPendingEvents();
         },
         {added}},
    };
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.what);
        step.act();
        const wxArrayString disk = onDisk();
        EXPECT_EQ(std::vector<wxString>(disk.begin(), disk.end()), step.cart);
    }
    // The page is dropped first. After that the old list is put back both in memory and on disk.
    ResetHost();
    prefs.cartFiles = kept;
    GetApplication()->SaveUserData();
}

// Faults on the cart page, in a copy of this binary that is killed.
class ShoppingCartDialogFaultTest : public ShoppingCartDialogTest {};

// Set in the copy of this test binary that the test below starts.
constexpr char kCartToKill[] = "VELLORA_CART_TO_KILL";

// The designer killed right after a product was added on the cart page: the
// product was only in memory until the wizard ended, and the next start
// offered a cart without it.
TEST_F(ShoppingCartDialogFaultTest, AProductAddedIsInTheCartOnDiskWhenTheDesignerIsKilled)
{
    const wxString first = L"/books/Schon da.vl";
    const wxString added = wxString::FromUTF8(VELLORA_DEMO_BOOKS_DIR) + L"/Postkarte.vl";
    // This body runs in two processes. The copy takes this branch, adds the product and waits for
    // its end. The test itself skips the branch, starts the copy and reads what it left.
    if (IsCopyOfThisTest(kCartToKill)) {
        AddBook(L"Buch", L"Schon da");
        GetApplication()->GetUserPrefs()->cartFiles = wxArrayString(1, &first);
        ASSERT_TRUE(GetApplication()->SaveUserData());
        ShoppingCartDialog::SetFileSelector(
            [&](const wxString&, const wxString&, const wxString&, wxWindow*) { return added; });
        MakePage();
        PressAdd();
        // Sent after PressAdd() has returned, so the line tells the waiting test that the product
        // is in the cart. It also carries the path of the copy's preferences, after a tab.
        SayAndWaitToBeKilled("hinzugefügt\t" +
                             std::string(GetApplication()->GetUserPrefsStore()->GetPath().utf8_str()));
    }

    ScopedTempDir temp;
    ChildProcess designer;
    ASSERT_TRUE(StartCopyOfThisTest(designer, kCartToKill, temp.Path()));
    std::string line;
    ASSERT_TRUE(WaitForLine(designer, "hinzugefügt\t", line)) << "nothing was added: " << line;
    // A killed process gets no chance to save on its way out, so the file holds just what was
    // written while the page was open.
    designer.Kill();

    // The path is everything after the first tab of the line the copy sent.
    UserPrefsStore stored(wxString::FromUTF8(line.substr(line.find('\t') + 1)));
    ASSERT_TRUE(stored.Load());
    const wxArrayString& cart = stored.GetUserPrefs()->cartFiles;
    EXPECT_EQ(std::vector<wxString>(cart.begin(), cart.end()), (std::vector<wxString>{first, added}));
}

TEST_F(ShoppingCartDialogTest, AnUnpricedCartIsRefusedWheneverAsked)
{
    AddFormat(L"Ohne Preis", kProductPhotoBook);
    AddBook(L"Ohne Preis", L"Skizzen");
    ShoppingCartDialog* page = MakePage();
    // Asked twice, since a first refusal must not let the second attempt through.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(Next(page), kInvalidCart);
        EXPECT_EQ(lastBoxStyle & (wxOK | wxYES_NO), wxOK);
    }
    NewCart();
    EXPECT_EQ(Next(MakePage()), kInvalidCart) << "an empty cart";
}

TEST_F(ShoppingCartDialogTest, TheBooksFilesAndTheWorkModesCheckMayStopTheOrder)
{
    ScopedTempDir dir;
    const wxString picture = wxString::FromUTF8(dir.Write("bild.jpg", fixtures::MakeJpeg(40, 30)));
    const wxString missing = dir.WxFile("weg.jpg");
    PictureBookMaker maker;

    // The pictures decide whether the book has gaps, singleFiles is the application's storage
    // setting, and goesOn is the result expected from OnNext().
    struct Case {
        const char* name;
        std::vector<BookPicture> pictures;
        bool singleFiles;
        int answer; // to the work mode's question about empty pages
        bool goesOn;
    };
    // Four pictures fill the pages and a single one leaves some empty. The missing picture stops
    // the order in the normal storage mode but not with single files. For empty pages the answer
    // decides: Yes means going back to change them, No means ordering as it is.
    const Case cases[] = {
        {"all pages filled", {{picture, 40, 30}, {picture, 40, 30}, {picture, 40, 30},
                              {picture, 40, 30}}, false, wxNO, true},
        {"a missing picture", {{missing, 40, 30}, {picture, 40, 30}, {picture, 40, 30},
                               {picture, 40, 30}}, false, wxNO, false},
        {"a missing picture, single files", {{missing, 40, 30}, {picture, 40, 30},
                                             {picture, 40, 30}, {picture, 40, 30}}, true, wxNO,
         true},
        // The photo book asks whether to change the page count first.
        {"empty pages, change them", {{picture, 40, 30}}, false, wxYES, false},
        {"empty pages, order anyway", {{picture, 40, 30}}, false, wxNO, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Book> book = maker.Make(c.pictures);
        book->SetPath(dir.WxFile("album.vl"));
        const BookRoot& root = *book->GetRoot();
        // Layout and cover names are taken from the book itself, so the prices fit it whatever the
        // maker produces. The book must be orderable, or the price check would refuse it before
        // the checks meant here are reached.
        Model().AddProduct(root.GetPageLayout()->GetName(), 1900, L"books");
        Model().AddPageCountPrice(root.GetPageLayout()->GetName(), root.GetCover()->GetName(), 0,
                                book->GetRoot()->GetTotalPageCount(), 4000, 100, 0);
        NewCart();
        ASSERT_TRUE(Add(book));
        ASSERT_TRUE(Cart().GetState().orderable);
        GetApplication()->SetSingleFileStorage(c.singleFiles);
        ShoppingCartDialog* page = MakePage();
        // Recording starts after the page was made, so the boxes looked at below come from
        // OnNext().
        MessageBoxRecorder boxes;
        boxes.Answer(c.answer);
        EXPECT_EQ(page->OnNext(), c.goesOn);
        // A refusal must come from the files or the work mode. The text about an invalid product
        // would mean that the wrong check had stopped the order.
        for (const MessageBoxRecorder::Box& box : boxes.Boxes())
            EXPECT_NE(box.text, kInvalidCart);
        ResetHost();
    }
}

TEST_F(ShoppingCartDialogTest, TheHostGoesOnToTheNextPageForAGoodCart)
{
    AddBook(L"Buch", L"Urlaub");
    ShoppingCartDialog* page = MakePage();
    // A bare page is enough as the target, as the test asks only whether the host moves on to it.
    auto* next = new MainDialogPlugin(GetApplication()->GetSkin(), Host());
    Host()->AddPage(next);
    EXPECT_TRUE(OrderEnabled());
    MessageBoxRecorder boxes;
    // Goes through the host, unlike the tests that call OnNext() themselves, so the page's consent
    // and the change of page are tested together.
    Host()->Next(1);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(Host()->GetCurrentPage(), next);
    (void)page;
}

// The rows are placed after the paint, not during it: on screen every row
// must follow its item when the list scrolls, and rows out of view must not
// show over the visible ones.
TEST_F(ShoppingCartDialogTest, RowsFollowTheirItemsWhenTheListScrolls)
{
    for (int i = 0; i < ShoppingCart::GetMaxProducts(); ++i)
        AddBook(L"Heft", wxString::Format("Heft %d", i));
    MakePage();
    // The rows are placed after a paint, and a hidden window is not painted.
    Host()->Show();
    auto rowsInPlace = [this] {
        const int height = list_->GetClientSize().y;
        for (int n = 0; n < ShoppingCart::GetMaxProducts(); ++n) {
            if (n == 6) // its file name's id is the list's own
                continue;
            const wxPoint at = list_->FindWindow(TitleId(n))->GetPosition();
            const wxRect item = list_->GetItemRect(n);
            // An empty rectangle means that the item is out of view, and its title must then lie
            // below the visible area. For a visible item the title must be inside its rectangle.
            if (item.IsEmpty() ? at.y < height : !item.Contains(at))
                return false;
        }
        return true;
    };
    // If all rows fitted, nothing would scroll and the loop below would prove nothing.
    ASSERT_LT(list_->GetVisibleRowsEnd(), size_t(ShoppingCart::GetMaxProducts()))
        << "the list must be too short for all rows";
    // The rows must be right once before any scrolling. Yield(true) lets the toolkit paint and
    // keeps quiet if a yield is already under way.
    EXPECT_TRUE(PumpEventsUntil([&] {
        wxTheApp->Yield(true);
        return rowsInPlace();
    }));
    // Jumps down, to the last row, back to the top and into the middle, so the rows have to move
    // in both directions.
    for (size_t row : {5u, 9u, 0u, 3u}) {
        list_->ScrollToRow(row);
        // Paints come from the toolkit's loop: let it run while waiting.
        const bool placed = PumpEventsUntil([&] {
            wxTheApp->Yield(true);
            return rowsInPlace();
        });
        EXPECT_TRUE(placed) << row;
    }
    Host()->Hide();
}

TEST_F(ShoppingCartDialogTest, DemoBooksAddedFromTheirFilesArePricedByTheDemoPriceList)
{
    PriceListStore* prices = GetApplication()->GetPriceListStore();
    // The demo list is copied to the place where the store looks for its file, so Load() reads it
    // as it would a list of its own.
    ASSERT_TRUE(wxCopyFile(wxString::FromUTF8(VELLORA_DEMO_PRICE_LIST), prices->GetPath()));
    ASSERT_TRUE(prices->Load());
    const wxString books = wxString::FromUTF8(VELLORA_DEMO_BOOKS_DIR) + L"/";
    {
        // This cart uses the store's model, so it lives in an inner block that ends before the
        // store loads again at the end of the test.
        ShoppingCart cart(prices->GetModel(), CouponQuery(), kPaymentInvoice, L"Deutschland");
        wxString chosen;
        ShoppingCartDialog::SetFileSelector(
            [&](const wxString&, const wxString&, const wxString&, wxWindow*) { return chosen; });
        MakePage(&cart);
        MessageBoxRecorder boxes;
        for (const wchar_t* name : {L"Fotobuch A4 Hardcover.vl", L"Postkarte.vl"}) {
            chosen = books + name;
            PressAdd();
        }
        EXPECT_EQ(boxes.Count(), 0u);
        ASSERT_EQ(cart.GetState().entries.size(), 2u);
        EXPECT_TRUE(OrderEnabled());
        // The remembered folder has no slash at its end, hence the one added for the comparison.
        EXPECT_EQ(ShoppingCartDialog::GetLastFolder() + L"/", books);

        EXPECT_EQ(Label(FileNameId(0)), L"Fotobuch A4 Hardcover");
        EXPECT_TRUE(Shown(CopiesId(0)));
        EXPECT_EQ(Label(FileNameId(1)), L"Postkarte");
        auto* quantities = dynamic_cast<wxComboBox*>(Control(QuantitiesId(1)));
        ASSERT_NE(quantities, nullptr);
        EXPECT_TRUE(quantities->IsShown());
        EXPECT_FALSE(Shown(CopiesId(1)));
        // Read from the local cart, since Entry() would look into the fixture's own.
        const ProductEntry& postcard = *cart.GetState().entries[1];
        EXPECT_EQ(postcard.copies, 10) << "the book's own copy count";
        const std::vector<uint32_t>& counts = cart.GetCopyCounts(*postcard.book);
        ASSERT_EQ(quantities->GetCount(), counts.size());
        for (size_t k = 0; k < counts.size(); ++k)
            EXPECT_EQ(quantities->GetString(unsigned(k)), wxString::Format("%u", counts[k]));
        // Without a selection the result is -1, which as a size_t would be a huge index in the
        // line below.
        ASSERT_GE(quantities->GetSelection(), 0);
        EXPECT_EQ(counts[size_t(quantities->GetSelection())], 10u);
        EXPECT_EQ(Label(CartListBox::kSubtotalAmount),
                  Money(cart.GetState().goodsTotal, L"EUR").Format());
        // The page was given the address of the local cart and must be gone before that cart is.
        ResetHost();
    }
    // Back to a store without prices for the other tests.
    wxRemoveFile(prices->GetPath());
    prices->Load();
}
