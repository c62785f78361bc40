/*
 * Keeps a product's spreads in an owned list and gives the product roots the shared arithmetic for
 * reading that list, and the cover spread, as pages. Pages are not stored separately: counts,
 * indexes and removal are all worked out from the left and right sides of the spreads. That works
 * only while pages fill the list without gaps, left before right. The typed option accessors at
 * the end all convert to and from the text kept in one options object.
 */
#include "model/BookRoot.h"

#include "foundation/XMLValues.h"
#include "model/BookNodeVisitor.h"
#include "model/BookPage.h"
#include "model/FacingHorizontalPages.h"
#include "model/FacingVerticalPages.h"
#include "resources/Cover.h"

#include <algorithm>

namespace {
// Each getter and setter pair shares one of these keys, so a changed text leaves values stored
// under the old one unread.
constexpr wchar_t kYearKey[] = L"year";
constexpr wchar_t kMonthKey[] = L"month";
constexpr wchar_t kCopyCountKey[] = L"copyCount";
constexpr wchar_t kPackageKey[] = L"package";
constexpr wchar_t kAutoLayoutKey[] = L"autoLayout";
constexpr wchar_t kPageNumbersKey[] = L"pageNumbers";
} // namespace

wxIMPLEMENT_ABSTRACT_CLASS(BookRoot, BookNode);

BookRoot::BookRoot(const PageLayout* layout, const LayoutVariant* variant, const Cover* cover)
    : layout_(layout), variant_(variant), cover_(cover)
{
}

BookRoot::~BookRoot()
{
    // Every spread was made with a pointer to this root, so both resets run here, while the
    // options and other members still exist. Left to member destruction, the list would go before
    // the cover spread, because it is declared later.
    coverSpread_.reset();
    spreads_.clear();
}

void BookRoot::Accept(BookNodeVisitor& visitor)
{
    visitor.VisitRootBegin(this);
    AcceptSpreads(visitor);
    visitor.VisitRootEnd(this);
}

std::unique_ptr<FacingPages> BookRoot::CreateSpread()
{
    // The cover is read without a check, so it must not be null. The caller owns the result until
    // it is passed to AddSpread.
    const CoverType type = cover_->GetType();
    if (type == kCoverVertical || type == kCoverDuplex)
        return std::make_unique<FacingVerticalPages>(this);
    return std::make_unique<FacingHorizontalPages>(this);
}

FacingPages* BookRoot::GetSpread(unsigned index) const
{
    return index < spreads_.size() ? spreads_[index].get() : nullptr;
}

void BookRoot::AddSpread(std::unique_ptr<FacingPages> spread)
{
    if (spread)
        spreads_.push_back(std::move(spread));
}

std::unique_ptr<FacingPages> BookRoot::RemoveLastSpread()
{
    if (spreads_.empty())
        return nullptr;
    std::unique_ptr<FacingPages> last = std::move(spreads_.back());
    spreads_.pop_back();
    return last;
}

void BookRoot::AcceptSpreads(BookNodeVisitor& visitor)
{
    for (const std::unique_ptr<FacingPages>& spread : spreads_)
        spread->Accept(visitor);
}

bool BookRoot::MoveSpread(unsigned from, unsigned to)
{
    const size_t count = spreads_.size();
    // A target equal to the count is refused too, so an earlier spread cannot be moved behind the
    // last one.
    if (from == to || from >= count || to >= count)
        return false;
    std::unique_ptr<FacingPages> moving = std::move(spreads_[from]);
    spreads_.erase(spreads_.begin() + from);
    // Erasing shifts everything behind the gap down by one. With A B C D, from 0 and to 2, the
    // erase leaves B C D and the insert at 1 gives B A C D. Moving to from + 1 therefore restores
    // the old order and still answers true.
    const unsigned at = from < to ? to - 1 : to;
    spreads_.insert(spreads_.begin() + at, std::move(moving));
    return true;
}

BookPage* BookRoot::AsPage(ElementContainer* container)
{
    return dynamic_cast<BookPage*>(container);
}

bool BookRoot::IsOwnPage(BookPage* page) const
{
    return page != nullptr && page->GetRoot() == this;
}

FacingPages* BookRoot::GetLastSpread() const
{
    return spreads_.empty() ? nullptr : spreads_.back().get();
}

FacingPages* BookRoot::AppendSpread()
{
    // The list owns the new spread; the returned pointer stays good when the list grows, since
    // only the owning pointers are moved, but not once the spread is removed.
    spreads_.push_back(CreateSpread());
    return spreads_.back().get();
}

BookPage* BookRoot::LeftOf(const FacingPages* spread)
{
    return spread ? AsPage(spread->GetLeftPage()) : nullptr;
}

BookPage* BookRoot::RightOf(const FacingPages* spread)
{
    return spread ? AsPage(spread->GetRightPage()) : nullptr;
}

void BookRoot::PutLeft(FacingPages* spread, BookPage* page)
{
    // The place is empty whenever a root calls this; a page that was there
    // would be the root's own and is deleted with the returned pointer.
    spread->SetLeftPage(std::unique_ptr<ElementContainer>(page));
}

