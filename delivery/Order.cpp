#include "delivery/Order.h"

Order::Order(const CustomerData* customer, const wxDateTime& now)
    : customer_(customer), orderDate_(now), invoiceDate_(now)
{
}

void Order::AddPosition(OrderPosition* position)
{
    if (position != nullptr)
        positions_.emplace_back(position);
}

OrderPosition* Order::GetPosition(int index) const
{
    if (index < 0 || size_t(index) >= positions_.size())
        return nullptr;
    return positions_[size_t(index)].get();
}

void Order::AddInvoicePosition(InvoicePosition* line)
{
    if (line != nullptr)
        invoicePositions_.emplace_back(line);
}

InvoicePosition* Order::GetInvoicePosition(int index) const
{
    if (index < 0 || size_t(index) >= invoicePositions_.size())
        return nullptr;
    return invoicePositions_[size_t(index)].get();
}

bool Order::CheckInvoice() const
{
    // 64-bit sums: many lines of large amounts must not wrap round into a
    // total that happens to match.
    int64_t lines = 0;
    for (const auto& line : invoicePositions_) {
        if (!line->IsConsistent())
            return false;
        lines += line->GetTotal();
    }
    int64_t taxes = 0;
    for (const auto& tax : taxes_)
        taxes += tax.second;
    // Lines that add up to less than nothing (a voucher worth more than the
    // goods) pass with a total of 0 only: an order never pays out.
    const bool totalMatches = lines >= 0 ? total == lines : total == 0;
    return totalMatches && subtotal + taxes == total;
}
