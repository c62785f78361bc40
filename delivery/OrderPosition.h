// One ordered product: the book it was made from, what the lab needs to know
// about it (product keyword, format, binding, page count, file name,
// creation time, layout hash, template package), the copies, its action
// code, its option choices and the files attached to it.
//
// The constructor reads everything from the book; OrderRun::BuildOrder then
// sets the action code and the attributes, and OrderExport replaces the
// attachments on every run (ClearAttachments, AddAttachment).
#pragma once

#include "delivery/OrderAttachment.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstdint>
#include <map>

class Book;

class OrderPosition {
public:
    // The book is borrowed and must outlive the position.
    OrderPosition(Book* book, int32_t copies);

    Book* GetBook() const { return book_; }
    // The product type's keyword ("Vellora", "Kalender", ...).
    const wxString& GetProductName() const { return productName_; }
    // The name of the book's page layout.
    const wxString& GetProductVariant() const { return productVariant_; }
    // The name of the book's cover; "none" for a product without one.
    const wxString& GetProductBinding() const { return productBinding_; }
    int32_t GetPageCount() const { return pageCount_; }
    int32_t GetCopies() const { return copies_; }
    // The book file's name with its extension, without the folder; empty
    // for a book never stored.
    const wxString& GetFileName() const { return fileName_; }
    // The book's creation time: the local-clock seconds the book keeps, read
    // as milliseconds since 1970 UTC; invalid when the book has none.
    const wxDateTime& GetCreated() const { return created_; }
    // The MD5 of the layout templates the book was made with.
    const wxString& GetConfigHash() const { return configHash_; }
    // The design-template package the book came from; empty for none.
    const wxString& GetTemplateName() const { return templateName_; }

    const wxString& GetActionCode() const { return actionCode_; }
    void SetActionCode(const wxString& code) { actionCode_ = code; }

    // Option choices by name; setting a name again replaces its value.
    // Iterated in ascending name order, so the document is reproducible.
    void SetAttribute(const wxString& name, const wxString& value);
    const std::map<wxString, wxString>& GetAttributes() const { return attributes_; }

    // Takes the attachment over; null is ignored.
    void AddAttachment(OrderAttachment* attachment);
    void ClearAttachments() { attachments_.clear(); }
    int GetAttachmentCount() const { return int(attachments_.size()); }
    // Null outside the range.
    OrderAttachment* GetAttachment(int index) const;

private:
    Book* book_;
    wxString productName_;
    wxString productVariant_;
    wxString productBinding_;
    int32_t pageCount_ = 0;
    int32_t copies_;
    wxString actionCode_;
    wxString fileName_;
    wxDateTime created_;
    wxString configHash_;
    wxString templateName_;
    std::map<wxString, wxString> attributes_;
    OrderAttachmentList attachments_;
};

using OrderPositionList = std::vector<std::unique_ptr<OrderPosition>>;
