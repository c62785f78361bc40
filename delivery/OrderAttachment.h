// A file that belongs to one ordered product, as the lab will receive it:
// OrderExport attaches the product's package ("data") under its
// delivered name. The order document lists every attachment with its size.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

enum AttachmentKind : int32_t {
    kAttachmentData = 0,    // "data"
    kAttachmentInvoice = 1, // "invoice"
    kAttachmentPages = 2,   // "pages"
    kAttachmentCover = 3,   // "cover"
};
inline constexpr int32_t kAttachmentKindCount = 4;

// The keyword of a kind; the empty text for a value outside the table.
wxString AttachmentKindName(int32_t kind);

class OrderAttachment {
public:
    // `size` in bytes. 64-bit: a package of a large book of high-resolution
    // photos passes 2 GiB, and the lab matches the file by this size.
    OrderAttachment(int32_t kind, const wxString& fileName, int64_t size);

    int32_t GetKind() const { return kind_; }
    const wxString& GetFileName() const { return fileName_; }
    int64_t GetSize() const { return size_; }

private:
    int32_t kind_;
    wxString fileName_;
    int64_t size_;
};

using OrderAttachmentList = std::vector<std::unique_ptr<OrderAttachment>>;
