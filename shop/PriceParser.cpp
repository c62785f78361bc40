/*
 * Turns the price list XML into a SimplePriceModel with a state machine driven by StatefulParser.
 * ChildState maps the parent's state and an element name to the next state; StartElement then
 * reads the attributes and adds records such as page counts, option values, discounts and fees to
 * the model. Names and counts of enclosing elements wait in members to serve as keys for the
 * records inside them, and EndElement clears those that must not reach later siblings. A malformed
 * money value sets damaged_, which stops the reading and makes TakePriceModel return null.
 */
#include "shop/PriceParser.h"

#include "foundation/StatefulParser.h"
#include "foundation/XMLAttributes.h"
#include "foundation/XMLValues.h"
#include "shop/ShippingMethod.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The part of a payment fee the courier collects untaxed, in cents.
constexpr int64_t kExtraFee = 200;
// Tax rates beyond 100 % (in hundredths of a percent) define no product.
constexpr int32_t kMaxTaxRate = 10000;

// Only these four characters count as blanks; any other space character makes the value malformed.
bool IsMoneyBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r';
}

// A money value as the list must write it: one optional sign and decimal
// digits, blanks around them allowed, within 32 bits. The shared number
// rule would read "29.95" as 29 and "1e308" as 1; here such a text is false.
bool ReadMoney(const wxString& text, int32_t& value)
{
    const wchar_t* p = text.wc_str();
    const wchar_t* end = p + text.length();
    while (p < end && IsMoneyBlank(*p))
        ++p;
    while (end > p && IsMoneyBlank(end[-1]))
        --end;
    // At most one sign, directly before the digits: " -1250 " gives -1250, while "- 5" and "+-5"
    // fail in the digit loop.
    bool negative = false;
    if (p < end && (*p == L'+' || *p == L'-')) {
        negative = *p == L'-';
        ++p;
    }
    // An empty or blank text and a lone sign have no digits and are refused, not read as 0.
    if (p == end)
        return false;
    // 2147483648 is one more than the largest int32_t but is the magnitude of the smallest, so
    // only a negative value may reach it.
    constexpr int64_t kLimit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    int64_t magnitude = 0;
    for (; p < end; ++p) {
        if (*p < L'0' || *p > L'9')
            return false;
        magnitude = magnitude * 10 + (*p - L'0');
        // Checked after every digit, so magnitude is at most 2147483648 before the next
        // multiplication and cannot overflow 64 bits however long the text is.
        if (magnitude > kLimit)
            return false;
    }
    if (!negative && magnitude == kLimit)
        return false;
    value = int32_t(negative ? -magnitude : magnitude);
    return true;
}

// A missing attribute reads as 0, just like a written 0, so callers that refuse 0 refuse both.
int32_t Signed(const wxArrayString& attributes, const wchar_t* name)
{
    const wxString* value = FindAttributeValue(attributes, name);
    return value != nullptr ? ParseLong(*value) : 0;
}

uint32_t Unsigned(const wxArrayString& attributes, const wchar_t* name)
{
    const wxString* value = FindAttributeValue(attributes, name);
    return value != nullptr ? ParseULong(*value) : 0;
}

} // namespace

PriceParser::PriceParser() = default;

PriceParser::~PriceParser() = default;

// An absent attribute is 0 and does no harm. One that is present but blank or malformed also gives
// 0, but marks the whole list as damaged.
int32_t PriceParser::ReadMoneyAttribute(const wxArrayString& attributes, const wchar_t* name)
{
    const wxString* text = FindAttributeValue(attributes, name);
    int32_t value = 0;
    if (text != nullptr && !ReadMoney(*text, value)) {
        damaged_ = true;
        return 0;
    }
    return value;
}

