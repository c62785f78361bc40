// The top node of a product's tree: the format, variant and cover it was
// made from, its options, its barcode data and snap grid, and the virtual
// operations through which everything that depends on the binding is asked.
// The product roots (hard cover, layflat, soft cover, calendars, cards)
// derive from it and answer those operations; it cannot be made by itself.
//
// Options are kept as text in a BookOptions and read through typed
// accessors. Numbers are read leniently (absent or not a number: 0) and
// passed on unbounded: "month" counts from 0 = January, and whoever uses a
// month or a year bounds it.
#pragma once

#include "model/BookNode.h"
#include "model/BookOptions.h"
#include "resources/RangeRestricted.h" // PageKind

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

class BookPage;
class Cover;
class ElementContainer;
class FacingPages;
class LayoutVariant;
class PageLayout;
class Spine;


class BookRoot : public BookNode {
public:
    // The format, variant and cover stay the layout map's; variant may be
    // null, layout and cover are never null. Empty options, empty texts, no
    // grid.
    BookRoot(const PageLayout* layout, const LayoutVariant* variant, const Cover* cover);
    ~BookRoot() override;

    // VisitRootBegin, the spreads in order, VisitRootEnd. The product roots
    // add their cover spread where it belongs.
    void Accept(BookNodeVisitor& visitor) override;
    // A root itself is always complete; its pages answer for their pictures.
    bool IsComplete() override { return true; }

    virtual bool HasFacingPages() = 0;
    virtual bool FirstPagesUseCoverPadding() = 0;
    virtual bool HasFullPageMargins() = 0;
    virtual bool HasFullCoverMargins() = 0;
    virtual bool HasFacingCover() = 0;
    virtual bool CoverInPageCount() = 0;
    virtual unsigned GetTotalPageCount() = 0;
    // Takes the spread at `from` out and puts it back before the one that was
    // at `to` (moving forward it ends at to - 1). False, changing nothing,
    // when from equals to or either is not below the spread count.
    virtual bool MoveSpread(unsigned from, unsigned to);
    // Pages move only with their spread: false.
    virtual bool MovePage(unsigned from, unsigned to);
    virtual bool AddPage(BookPage* page) = 0;
    virtual unsigned GetPageCount() = 0;
    virtual BookPage* GetPage(unsigned index) = 0;
    virtual unsigned RemoveLastPages(unsigned count) = 0;
    // The page's printed number from 1; 0 for pages outside the spreads.
    virtual unsigned GetPageIndex(BookPage* page) = 0;
    virtual bool AddCoverPage(BookPage* page) = 0;
    virtual unsigned GetCoverPageCount() = 0;
    virtual BookPage* GetCoverPage(unsigned index) = 0;
    virtual FacingPages* GetCoverSpread() = 0;
    virtual bool SetSpine(Spine* spine) = 0;
    virtual Spine* GetSpine() = 0;

    // The spread list (without the cover spread), in order; the root owns
    // every spread in it.
    // A new spread of this root, in no list: one above the other for the
    // cover types "vertical" and "duplex", side by side otherwise.
    std::unique_ptr<FacingPages> CreateSpread();
    unsigned GetSpreadCount() const { return unsigned(spreads_.size()); }
    // Null when index is not below the count.
    FacingPages* GetSpread(unsigned index) const;
    void AddSpread(std::unique_ptr<FacingPages> spread);
    // Detaches the last spread; null when there is none.
    std::unique_ptr<FacingPages> RemoveLastSpread();
    // Each spread's Accept in list order.
    void AcceptSpreads(BookNodeVisitor& visitor);

    const PageLayout* GetPageLayout() const { return layout_; }
    const LayoutVariant* GetLayoutVariant() const { return variant_; }
    const Cover* GetCover() const { return cover_; }

    BookOptions& GetOptions() { return options_; }
    const BookOptions& GetOptions() const { return options_; }
    // Replaces all pairs by copies of the given ones.
    void SetOptions(const BookOptions& options) { options_.Assign(options); }

