/*
 * Turns the voucher server's XML into a list of discount rules. The stateful parser calls
 * StartElement for the tags, and the state returned there decides what is accepted next: the root
 * creates the list and fixes the client id, each discount below it appends a rule. ParseCoupons
 * takes the list only after the whole document has parsed, so a cut-off answer yields nothing.
 */
#include "shop/CouponParser.h"

#include "foundation/StatefulParser.h"
#include "foundation/XMLAttributes.h"
#include "foundation/XMLValues.h"

#include <wx/stream.h>

namespace {

// The attribute's value, or the empty text when the tag has none.
wxString AttributeText(const wxArrayString& attributes, const wchar_t* name)
{
    const wxString* value = FindAttributeValue(attributes, name);
    return value != nullptr ? *value : wxString();
}

} // namespace

std::unique_ptr<CouponList> ParseCoupons(wxInputStream& stream)
{
    if (!stream.IsOk())
        return nullptr;
    CouponParser reader;
    StatefulParser parser(&reader);
    if (!parser.Parse(stream))
        return nullptr;
    std::unique_ptr<CouponList> coupons = reader.TakeCoupons();
    if (!coupons || coupons->empty())
        return nullptr;
    return coupons;
}

CouponParser::CouponParser() = default;

CouponParser::~CouponParser() = default;

int32_t CouponParser::StartElement(int32_t state, const wxString& name,
                                   const wxArrayString& attributes, ParserDelegate*&)
{
    if (state == kDocument && name == L"Coupon") {
        const wxString* mandant = FindAttributeValue(attributes, L"mandant");
        mandant_ = mandant != nullptr ? ParseLong(*mandant) : -1;
        // State kCoupon is entered only here, so the list exists whenever a discount is read.
        coupons_ = std::make_unique<CouponList>();
        return kCoupon;
    }
    if (state == kCoupon && name == L"Discount") {
        const int32_t amount = ParseLong(AttributeText(attributes, L"amount"));
        // Applies to "shipping" too, which needs a non-zero amount although GetDiscount never uses
        // it.
        if (amount == 0)
            return kSkip;
        // Preset because ParseCouponType leaves it alone on an unknown or missing type.
        CouponType type = kCouponFixed;
        ParseCouponType(AttributeText(attributes, L"type"), &type);
        coupons_->emplace_back(type, mandant_, amount, AttributeText(attributes, L"provides"),
                               AttributeText(attributes, L"requires"));
        return kDiscount;
    }
    return kSkip;
}

std::unique_ptr<CouponList> CouponParser::TakeCoupons()
{
    // Moving from the member leaves it null, so a second call returns null.
    return std::move(coupons_);
}
