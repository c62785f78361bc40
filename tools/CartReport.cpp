// Puts the demo books into a shopping cart priced with the demo price list,
// redeems voucher and action codes whose coupon answers it reads from files,
// and prints what the cart made of it: the product lines, each code with its
// state, the shipments, the fees, the totals and the VAT per rate. Discounts
// show negative and the payment fee under the summary's name for the
// method, as the order summary shows them; the client's shipping note (what
// the start and customer pages promise) comes first, to be read against the
// shipping the cart charges.
//
//   cart-report [--payment NAME] [--country NAME] [--books FOLDER]
//               [--coupons FOLDER] [CODE ...]
//
// Defaults: payment "Rechnung", country "Deutschland", the demo books the
// build writes, the demo coupon answers (one "<CODE>.xml" per code) and the
// codes FOTO5 GESCHENK25 PORTOFREI SOMMER10 FREMD UNBEKANNT. A code
// without a file, or whose answer names another client, finds no rules.

#include "shell/WorkMode.h"
#include "foundation/ObjectDirectory.h"
#include "foundation/ProgramVersion.h"
#include "model/BookFactory.h"
#include "model/BookPaths.h"
#include "model/SubdirPersistenceStrategy.h"
#include "render/PreshrinkImageProxyFactory.h"
#include "resources/LayoutFile.h"
#include "resources/Mandant.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"
#include "shop/CouponParser.h"
#include "shop/PriceListStore.h"
#include "shop/ShippingMethod.h"
#include "shop/UserPrefsStore.h"
#include "cart/CouponQuery.h"
#include "cart/ShoppingCart.h"
#include "cart/SummaryTexts.h"
#include "tools/DemoBookBuilder.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The cast picks the char pointer out of the temporary UTF-8 buffer, because printf cannot take
// the buffer object itself. The temporary lives until the end of the statement, so the pointer is
// valid for the whole call.
void Line(const wxString& text)
{
    std::printf("%s\n", static_cast<const char*>(text.utf8_str()));
}

// Only what the cart asks of a product kind: whether its quantity comes
// from the price list's copy counts.
class ReportWorkMode : public WorkMode {
public:
    // The one real answer of this class is set at construction. The overrides below return fixed
    // neutral values: empty texts, null views and navigators, and a CheckBeforeOrder that agrees.
    // An object of this class can therefore serve the cart but not a window.
    explicit ReportWorkMode(bool quantityList) : quantityList_(quantityList) {}
    bool CanChangePageCount() const override { return false; }
    bool HasQuantityList() const override { return quantityList_; }
    wxString GetSaveLabel() const override { return wxString(); }
    wxString GetSaveAsLabel() const override { return wxString(); }
    wxString GetOrderLabel() const override { return wxString(); }
    wxString GetOpenLabel() const override { return wxString(); }
    wxString GetNewLabel() const override { return wxString(); }
    wxString GetQuantityText(unsigned) const override { return wxString(); }
    wxString GetProductDetails(Book*) const override { return wxString(); }
    wxString GetProductTitle(Book*) const override { return wxString(); }
    BookView* CreatePreviewView(BookDocument*) const override { return nullptr; }
    BookView* CreateEditorView(BookDocument*) const override { return nullptr; }
    BookView* CreateOverviewView(BookDocument*) const override { return nullptr; }
    int GetNavigatorLayout(BookDocument*) const override { return 0; }
    PageNavigator* CreateNavigator(wxWindow*) const override { return nullptr; }
    PageNavigator* CreatePreviewNavigator(wxWindow*) const override { return nullptr; }
    RefPtr<Book> RunNewProductWizard(MainWindowInterface*) const override { return nullptr; }
    bool CheckBeforeOrder(Book*, wxWindow*) const override { return true; }

private:
    bool quantityList_;
};

// The coupon answers of a folder, read once per code. Codes hold only
// letters, digits and '-' (else they find nothing), so a code never names a
// file outside the folder.
class CouponFiles {
public:
    // `folder` must end in a separator, since Read() puts the code straight behind it; main passes
    // it through Folder() for that.
    CouponFiles(const wxString& folder, uint32_t client) : folder_(folder), client_(client) {}