    // "year", "month", "copyCount": unsigned numbers, 0 when absent or not
    // a number.
    unsigned GetYear() const;
    void SetYear(unsigned year);
    // The calendar's first month, 0 = January.
    unsigned GetMonth() const;
    void SetMonth(unsigned month);
    unsigned GetCopyCount() const;
    void SetCopyCount(unsigned count);
    // "package": the design-template package the book came from, or empty.
    wxString GetPackage() const;
    void SetPackage(const wxString& package);
    // "autoLayout" and "pageNumbers": "1", "true" or "yes" read as true;
    // written as "true" or "false".
    bool GetAutoLayout() const;
    void SetAutoLayout(bool autoLayout);
    bool GetPageNumbers() const;
    void SetPageNumbers(bool pageNumbers);

    // Used by the page's barcode when it has exactly ten characters.
    const wxString& GetBarcodeNumber() const { return barcodeNumber_; }
    void SetBarcodeNumber(const wxString& number) { barcodeNumber_ = number; }
    // Printed beside the barcode.
    const wxString& GetBarcodeText() const { return barcodeText_; }
    void SetBarcodeText(const wxString& text) { barcodeText_ = text; }

    // Inches; a spacing of 0 means no grid.
    double GetGridSpacing() const { return gridSpacing_; }
    void SetGridSpacing(double inches) { gridSpacing_ = inches; }
    double GetGridSnapTolerance() const { return gridSnapTolerance_; }
    void SetGridSnapTolerance(double inches) { gridSnapTolerance_ = inches; }

protected:
    // The page in an element container of a spread, or null when it holds
    // none (or something else).
    static BookPage* AsPage(ElementContainer* container);
    // Whether the page may join this root: not null and made for it.
    bool IsOwnPage(BookPage* page) const;
    // The last spread of the list, or null.
    FacingPages* GetLastSpread() const;
    // A new spread appended to the list.
    FacingPages* AppendSpread();
    // The side of a spread as a page, or null.
    static BookPage* LeftOf(const FacingPages* spread);
    static BookPage* RightOf(const FacingPages* spread);
    // Puts a page the caller hands over on a side of a spread.
    static void PutLeft(FacingPages* spread, BookPage* page);
    static void PutRight(FacingPages* spread, BookPage* page);
    // Removes the last page of the list the way most roots do: the right
    // page of the last spread when it has one, otherwise its left page
    // together with the spread. False when the list is empty.
    bool RemoveLastListPage();
    // Removes min(count, list pages) pages that way, one at a time, and
    // answers how many.
    unsigned RemoveLastListPages(unsigned count);

    // The spread list read two pages a spread, left before right: the page
    // count (2n, less 1 when the last spread has no right page), page i
    // (spread i / 2, left for even i) and the number of a page (2k + 1 on
    // the left of spread k, 2k + 2 on its right; 0 elsewhere).
    unsigned CountListPages() const;
    BookPage* GetListPage(unsigned index) const;
    unsigned GetListPageIndex(const BookPage* page) const;

    // Pages of the cover spread: 2 when it has a right page, else 1 when it
    // has a left page, else 0; and the reverse for covers whose front lies
    // on the right.
    unsigned CountCoverPagesLeftFirst() const;
    unsigned CountCoverPagesRightFirst() const;
    // Cover page 0 and 1 read from the cover spread in that order; null for
    // any other index or a side that holds no page.
    BookPage* GetCoverPageLeftFirst(unsigned index) const;
    BookPage* GetCoverPageRightFirst(unsigned index) const;

    // Set by each product root's constructor, deleted first.
    std::unique_ptr<FacingPages> coverSpread_;

private:
    unsigned GetNumber(const wchar_t* key) const;
    void SetNumber(const wchar_t* key, unsigned value);
    bool GetFlag(const wchar_t* key) const;
    void SetFlag(const wchar_t* key, bool value);

    const PageLayout* layout_;
    const LayoutVariant* variant_;
    const Cover* cover_;
    BookOptions options_;
    std::vector<std::unique_ptr<FacingPages>> spreads_;
    wxString barcodeNumber_;
    wxString barcodeText_;
    double gridSpacing_ = 0.0;
    double gridSnapTolerance_ = 0.0;

    wxDECLARE_ABSTRACT_CLASS(BookRoot);
};