// Unknown elements lead to kSkip, where names such as "Cover" mean nothing, so their contents are
// ignored too. PageCount, Options and PaymentMethod may each stand under two parents; the start
// methods and the stored names tell the cases apart.
int32_t PriceParser::ChildState(int32_t state, const wxString& name)
{
    switch (state) {
    case kSkip:
        return name == L"PriceList" ? kPriceList : kSkip;
    case kPriceList:
        if (name == L"PageLayout") return kPageLayout;
        if (name == L"PaymentMethod") return kPaymentMethod;
        if (name == L"ProductGroup") return kProductGroup;
        if (name == L"Message") return kMessage;
        if (name == L"CountryDefinition") return kCountryDefinition;
        if (name == L"Address") return kAddress;
        return kSkip;
    case kPageLayout:
        if (name == L"Covers") return kCovers;
        if (name == L"Options") return kOptions;
        if (name == L"Discounts") return kDiscounts;
        return kSkip;
    case kPageCounts:
        if (name == L"PageCount") return kPageCount;
        if (name == L"CopyCount") return kCopyCount;
        return kSkip;
    case kCopyCount:
        return name == L"PageCount" ? kPageCount : kSkip;
    case kPageCount:
    case kOptions:
        return name == L"Option" ? kOption : kSkip;
    case kCovers:
        return name == L"Cover" ? kCover : kSkip;
    case kCover:
        if (name == L"PageCounts") return kPageCounts;
        if (name == L"Options") return kOptions;
        return kSkip;
    case kOption:
        return name == L"Value" ? kValue : kSkip;
    case kPaymentMethod:
        return name == L"Weight" ? kWeight : kSkip;
    case kProductGroup:
        return name == L"Country" ? kCountry : kSkip;
    case kCountry:
        return name == L"PaymentMethod" ? kPaymentMethod : kSkip;
    case kDiscounts:
        return name == L"Discount" ? kDiscount : kSkip;
    default:
        return kSkip;
    }
}

// The damaged flag is checked here because records read before the bad value are already in the
// model. Moving model_ out leaves it null, which makes later element callbacks do nothing.
std::unique_ptr<SimplePriceModel> PriceParser::TakePriceModel()
{
    if (damaged_)
        model_.reset();
    return std::move(model_);
}

int32_t PriceParser::StartElement(int32_t state, const wxString& name,
                                  const wxArrayString& attributes, ParserDelegate*&)
{
    // A damaged list is refused whole: nothing more is worth reading.
    if (damaged_)
        return kSkip;
    const int32_t next = ChildState(state, name);
    // PriceList comes before the check for a model because it is the element that creates one.
    // Without a currency no model is made, and everything below is skipped.
    if (next == kPriceList) {
        const wxString* currency = FindAttributeValue(attributes, L"currency");
        if (currency == nullptr)
            return kSkip;
        model_ = std::make_unique<SimplePriceModel>(*currency, Signed(attributes, L"expires"));
        return kPriceList;
    }
    // Taking the model ends the reading.
    if (next == kSkip || !model_)
        return kSkip;
    switch (next) {
    case kPageLayout:
        return StartPageLayout(attributes);
    case kCover: {
        const wxString* cover = FindAttributeValue(attributes, L"name");
        if (cover == nullptr)
            return kSkip;
        cover_ = *cover;
        return kCover;
    }
    case kCopyCount:
        copyCount_ = Unsigned(attributes, L"count");
        return kCopyCount;
    case kPageCount:
        return StartPageCount(state, attributes);
    case kOption: {
        const wxString* option = FindAttributeValue(attributes, L"name");
        if (option == nullptr)
            return kSkip;
        option_ = *option;
        return kOption;
    }
    case kValue:
        return StartValue(attributes);
    case kDiscount:
        return StartDiscount(attributes);
    case kPaymentMethod:
        return StartPaymentMethod(state, attributes);
    case kProductGroup:
    case kCountry: {
        const wxString* value = FindAttributeValue(attributes, L"name");
        if (value == nullptr)
            return kSkip;
        (next == kProductGroup ? group_ : country_) = *value;
        return next;
    }
    case kWeight:
        return StartWeight(attributes);
    case kMessage:
    case kAddress:
        text_.clear();
        return next;
    case kCountryDefinition:
        return StartCountryDefinition(attributes);
    default:
        return next;
    }
}

