/*
 * Holds the cart's state and changes it by replacement: a mutator copies the inputs into a fresh
 * state, edits that copy and hands it to Commit, which prices it and swaps it in. Queries read the
 * current state, so during a calculation they still show the previous result. Mutators refuse to
 * start while one is running, because the coupon query may let other events in. A book's reference
 * is given up when its product is removed or the cart is destroyed.
 */
#include "cart/ShoppingCart.h"

#include "shell/WorkMode.h"
#include "document/BookFileRegistry.h"
#include "model/Book.h"
#include "resources/Cover.h"
#include "resources/PageLayout.h"
#include "shop/PriceModel.h"
#include "cart/CartCalculation.h"

#include <utility>

// The price model is kept as a bare pointer and dereferenced unchecked, so it must be non-null and
// stay valid while the cart is used. Nothing is calculated here; the empty state starts out not
// orderable.
ShoppingCart::ShoppingCart(const PriceModel* priceModel, CouponQuery couponQuery,
                           int32_t paymentType, const wxString& deliveryCountry)
    : priceModel_(priceModel), couponQuery_(std::move(couponQuery)),
      state_(std::make_unique<CartState>())
{
    state_->paymentType = paymentType;
    state_->deliveryCountry = deliveryCountry;
}

ShoppingCart::~ShoppingCart()
{
    state_->shipments.clear();
    for (const auto& entry : state_->entries)
        ReleaseBook(entry->book);
}

const wxString& ShoppingCart::GetCurrency() const
{
    return priceModel_->GetCurrency();
}

const std::vector<uint32_t>& ShoppingCart::GetCopyCounts(const Book& book) const
{
    return priceModel_->GetCopyCounts(book);
}

bool ShoppingCart::CanAddProduct() const
{
    return state_->entries.size() < size_t(GetMaxProducts());
}

bool ShoppingCart::ContainsDocument(const wxString& path) const
{
    return FindIndex(*state_, path) >= 0;
}

wxArrayString ShoppingCart::GetDocumentPaths() const
{
    wxArrayString paths;
    for (const auto& entry : state_->entries)
        paths.Add(entry->GetPath());
    return paths;
}

// The pointer lasts only until the next Commit: even a change to another product rebuilds every
// entry.
const ProductEntry* ShoppingCart::FindEntry(const wxString& path) const
{
    const int index = FindIndex(*state_, path);
    return index >= 0 ? state_->entries[size_t(index)].get() : nullptr;
}

bool ShoppingCart::HasCode(const wxString& code) const
{
    return state_->codes.count(code) != 0;
}

// On true the cart takes over the caller's reference to the book; on false the caller still holds
// it.
bool ShoppingCart::AddDocument(Book* book)
{
    if (recalculating_ || !book || !CanAddProduct() || ContainsDocument(book->GetPath()))
        return false;

    const BookRoot& root = *book->GetRoot();
    const PageLayout* layout = root.GetPageLayout();
    WorkMode* workMode = FindWorkMode(layout ? layout->GetType() : kProductPhotoBook);
    int32_t copies = 1;
    if (workMode && workMode->HasQuantityList()) {
        copies = int32_t(root.GetCopyCount());
        // A count of 0 means none is chosen yet: with offered quantities 25, 50 and 100 the
        // product starts at 25, with none offered it stays at 0.
        if (copies == 0) {
            const std::vector<uint32_t>& counts = GetCopyCounts(*book);
            copies = counts.empty() ? 0 : int32_t(counts.front());
        }
    }
    OptionChoices options;
    // Offered options start with an empty value, so each name is already a key when SetOption
    // looks for it.
    for (const wxString& name : priceModel_->GetOptionNames(*book))
        options[name] = wxString();

    std::unique_ptr<CartState> next = CopyInputs();
    next->entries.push_back(std::make_unique<ProductEntry>(book, workMode, copies, options));
    Commit(std::move(next), nullptr);
    return true;
}

bool ShoppingCart::SetCopies(const wxString& path, int32_t copies)
{
    const int index = FindIndex(*state_, path);
    if (recalculating_ || index < 0 || state_->entries[size_t(index)]->copies == copies)
        return false;
    std::unique_ptr<CartState> next = CopyInputs();
    // The index found in the old state still fits, as CopyInputs keeps the order of the entries.
    next->entries[size_t(index)]->copies = copies;
    Commit(std::move(next), nullptr);
    return true;
}