void BookRoot::PutRight(FacingPages* spread, BookPage* page)
{
    spread->SetRightPage(std::unique_ptr<ElementContainer>(page));
}

bool BookRoot::RemoveLastListPage()
{
    FacingPages* last = GetLastSpread();
    if (!last)
        return false;
    // The right side goes first, so a full spread takes two calls: the first leaves it with its
    // left page, the second removes the spread as well.
    if (last->GetRightPage()) {
        last->SetRightPage(nullptr);
        return true;
    }
    std::unique_ptr<FacingPages> spread = RemoveLastSpread();
    // Empties the left side while the spread still exists; the spread itself is deleted on return.
    spread->SetLeftPage(nullptr);
    return true;
}

unsigned BookRoot::RemoveLastListPages(unsigned count)
{
    // Capped before the loop, because the count shrinks with every removal.
    const unsigned removing = std::min(count, CountListPages());
    for (unsigned i = 0; i < removing; ++i)
        RemoveLastListPage();
    return removing;
}

unsigned BookRoot::CountListPages() const
{
    const FacingPages* last = GetLastSpread();
    if (!last)
        return 0;
    // Only the last spread is examined; earlier ones count as full. Three spreads without a last
    // right page give 5, and a last spread with no page at all still counts as one.
    const unsigned count = 2 * unsigned(spreads_.size());
    return last->GetRightPage() ? count : count - 1;
}

BookPage* BookRoot::GetListPage(unsigned index) const
{
    // Index 4 is the left page of spread 2, which GetListPageIndex numbers 5. An index past the
    // end gives a null spread, which LeftOf and RightOf turn into null.
    const FacingPages* spread = GetSpread(index / 2);
    return index % 2 == 0 ? LeftOf(spread) : RightOf(spread);
}

unsigned BookRoot::GetListPageIndex(const BookPage* page) const
{
    if (!page)
        return 0;
    for (size_t k = 0; k < spreads_.size(); ++k) {
        if (spreads_[k]->GetLeftPage() == page)
            return unsigned(2 * k + 1);
        if (spreads_[k]->GetRightPage() == page)
            return unsigned(2 * k + 2);
    }
    return 0;
}

unsigned BookRoot::CountCoverPagesLeftFirst() const
{
    // The product root must have set the cover spread before this is called, as it is not checked
    // for null here.
    if (coverSpread_->GetRightPage())
        return 2;
    return coverSpread_->GetLeftPage() ? 1 : 0;
}

unsigned BookRoot::CountCoverPagesRightFirst() const
{
    if (coverSpread_->GetLeftPage())
        return 2;
    return coverSpread_->GetRightPage() ? 1 : 0;
}

BookPage* BookRoot::GetCoverPageLeftFirst(unsigned index) const
{
    switch (index) {
    case 0:
        return LeftOf(coverSpread_.get());
    case 1:
        return RightOf(coverSpread_.get());
    default:
        return nullptr;
    }
}

BookPage* BookRoot::GetCoverPageRightFirst(unsigned index) const
{
    // The bound is tested before the subtraction, which would wrap around for an unsigned index
    // above 1. Index 0 becomes 1, the right page.
    return index < 2 ? GetCoverPageLeftFirst(1 - index) : nullptr;
}

bool BookRoot::MovePage(unsigned, unsigned)
{
    return false;
}

unsigned BookRoot::GetNumber(const wchar_t* key) const
{
    return ParseULong(options_.GetValue(key));
}

void BookRoot::SetNumber(const wchar_t* key, unsigned value)
{
    options_.SetValue(key, FormatULong(value));
}

bool BookRoot::GetFlag(const wchar_t* key) const
{
    return ParseBool(options_.GetValue(key));
}

void BookRoot::SetFlag(const wchar_t* key, bool value)
{
    options_.SetValue(key, FormatBool(value));
}

unsigned BookRoot::GetYear() const { return GetNumber(kYearKey); }
void BookRoot::SetYear(unsigned year) { SetNumber(kYearKey, year); }
unsigned BookRoot::GetMonth() const { return GetNumber(kMonthKey); }
void BookRoot::SetMonth(unsigned month) { SetNumber(kMonthKey, month); }
unsigned BookRoot::GetCopyCount() const { return GetNumber(kCopyCountKey); }
void BookRoot::SetCopyCount(unsigned count) { SetNumber(kCopyCountKey, count); }
wxString BookRoot::GetPackage() const { return options_.GetValue(kPackageKey); }
void BookRoot::SetPackage(const wxString& package) { options_.SetValue(kPackageKey, package); }
bool BookRoot::GetAutoLayout() const { return GetFlag(kAutoLayoutKey); }
void BookRoot::SetAutoLayout(bool autoLayout) { SetFlag(kAutoLayoutKey, autoLayout); }
bool BookRoot::GetPageNumbers() const { return GetFlag(kPageNumbersKey); }
void BookRoot::SetPageNumbers(bool pageNumbers) { SetFlag(kPageNumbersKey, pageNumbers); }