    // Returns the rules for a code, or null when it has none. The list stays owned by the map,
    // whose entries are never removed or replaced, so the pointer holds as long as this object
    // does, also across later lookups.
    const CouponList* Find(const wxString& code)
    {
        auto found = answers_.find(code);
        // The check comes before emplace because the arguments of emplace are evaluated in any
        // case, which would read the file again. A failed read is stored as a null list, so a code
        // without a file is tried once as well.
        if (found == answers_.end())
            found = answers_.emplace(code, Read(code)).first;
        return found->second.get();
    }

private:
    std::unique_ptr<CouponList> Read(const wxString& code) const
    {
        // Only capital letters pass, so callers must convert first, as main does with Upper().
        // "SOMMER10" goes through, while "sommer10", "../X" and the empty code end here before a
        // file name is built.
        if (code.empty() || code.find_first_not_of(
                                L"-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ") != wxString::npos)
            return nullptr;
        wxFileInputStream file(folder_ + code + L".xml");
        if (!file.IsOk())
            return nullptr;
        std::unique_ptr<CouponList> rules = ParseCoupons(file);
        if (!rules)
            return nullptr;
        // One rule of another client rejects the whole answer, not just that rule. An answer that
        // parses to an empty list passes the loop and is returned as a list without rules, which
        // is not the same as null.
        for (const Coupon& rule : *rules) {
            // The rule holds its client number signed, so the id is converted to the same type for
            // the comparison.
            if (rule.mandant != int32_t(client_))
                return nullptr; // another client's voucher
        }
        return rules;
    }

    wxString folder_;
    uint32_t client_;
    // By code. A null value means that the code was looked up and has no rules.
    std::map<wxString, std::unique_ptr<CouponList>> answers_;
};

// Formats cents in the cart's currency. The cart counts in 64 bits but Money is built from 32, so
// a value must not exceed 2147483647 cents.
wxString Amount(const ShoppingCart& cart, int64_t cents)
{
    return Money(int32_t(cents), cart.GetCurrency()).Format();
}

// The rate comes in hundredths of a percent: 1900 gives "19,00 %" and 705 gives "7,05 %". The
// two-digit padding keeps the latter from reading "7,5 %".
wxString Rate(uint32_t hundredths)
{
    return wxString::Format(L"%u,%02u %%", hundredths / 100, hundredths % 100);
}

wxString StateName(CodeState state)
{
    // There is no default branch; a value outside the listed states leaves the switch and is
    // printed as its bare number.
    switch (state) {
    case kCodeNotFound:
        return L"1 not found";
    case kCodeNotApplied:
        return L"2 not applied";
    case kCodeLimitReached:
        return L"3 not applied, every product carries a code";
    case kCodeApplied:
        return L"4 applied";
    case kCodeReplacedOther:
        return L"5 applied, replacing another";
    }
    return wxString::Format(L"%d", int(state));
}

