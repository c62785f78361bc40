// One binding of a format (hardcover, softcover, ring binding, folding, ...):
// the size of its cover pages, wrap and bleed, the paddings it asks of the
// pages, its spine widths by page count and the options that come with it.
// The cover type, with the format's product type, selects the product root
// of a new book.
//
// Lengths are layout pixels of the format. Built by the layout reader,
// read-only afterwards.
#pragma once

#include "foundation/NamedObject.h"
#include "foundation/XMLExportable.h"
#include "resources/Frame.h"
#include "resources/OwnedList.h"
#include "resources/SpineVariant.h"
#include "resources/UserOption.h"

#include <cstdint>
#include <memory>

enum CoverType : int32_t {
    kCoverNone = 0,     // "none"
    kCoverPage = 1,     // "page"
    kCoverPages = 2,    // "pages"
    kCoverHard = 3,     // "hard"
    kCoverFacing = 4,   // "facing"
    kCoverVertical = 5, // "vertical": the two pages of a spread one above the other
    kCoverSoft = 6,     // "soft"
    kCoverLayflat = 7,  // "layflat"
    kCoverDuplex = 8,   // "duplex": one above the other, too
};

// The scalar fields of a cover, as the layout file gives them.
struct CoverFields {
    CoverType type = kCoverNone;
    uint32_t width = 0;  // nominal size of the whole cover
    uint32_t height = 0;
    uint32_t pageWidth = 0; // one cover page (front or back)
    uint32_t pageHeight = 0;
    uint32_t outerWidth = 0; // the cover page size when either is 0
    uint32_t outerHeight = 0;
    uint32_t wrap = 0;
    uint32_t margin = 0; // bleed of the cover pages
    uint32_t snap = 0;   // snap distance of the cover pages
    bool background = false; // backgrounds may go onto the cover pages
    // Paddings of the content pages: binding side, outer side, top, bottom.
    uint32_t paddingInside = 0;
    uint32_t paddingOutside = 0;
    uint32_t paddingTop = 0;
    uint32_t paddingBottom = 0;
    // The same for the cover pages.
    uint32_t coverInside = 0;
    uint32_t coverOutside = 0;
    uint32_t coverTop = 0;
    uint32_t coverBottom = 0;
};

class Cover : public NamedObject, public XMLExportable {
public:
    // Outer sizes of 0 become the cover page size.
    Cover(const wxString& name, const wxString& displayName, const CoverFields& fields);

    Cover(const Cover&) = delete;
    Cover& operator=(const Cover&) = delete;

    const CoverFields& GetFields() const { return fields_; }
    CoverType GetType() const { return fields_.type; }
    uint32_t GetWidth() const { return fields_.width; }
    uint32_t GetHeight() const { return fields_.height; }
    uint32_t GetPageWidth() const { return fields_.pageWidth; }
    uint32_t GetPageHeight() const { return fields_.pageHeight; }
    uint32_t GetOuterWidth() const { return fields_.outerWidth; }
    uint32_t GetOuterHeight() const { return fields_.outerHeight; }
    uint32_t GetWrap() const { return fields_.wrap; }
    uint32_t GetMargin() const { return fields_.margin; }
    uint32_t GetSnap() const { return fields_.snap; }
    bool AcceptsBackground() const { return fields_.background; }
    uint32_t GetPaddingInside() const { return fields_.paddingInside; }
    uint32_t GetPaddingOutside() const { return fields_.paddingOutside; }
    uint32_t GetPaddingTop() const { return fields_.paddingTop; }
    uint32_t GetPaddingBottom() const { return fields_.paddingBottom; }
    uint32_t GetCoverInside() const { return fields_.coverInside; }
    uint32_t GetCoverOutside() const { return fields_.coverOutside; }
    uint32_t GetCoverTop() const { return fields_.coverTop; }
    uint32_t GetCoverBottom() const { return fields_.coverBottom; }

    // In file order.
    const OwnedList<SpineVariant>& GetSpineVariants() const { return spineVariants_; }
    const OwnedList<UserOption>& GetUserOptions() const { return options_; }
    // An image box over one cover page.
    const Frame& GetFullAreaFrame() const { return fullAreaFrame_; }

    // Among the variants whose threshold is at most `pageCount`, the one with
    // the largest threshold (the earlier on a tie); null when every threshold
    // exceeds the page count.
    const SpineVariant* FindSpineVariant(uint32_t pageCount) const;

    // Hard and soft covers need a spine variant from 0 pages; every other
    // type is valid.
    bool IsValid() const;

    // Building, by the layout reader. Both return the object added.
    SpineVariant& AddSpineVariant(std::unique_ptr<SpineVariant> variant);
    UserOption& AddUserOption(std::unique_ptr<UserOption> option);

    // <Cover name type width height pageWidth pageHeight outerWidth
    // outerHeight margin wrap background> with its spine variants.
    bool WriteXML(XMLWriter& writer) const override;

    // The keyword of a cover type; "" for any other number.
    static wxString GetCoverTypeName(int32_t type);
    // False, leaving `type` as it was, for any text but the nine keywords.
    static bool ParseCoverType(const wxString& text, CoverType& type);

private:
    CoverFields fields_;
    OwnedList<SpineVariant> spineVariants_;
    OwnedList<UserOption> options_;
    Frame fullAreaFrame_;

    wxDECLARE_CLASS(Cover);
};
