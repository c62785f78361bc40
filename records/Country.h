// A country that goods can be delivered to: its key name (what an address's
// `country` holds), the display name the pages show, the exact length of its
// postcodes and the payment types allowed for deliveries there.
//
// The client configuration and the price list each make such records (name
// and postcode length first, then SetDisplayName and AddPaymentMethod); the
// preferences' merged table joins them with Assign.
#pragma once

#include "foundation/NamedObject.h"
#include "records/CustomerTypes.h"

#include <cstdint>
#include <vector>

class Country : public NamedObject {
public:
    // The display name starts equal to the name; no payment type is allowed.
    Country(const wxString& name, int32_t zipLength);
    Country(const Country& other) = default;
    Country& operator=(const Country& other) = default;

    void SetDisplayName(const wxString& displayName);

    int32_t GetZipLength() const { return zipLength_; }
    void SetZipLength(int32_t zipLength) { zipLength_ = zipLength; }

    // Merges `other` into this country: its display name and postcode length
    // replace ours, its payment types join ours; the name stays.
    void Assign(const Country& other);

    // Adds the type unless it is allowed already.
    void AddPaymentMethod(PaymentType type);
    bool HasPaymentMethod(PaymentType type) const;
    // The allowed types in the order they were added, without repeats.
    const std::vector<PaymentType>& GetPaymentTypes() const { return paymentTypes_; }

private:
    int32_t zipLength_;
    std::vector<PaymentType> paymentTypes_;
};