// The book files of a folder, sorted by name.
std::vector<wxString> BookFiles(const wxString& folder)
{
    std::vector<wxString> paths;
    wxDir dir(folder);
    wxString name;
    // A folder that does not open makes the first test false, so GetFirst is not called and the
    // list stays empty, which main reports as having no books. `folder` needs its closing slash
    // here too.
    for (bool more = dir.IsOpened() && dir.GetFirst(&name, L"*.vl", wxDIR_FILES); more;
         more = dir.GetNext(&name))
        paths.push_back(folder + name);
    // wxDir gives the names in whatever order the file system has them. Sorting fixes the order in
    // which main loads the books and adds them to the cart, so two runs over the same folder can
    // be compared.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Prints the finished state and changes nothing in the cart, so it belongs after the last
// AddDocument and RedeemCode. Apart from signs and formatting, the figures are shown as the cart
// holds them and are not added up again here.
void PrintCart(const ShoppingCart& cart)
{
    const CartState& s = cart.GetState();
    Line(L"Products:");
    for (const auto& entry : s.entries) {
        // The entry's book, its root, the price and the page layout are used without a check and
        // must exist. Only the cover may be missing and then shows as "-".
        const BookRoot& root = *entry->book->GetRoot();
        const PriceResult& price = *entry->price;
        // A negative price is not an amount but the mark for a product that is not offered in this
        // form, so it is tested before formatting.
        wxString line = wxString::Format(
            L"  %s: %s / %s, %d x, %s, quantity discount %s, VAT %s, group %s",
            entry->GetPath().AfterLast('/'), root.GetPageLayout()->GetName(),
            root.GetCover() ? root.GetCover()->GetName() : wxString(L"-"), entry->copies,
            price.price.amount < 0 ? wxString(L"not offered") : Amount(cart, price.price.amount),
            FormatDiscount(price.discountAmount.amount, cart.GetCurrency()), Rate(price.taxRate),
            price.group);
        // This is the code tied to a single product; the one for the whole cart is printed under
        // the totals.
        if (!entry->actionCode.empty())
            line += wxString::Format(L", code %s %s", entry->actionCode,
                                     FormatDiscount(entry->actionDiscount, cart.GetCurrency()));
        Line(line + L", amount " + Amount(cart, entry->GetAmount()));
    }
    Line(L"Shipments:");
    for (const auto& [group, shipment] : s.shipments) {
        const ShippingCost& cost = *shipment->shippingCost;
        // As with prices, a negative shipping fee is a mark: this shipment cannot be sent with the
        // method. The payment and extra fees have no such mark and are formatted directly.
        wxString line = wxString::Format(
            L"  %s: %zu product(s), weight %d, goods %s, %s %s, payment fee %s, extra fee %s",
            group, shipment->entries.size(), shipment->weight,
            Amount(cart, shipment->goodsAmount), ShippingMethodName(cost.method),
            cost.shippingFee.amount < 0 ? wxString(L"not possible")
                                        : Amount(cart, cost.shippingFee.amount),
            Amount(cart, cost.paymentFee.amount), Amount(cart, cost.extraFee.amount));
        if (shipment->shippingCredit != 0)
            line += L", credit " + Amount(cart, shipment->shippingCredit);
        if (!shipment->freeShippingCode.empty())
            line += L", free by " + shipment->freeShippingCode;
        Line(line);
    }
    Line(L"Totals:");
    Line(L"  goods            " + Amount(cart, s.goodsTotal));
    // The cart-wide code. The line is left out when there is none, and free shipping is mentioned
    // only as part of it.
    if (!s.actionCode.empty())
        Line(wxString::Format(L"  action code %s   %s%s", s.actionCode,
                              FormatDiscount(s.actionDiscount, cart.GetCurrency()),
                              s.freeShipping ? L", free shipping" : L""));
    Line(L"  discounted goods " + Amount(cart, s.discountedGoods));
    Line(wxString::Format(L"  shipping (%s)   ", ShippingMethodName(s.shippingMethod)) +
         Amount(cart, s.shippingTotal));
    Line(L"  payment fee (" + PaymentFeeLabel(s.paymentType) + L")   " +
         Amount(cart, s.paymentFee));
    Line(L"  total            " + Amount(cart, s.total));
    Line(L"  extra fee        " + Amount(cart, s.extraFee));
    Line(L"  grand total      " + Amount(cart, s.grandTotal));
    // The map key is the rate in hundredths of a percent, as Rate() expects, so there is one line
    // for each rate.
    for (const auto& [rate, vat] : s.vatByRate)
        Line(L"  contained VAT " + Rate(rate) + L": " + Amount(cart, vat));
    // Each code brings its own leading space, so the list can follow the colon directly; the "
    // none" for an empty list carries one too.
    wxString codes;
    for (const wxString& code : s.codes)
        codes += L" " + code;
    Line(L"Codes in force:" + (codes.empty() ? wxString(L" none") : codes));
    Line(wxString::Format(L"Orderable: %s, shippable: %s", s.orderable ? L"yes" : L"no",
                          s.shippable ? L"yes" : L"no"));
}

// Returns the exit code so that main can return the call directly. 2 stands for a wrong command
// line, 1 for a run that could not get what it needs.
int Usage()
{
    std::fprintf(stderr, "usage: cart-report [--payment NAME] [--country NAME] "
                         "[--books FOLDER] [--coupons FOLDER] [CODE ...]\n");
    return 2;
}

// Makes a path fit for appending a file name: "books" becomes "books/", and "books/" stays as it
// is.
wxString Folder(const wxString& path)
{
    return path.EndsWith(L"/") ? path : path + L"/";
}

} // namespace