int32_t PriceParser::StartPageLayout(const wxArrayString& attributes)
{
    const wxString* layout = FindAttributeValue(attributes, L"name");
    if (layout == nullptr)
        return kSkip;
    layout_ = *layout;
    // Without a tax rate the layout is read but defines no product, so its
    // prices reach nothing; its discounts are kept. A negative rate or one
    // above 100 % counts as none: read unsigned, "-1" would be 42949672,95 %.
    const int32_t tax = Signed(attributes, L"tax");
    // The rate is in hundredths of a percent: 1900 is 19 %. taxRate_ keeps the last accepted rate
    // after the layout ends, because StartWeight uses it for payment fees.
    if (tax >= 1 && tax <= kMaxTaxRate) {
        taxRate_ = uint32_t(tax);
        const wxString* group = FindAttributeValue(attributes, L"group");
        model_->AddProduct(layout_, tax, group != nullptr ? *group : wxString());
    }
    return kPageLayout;
}

int32_t PriceParser::StartPageCount(int32_t state, const wxArrayString& attributes)
{
    const uint32_t pages = Unsigned(attributes, L"count");
    const int32_t weight = Signed(attributes, L"weight");
    // Skipping the record also skips its options, which would otherwise be filed under the
    // previous page count.
    if (pages == 0 || weight == 0)
        return kSkip;
    // A PageCount directly under PageCounts is priced per copy. The reset is needed because the
    // end of a CopyCount does not clear its number: after a closed CopyCount of 50, this record
    // would be stored as a set of 50.
    if (state == kPageCounts)
        copyCount_ = 0;
    pageCount_ = pages;
    model_->AddPageCountPrice(layout_, cover_, copyCount_, pageCount_,
                              ReadMoneyAttribute(attributes, L"price"), weight,
                              Signed(attributes, L"packing"));
    return kPageCount;
}

int32_t PriceParser::StartValue(const wxArrayString& attributes)
{
    const wxString* value = FindAttributeValue(attributes, L"name");
    if (value == nullptr)
        return kSkip;
    const int32_t price = ReadMoneyAttribute(attributes, L"price");
    // A nonzero pageCount_ means the value stands inside a PageCount. Otherwise it belongs to the
    // cover or, for Options directly under PageLayout, to the empty cover name, the same key
    // EndElement uses for a price on every cover.
    if (pageCount_ != 0)
        model_->AddPageCountOptionPrice(layout_, cover_, copyCount_, pageCount_, option_, *value,
                                        price);
    else
        model_->AddOptionPrice(layout_, cover_, option_, *value, price);
    return kValue;
}

int32_t PriceParser::StartDiscount(const wxArrayString& attributes)
{
    const uint32_t bookCount = Unsigned(attributes, L"bookCount");
    // Cents or hundredths of a percent: either way it makes money.
    const int32_t amount = ReadMoneyAttribute(attributes, L"amount");
    if (bookCount == 0 || amount == 0)
        return kSkip;
    // A missing or unknown type leaves the discount fixed, since ParseDiscountType does not touch
    // type when it fails.
    DiscountType type = kDiscountFixed;
    if (const wxString* text = FindAttributeValue(attributes, L"type"))
        ParseDiscountType(*text, &type);
    model_->AddDiscount(layout_, bookCount, type, amount);
    return kDiscount;
}

int32_t PriceParser::StartPaymentMethod(int32_t state, const wxArrayString& attributes)
{
    const wxString* payment = FindAttributeValue(attributes, L"name");
    PaymentType type = kPaymentCashOnDelivery;
    if (payment == nullptr || !ParsePaymentType(*payment, &type))
        return kSkip;
    // At the top level the fees are keyed by the product type in "for", which is therefore
    // required. Inside a Country, group_ and country_ are the key.
    if (state == kPriceList) {
        const wxString* productType = FindAttributeValue(attributes, L"for");
        if (productType == nullptr)
            return kSkip;
        productType_ = *productType;
    }
    paymentType_ = type;
    return kPaymentMethod;
}

