// Reads a price list (root "PriceList", downloaded from the lab's price
// server and cached as "vellora-cache7.xml") into a new SimplePriceModel:
// the products with their tax rates and groups, the prices per cover, copy
// count and page count, the option prices, the quantity discounts, the
// shipping and payment-fee tables, the delivery countries, the message and
// the lab's address.
//
// Use ParsePriceList for a whole stream. The reader itself:
//     PriceParser reader;
//     StatefulParser parser(&reader);
//     if (parser.Parse(stream)) model = reader.TakePriceModel();
// A parse that fails part-way keeps nothing: the reader deletes the model it
// did not hand over.
//
// The document comes from the network and is read leniently: elements whose
// required attributes are missing (or read 0), unknown payment or shipping
// keywords and unknown elements are skipped with their sub-tree, and the
// rest is read. Numbers read 0 where they do not parse, with one exception:
// money ("price", a discount's "amount", every fee) must be entirely a
// whole number of cents within 32 bits (blanks around it allowed), and a
// payment fee derived from a net one must stay within 32 bits; otherwise
// the list is damaged and TakePriceModel gives null, as for a cut-off
// document, so a cached list is never replaced by it. A tax rate that is
// negative or above 100 % defines no product, like a missing one. Where an "Options"
// element stands decides the reach of its prices, and options placed before
// the prices they refer to reach nothing (see SimplePriceModel). Each
// "PageLayout" ends by pricing "Material" = "ColorMatch" at 0 on every cover
// of its product.
//
// Payment fees: a weight class whose "paymentFeeInclTax" and "extraFee" add
// up to 0 (both missing, say) takes them from the net "paymentFee" f and the
// tax rate t of the latest taxed "PageLayout": below 200 cents the whole fee
// is taxed (f * (10000 + t) / 10000, rounded half away from zero, no extra
// fee); from 200 on, 200 cents are the untaxed extra fee the courier
// collects and the rest is taxed.
#pragma once

#include "foundation/ParserDelegate.h"
#include "shop/SimplePriceModel.h"
#include "records/CustomerTypes.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>

class wxInputStream;

class PriceParser : public ParserDelegate {
public:
    PriceParser();
    ~PriceParser() override;
    PriceParser(const PriceParser&) = delete;
    PriceParser& operator=(const PriceParser&) = delete;

    int32_t StartElement(int32_t state, const wxString& name, const wxArrayString& attributes,
                         ParserDelegate*& child) override;
    void EndElement(int32_t state, const wxString& name) override;
    void Characters(int32_t state, const wxString& text) override;

    // The model built so far, now the caller's; null when the document had
    // no usable "PriceList" root or a damaged money value, and on every
    // later call.
    std::unique_ptr<SimplePriceModel> TakePriceModel();

private:
    // The elements the document's structure knows, as parser states.
    enum State : int32_t {
        kSkip = 0,
        kPriceList = 1,
        kPageLayout = 2,
        kPageCounts = 3,
        kCopyCount = 4,
        kPageCount = 5,
        kCovers = 6,
        kCover = 7,
        kOptions = 8,
        kOption = 9,
        kValue = 10,
        kPaymentMethod = 11,
        kProductGroup = 12,
        kCountry = 13,
        kWeight = 14,
        kDiscounts = 15,
        kDiscount = 16,
        kMessage = 17,
        kCountryDefinition = 18,
        kAddress = 19,
    };

    // The element to enter for `name` inside an element of `state`, by the
    // document's structure alone; kSkip for anything that does not belong there.
    static int32_t ChildState(int32_t state, const wxString& name);

    int32_t StartPageLayout(const wxArrayString& attributes);
    int32_t StartPageCount(int32_t state, const wxArrayString& attributes);
    int32_t StartValue(const wxArrayString& attributes);
    int32_t StartDiscount(const wxArrayString& attributes);
    int32_t StartPaymentMethod(int32_t state, const wxArrayString& attributes);
    int32_t StartWeight(const wxArrayString& attributes);
    int32_t StartCountryDefinition(const wxArrayString& attributes);
    // A money attribute; missing reads 0, a malformed one marks the list
    // damaged (and reads 0).
    int32_t ReadMoneyAttribute(const wxArrayString& attributes, const wchar_t* name);

    std::unique_ptr<SimplePriceModel> model_;
    bool damaged_ = false;   // a malformed money value: the list is refused
    uint32_t taxRate_ = 0;   // of the latest "PageLayout" that had one
    uint32_t copyCount_ = 0;
    uint32_t pageCount_ = 0; // not 0 while inside a "PageCount"
    wxString layout_;
    wxString cover_;
    wxString option_;
    wxString text_;          // of "Message" and "Address"
    wxString productType_;   // "for" of a single-product table
    wxString group_;
    wxString country_;
    PaymentType paymentType_ = kPaymentCashOnDelivery;
};

// Reads a whole price list from the stream: a new model, or null when the
// document is malformed or has no usable "PriceList" root. Touches nothing
// else: the server services check a downloaded list with it before it
// replaces the cache.
std::unique_ptr<SimplePriceModel> ParsePriceList(wxInputStream& stream);