int main(int argc, char** argv)
{
    // Declared first, so wxWidgets is shut down only after the other objects in main are
    // destroyed.
    wxInitializer wx;
    if (!wx.IsOk())
        return 1;
    // A coupon file that does not exist is an ordinary case here, but wxWidgets would log a failed
    // open. With logging off, the output holds only what this tool prints.
    wxLog::EnableLogging(false);

    wxString paymentName = L"Rechnung";
    wxString country = L"Deutschland";
    wxString booksFolder = wxString::FromUTF8(VELLORA_DEMO_BOOKS_DIR);
    wxString couponsFolder = wxString::FromUTF8(VELLORA_DEMO_COUPONS_DIR);
    std::vector<wxString> codes;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that is the last argument has no value. It matches none of the option
        // branches, falls through to the test for a leading '-' and ends in Usage() instead of
        // reading past argv.
        const bool hasValue = i + 1 < argc;
        if (arg == "--payment" && hasValue)
            paymentName = wxString::FromUTF8(argv[++i]);
        else if (arg == "--country" && hasValue)
            country = wxString::FromUTF8(argv[++i]);
        else if (arg == "--books" && hasValue)
            booksFolder = AbsoluteBookPath(wxGetCwd(), wxString::FromUTF8(argv[++i]));
        else if (arg == "--coupons" && hasValue)
            couponsFolder = wxString::FromUTF8(argv[++i]);
        else if (arg.empty() || arg[0] == '-')
            return Usage();
        else
            codes.push_back(wxString::FromUTF8(argv[i]).Upper());
    }
    // The defaults are written in capitals because they skip the Upper() of the loop, and
    // CouponFiles finds nothing for small letters.
    if (codes.empty())
        codes = {L"FOTO5", L"GESCHENK25", L"PORTOFREI", L"SOMMER10", L"FREMD", L"UNBEKANNT"};
    PaymentType payment = kPaymentInvoice;
    // Checked before the set-up and the loading of the books, so a mistyped name ends the run at
    // once.
    if (!ParsePaymentType(paymentName, &payment)) {
        std::fprintf(stderr, "cart-report: unknown payment type\n");
        return 2;
    }

    // Has to come before the ResourceStore calls, the page layouts and the book loading below,
    // which work on the installation.
    if (!DemoBookBuilder::SetUpProcess(wxString::FromUTF8(VELLORA_STAGE_DIR))) {
        std::fprintf(stderr, "cart-report: the staged installation is not usable\n");
        return 1;
    }
    // The object directory gets plain pointers while this vector owns the modes. Holding them by
    // unique_ptr keeps their addresses fixed when the vector grows, and its place before the books
    // and the cart makes it outlive both.
    std::vector<std::unique_ptr<ReportWorkMode>> workModes;
    // Both this loop and the range test inside rely on the numeric order of the product constants.
    // The kinds from postcard to flipchart, both included, take their quantity from the price
    // list; a new constant between them would do so too.
    for (int type = kProductPhotoBook; type <= kProductCanvas; ++type) {
        workModes.push_back(std::make_unique<ReportWorkMode>(type >= kProductPostcard &&
                                                             type <= kProductFlipchart));
        RegisterObject(L"workmode", PageLayout::GetProductTypeName(type),
                       workModes.back().get());
    }

    // Preferences with the defaults, never saved: the price list merges its
    // countries into them.
    UserPrefsStore prefs{wxString()};
    prefs.Load();
    PriceListStore prices(wxString::FromUTF8(VELLORA_DEMO_PRICE_LIST), &prefs);
    if (!prices.Load()) {
        std::fprintf(stderr, "cart-report: the demo price list is not readable\n");
        return 1;
    }
    // The client id is taken without a null check, which relies on the successful set-up above.
    CouponFiles coupons(Folder(couponsFolder), ResourceStore::GetMandant()->GetId());
    // Answers at once from the files and looks only at the code, ignoring the other three
    // arguments. It captures `coupons` by reference, so that object must outlive the cart; a null
    // result means no rules.
    const CouponQuery couponQuery = [&coupons](const wxString&, const wxString&, const wxString&,
                                               const wxString& code) { return coupons.Find(code); };

    // The factory is given the address of this object, which must therefore be declared before it.
    // The books come after both and so are released first.
    PreshrinkImageProxyFactory images(wxSize(256, 256));
    BookFactory factory(LoadPageLayouts(1), 1, ComputeLayoutHash(),
                        ResourceStore::GetString("barcode"), &images);
    std::vector<RefPtr<Book>> books;
    for (const wxString& path : BookFiles(Folder(booksFolder))) {
        SubdirPersistenceStrategy loader(&factory, path, "Vellora", GetProgramVersion());
        RefPtr<Book> book = loader.LoadBook();
        // An unreadable book is named and skipped, and the run goes on with the rest. Only when
        // none is left does the tool give up.
        if (!book) {
            Line(L"cannot read " + path);
            continue;
        }
        book->SetPath(path);
        books.push_back(std::move(book));
    }
    if (books.empty()) {
        std::fprintf(stderr, "cart-report: no book in the books folder\n");
        return 1;
    }

    wxString note = ResourceStore::GetString(L"shipment");
    // The note may have several lines; joined with spaces it stays one line of the report.
    note.Replace(L"\n", L" ");
    Line(L"Shipping note: " + (note.empty() ? wxString(L"none") : note));
    Line(L"Cart for " + paymentName + L", " + country + L", prices in " +
         prices.GetModel()->GetCurrency());
    {
        ShoppingCart cart(prices.GetModel(), couponQuery, payment, country);
        // A book starts with the vector's reference and gets a second for the cart. If the cart
        // refuses it, the second is taken back and the vector's still keeps the book alive, so its
        // path can be printed after DecRef.
        for (const RefPtr<Book>& book : books) {
            book->IncRef(); // the cart's own
            if (!cart.AddDocument(book.get())) {
                book->DecRef();
                Line(L"not added: " + book->GetPath());
            }
        }
        Line(L"Redeeming:");
        // Codes are redeemed after all books are in, in the order given. A later code can replace
        // an earlier one, so each state holds for the moment of redeeming; what remains at the end
        // is in the "Codes in force" line of PrintCart.
        for (const wxString& code : codes)
            Line(L"  " + code + L": " + StateName(cart.RedeemCode(code)));
        PrintCart(cart);
    }
    return 0;
}
