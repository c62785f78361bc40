/*
 * Copies the product's details out of the book once, at construction, so a later change to the
 * book does not reach them. Attributes and attachments are added afterwards, and the position owns
 * its attachments.
 */
#include "delivery/OrderPosition.h"

#include "model/Book.h"
#include "resources/Cover.h"
#include "resources/PageLayout.h"

OrderPosition::OrderPosition(Book* book, int32_t copies) : book_(book), copies_(copies)
{
    // Without a book the texts stay empty, the page count 0 and the creation time invalid.
    if (book == nullptr)
        return;
    BookRoot* root = book->GetRoot();
    const PageLayout* layout = root->GetPageLayout();
    if (layout != nullptr) {
        productName_ = PageLayout::GetProductTypeName(layout->GetType());
        productVariant_ = layout->GetName();
    }
    const Cover* cover = root->GetCover();
    productBinding_ = cover != nullptr ? cover->GetName() : wxString(L"none");
    pageCount_ = int32_t(root->GetTotalPageCount());
    fileName_ = book->GetPath().AfterLast('/');
    // The lab reads the book's local-clock seconds as if they were UTC.
    const int32_t seconds = book->GetCreationTime();
    // -1 means no creation time. Widening comes before the multiplication, since 1000000000
    // seconds give 1000000000000 milliseconds, too many for 32 bits.
    if (seconds != -1)
        created_ = wxDateTime(wxLongLong(seconds) * 1000);
    configHash_ = book->GetHash();
    templateName_ = root->GetPackage();
}

void OrderPosition::SetAttribute(const wxString& name, const wxString& value)
{
    attributes_[name] = value;
}

void OrderPosition::AddAttachment(OrderAttachment* attachment)
{
    if (attachment != nullptr)
        attachments_.emplace_back(attachment);
}

OrderAttachment* OrderPosition::GetAttachment(int index) const
{
    if (index < 0 || size_t(index) >= attachments_.size())
        return nullptr;
    return attachments_[size_t(index)].get();
}