bool ShoppingCart::SetOption(const wxString& path, const wxString& name, const wxString& value)
{
    const int index = FindIndex(*state_, path);
    if (recalculating_ || index < 0)
        return false;
    const wxArrayString& offered =
        priceModel_->GetOptionNames(*state_->entries[size_t(index)]->book);
    if (offered.Index(name, true) == wxNOT_FOUND)
        return false;
    std::unique_ptr<CartState> next = CopyInputs();
    OptionChoices& options = next->entries[size_t(index)]->options;
    const auto found = options.find(name);
    if (found != options.end())
        found->second = value;
    Commit(std::move(next), nullptr);
    return true;
}

bool ShoppingCart::RemoveDocument(const wxString& path)
{
    const int index = FindIndex(*state_, path);
    if (recalculating_ || index < 0)
        return false;
    // Fetched before Commit, which destroys the old entry.
    Book* book = state_->entries[size_t(index)]->book;
    std::unique_ptr<CartState> next = CopyInputs();
    next->entries.erase(next->entries.begin() + index);
    Commit(std::move(next), nullptr);
    // Only now: until the new state is in, readers may still show it.
    ReleaseBook(book);
    return true;
}

CodeState ShoppingCart::RedeemCode(const wxString& code)
{
    if (recalculating_)
        return kCodeNotFound;
    std::unique_ptr<CartState> next = CopyInputs();
    // A code that wins nothing needs no undoing: the calculation rebuilds the set from the codes
    // it applied.
    next->codes.insert(code);
    CodeStates codeStates;
    Commit(std::move(next), &codeStates);
    const CodeState state = codeStates[code];
    if (state != kCodeApplied)
        return state;
    for (const auto& [other, otherState] : codeStates) {
        if (otherState == kCodeNotApplied)
            return kCodeReplacedOther;
    }
    return state;
}

// Only codes still in force are tried again, so one that lost out to this code earlier does not
// come back and has to be redeemed anew.
bool ShoppingCart::RemoveCode(const wxString& code)
{
    if (recalculating_ || !HasCode(code))
        return false;
    std::unique_ptr<CartState> next = CopyInputs();
    next->codes.erase(code);
    Commit(std::move(next), nullptr);
    return true;
}

void ShoppingCart::SetPaymentAndCountry(int32_t paymentType, const wxString& country)
{
    if (recalculating_)
        return;
    std::unique_ptr<CartState> next = CopyInputs();
    next->paymentType = paymentType;
    next->deliveryCountry = country;
    Commit(std::move(next), nullptr);
}

void ShoppingCart::Recalculate(CodeStates* codeStates)
{
    if (recalculating_)
        return;
    Commit(CopyInputs(), codeStates);
}

const CouponList* ShoppingCart::LookupCoupons(const wxString& code,
                                              const ProductEntry& entry) const
{
    if (!couponQuery_)
        return nullptr;
    BookRoot& root = *entry.book->GetRoot();
    const PageLayout* layout = root.GetPageLayout();
    const Cover* cover = root.GetCover();
    const CouponList* rules = couponQuery_(layout ? layout->GetName() : wxString(),
                                           cover ? cover->GetName() : wxString(),
                                           wxString::Format("%u", root.GetTotalPageCount()), code);
    // An empty list becomes null because CartCalculation takes any non-null answer as a known
    // code.
    return rules && !rules->empty() ? rules : nullptr;
}

// Result fields keep their defaults and prices stay null until Run fills them. Book pointers are
// shared without taking another reference, so dropping either state must not release a book.
std::unique_ptr<CartState> ShoppingCart::CopyInputs() const
{
    auto next = std::make_unique<CartState>();
    next->paymentType = state_->paymentType;
    next->deliveryCountry = state_->deliveryCountry;
    next->codes = state_->codes;
    for (const auto& entry : state_->entries) {
        next->entries.push_back(std::make_unique<ProductEntry>(entry->book, entry->workMode,
                                                               entry->copies, entry->options));
    }
    return next;
}

void ShoppingCart::Commit(std::unique_ptr<CartState> next, CodeStates* codeStates)
{
    CodeStates states;
    recalculating_ = true;
    CartCalculation(*priceModel_, [this](const wxString& code, const ProductEntry& entry) {
        return LookupCoupons(code, entry);
    }).Run(*next, states);
    recalculating_ = false;
    // After the swap next owns the old state and frees it on return, along with its entries and
    // shipments.
    state_.swap(next);
    if (codeStates)
        *codeStates = std::move(states);
}

// Paths compare exactly, including case; AddDocument refuses a path already present, so the first
// match is enough.
int ShoppingCart::FindIndex(const CartState& state, const wxString& path)
{
    for (size_t i = 0; i < state.entries.size(); ++i) {
        if (state.entries[i]->GetPath() == path)
            return int(i);
    }
    return -1;
}