int32_t PriceParser::StartWeight(const wxArrayString& attributes)
{
    const int32_t max = Signed(attributes, L"max");
    // A missing shipping method means post, but an unknown one drops the record so that its fees
    // are not charged for the wrong method.
    ShippingMethod method = kShippingPost;
    const wxString* methodName = FindAttributeValue(attributes, L"shippingMethod");
    if (max == 0 || (methodName != nullptr && !ParseShippingMethod(*methodName, &method)))
        return kSkip;
    const int32_t shippingFee = ReadMoneyAttribute(attributes, L"shippingFee");
    const int32_t shippingFee2 = ReadMoneyAttribute(attributes, L"shippingFee2");
    const int64_t net = ReadMoneyAttribute(attributes, L"paymentFee");
    int32_t paymentFeeInclTax = ReadMoneyAttribute(attributes, L"paymentFeeInclTax");
    int32_t extraFee = ReadMoneyAttribute(attributes, L"extraFee");
    if (damaged_)
        return kSkip;
    // Summed in 64 bits: two large fees of opposite sign must not wrap to 0.
    if (int64_t(paymentFeeInclTax) + int64_t(extraFee) == 0) {
        const int64_t extra = net < kExtraFee ? 0 : kExtraFee;
        // Rounded half away from zero; a gross fee beyond 32 bits is as
        // damaged as a written one would be.
        const double gross = std::round(double(net - extra) * (10000.0 + taxRate_) / 10000.0);
        // The range must be checked before the cast, because converting a double outside the
        // int32_t range is undefined.
        if (gross > double(std::numeric_limits<int32_t>::max()) ||
            gross < double(std::numeric_limits<int32_t>::min())) {
            damaged_ = true;
            return kSkip;
        }
        paymentFeeInclTax = int32_t(gross);
        extraFee = int32_t(extra);
    }
    // country_ is set only between the start and end of a Country, so it tells a group's country
    // fees from the general ones. The last argument is never below shippingFee: with 490 and no
    // second fee, it is 490.
    if (!country_.empty()) {
        model_->AddCountryShippingPrice(group_, max, country_, paymentType_, method, shippingFee,
                                        paymentFeeInclTax, extraFee,
                                        std::max(shippingFee, shippingFee2));
    } else {
        model_->AddShippingPrice(productType_, paymentType_, max, method, shippingFee,
                                 paymentFeeInclTax, extraFee);
    }
    return kWeight;
}

int32_t PriceParser::StartCountryDefinition(const wxArrayString& attributes)
{
    const wxString* name = FindAttributeValue(attributes, L"name");
    const wxString* displayName = FindAttributeValue(attributes, L"displayName");
    const int32_t zipLength = Signed(attributes, L"zipLength");
    // A zipLength of 0, written or missing, drops the definition just as a missing name does.
    if (name == nullptr || displayName == nullptr || zipLength == 0)
        return kSkip;
    Country country(*name, zipLength);
    country.SetDisplayName(*displayName);
    model_->AddCountry(country);
    return kCountryDefinition;
}

// Text is appended, so a message delivered in several pieces stays whole; EndElement hands it to
// the model.
void PriceParser::Characters(int32_t state, const wxString& text)
{
    if (state == kMessage || state == kAddress)
        text_ += text;
}

// The state is that of the closing element, so one that was skipped at its start clears nothing
// here. option_ and paymentType_ need no clearing, as each Option or PaymentMethod that is entered
// sets them anew before its children are read.
void PriceParser::EndElement(int32_t state, const wxString&)
{
    if (!model_)
        return;
    switch (state) {
    case kPageLayout:
        // Colour matching is free on every cover the product has, whatever
        // the document priced it at; a page-count price still wins.
        model_->AddOptionPrice(layout_, wxString(), L"Material", L"ColorMatch", 0);
        // Cleared only now, because the call above still needs the layout's name.
        layout_.clear();
        break;
    case kCover:
        cover_.clear();
        break;
    case kPageCounts:
        // Without these resets, cover options that follow the page counts would be stored as
        // options of the last page count.
        copyCount_ = 0;
        pageCount_ = 0;
        break;
    case kProductGroup:
        group_.clear();
        break;
    case kCountry:
        country_.clear();
        break;
    case kMessage:
        model_->SetMessage(text_);
        text_.clear();
        break;
    case kAddress:
        model_->SetAddress(text_);
        text_.clear();
        break;
    default:
        break;
    }
}

// A successful Parse is not enough: the result is still null when no PriceList with a currency was
// found or a money value was damaged.
std::unique_ptr<SimplePriceModel> ParsePriceList(wxInputStream& stream)
{
    PriceParser reader;
    StatefulParser parser(&reader);
    if (!parser.Parse(stream))
        return nullptr;
    return reader.TakePriceModel();
}
