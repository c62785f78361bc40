/*
 * Changes a country's display name and merges payment types from one country into another without
 * repeats.
 */
#include "records/Country.h"

#include <algorithm>

Country::Country(const wxString& name, int32_t zipLength)
    : NamedObject(name), zipLength_(zipLength)
{
}

void Country::SetDisplayName(const wxString& displayName)
{
    // NamedObject is assigned as a whole from a temporary carrying the present name and the new
    // display name; postcode length and payment types are untouched.
    NamedObject::operator=(NamedObject(GetName(), displayName));
}

void Country::Assign(const Country& other)
{
    if (this == &other)
        return;
    SetDisplayName(other.GetDisplayName());
    zipLength_ = other.zipLength_;
    for (PaymentType type : other.paymentTypes_)
        AddPaymentMethod(type);
}

void Country::AddPaymentMethod(PaymentType type)
{
    if (!HasPaymentMethod(type))
        paymentTypes_.push_back(type);
}

bool Country::HasPaymentMethod(PaymentType type) const
{
    return std::find(paymentTypes_.begin(), paymentTypes_.end(), type) != paymentTypes_.end();
}
