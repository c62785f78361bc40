// One line of the order's invoice: a text, the unit price, the quantity and
// the line total, amounts in cents. OrderRun::BuildOrder makes the lines; the
// order document lists them under "Invoice".
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

class InvoicePosition {
public:
    InvoicePosition(const wxString& text, int32_t unitPrice, int32_t quantity, int32_t total);

    // Whether unit price times quantity is the total (computed without
    // overflow, so a huge product never passes by wrapping round).
    bool IsConsistent() const;

    const wxString& GetText() const { return text_; }
    int32_t GetUnitPrice() const { return unitPrice_; }
    int32_t GetQuantity() const { return quantity_; }
    int32_t GetTotal() const { return total_; }

private:
    wxString text_;
    int32_t unitPrice_;
    int32_t quantity_;
    int32_t total_;
};

using InvoicePositionList = std::vector<std::unique_ptr<InvoicePosition>>;
