/*
 * Rebuilds a customer record from its XML as the parser reports start tags, text and end tags.
 * StartElement turns each name into a state by way of the table for the enclosing element,
 * Characters gathers the text of a leaf, and EndElement hands it to StoreLeaf, which cleans it and
 * puts it into the field. Two layouts are read: named elements inside containers, and "Field"
 * elements whose label picks the leaf. The record exists from the "CustomerData" start tag until
 * TakeCustomerData hands it over; after that, the rest of the element is ignored.
 */
#include "records/CustomerDataParser.h"

#include "foundation/XMLValues.h"
#include "records/CustomerTextHelpers.h"

namespace {

// States of the containers; every leaf element has a state of its own from
// kFirstLeaf up, so its end tag tells which field it fills.
enum State : int32_t {
    // Stands both for being outside a record and for an ignored element; Find returns it for
    // unknown names.
    kSkip = 0,
    kRecord = 1,
    kAddress,
    kCommunication,
    kBankAccount,
    kCard,
    kMarketing,
    // Characters and EndElement compare states with this number, so containers must stay below it
    // and leaves at or above it.
    kFirstLeaf = 100,
    kLeafCompany = kFirstLeaf,
    kLeafGender,
    kLeafTitle,
    kLeafFirstname,
    kLeafLastname,
    kLeafNameAddition,
    kLeafStreet,
    kLeafHouseNo,
    kLeafZip,
    kLeafCity,
    kLeafCountry,
    kLeafTelephone,
    kLeafMobile,
    kLeafEmail,
    kLeafPayment,
    kLeafAccountOwner,
    kLeafAccountNo,
    kLeafBankNo,
    kLeafBankName,
    kLeafIban,
    kLeafBic,
    kLeafCardType,
    kLeafCardOwner,
    kLeafValidTo,
    kLeafCampaign,
    kLeafField, // a "Field"; its label picks one of the leaves above
};

// A row of a lookup table; a row with a null name ends the table. `leaf` can also hold a container
// state, as in kRecordChildren.
struct NamedLeaf {
    const wchar_t* name;
    int32_t leaf;
};

const NamedLeaf kAddressLeaves[] = {
    {L"Company", kLeafCompany},     {L"Gender", kLeafGender},
    {L"Title", kLeafTitle},         {L"Firstname", kLeafFirstname},
    {L"Lastname", kLeafLastname},   {L"NameAddition", kLeafNameAddition},
    {L"Street", kLeafStreet},       {L"HouseNo", kLeafHouseNo},
    {L"Zip", kLeafZip},             {L"City", kLeafCity},
    {L"Country", kLeafCountry},     {nullptr, kSkip},
};

const NamedLeaf kCommunicationLeaves[] = {
    {L"Telephone", kLeafTelephone},
    {L"Mobile", kLeafMobile},
    {L"EMail", kLeafEmail},
    {nullptr, kSkip},
};

const NamedLeaf kBankAccountLeaves[] = {
    {L"AccountOwner", kLeafAccountOwner}, {L"AccountNo", kLeafAccountNo},
    {L"BankNo", kLeafBankNo},             {L"BankName", kLeafBankName},
    {L"IBAN", kLeafIban},                 {L"BIC", kLeafBic},
    {nullptr, kSkip},
};

// "CardNo" and "CVV2" are left out on purpose: card and check numbers never
// come from these files.
const NamedLeaf kCardLeaves[] = {
    {L"CardType", kLeafCardType},
    {L"CardOwner", kLeafCardOwner},
    {L"ValidTo", kLeafValidTo},
    {nullptr, kSkip},
};

const NamedLeaf kMarketingLeaves[] = {
    {L"Campaign", kLeafCampaign},
    {nullptr, kSkip},
};

// "Payment" is the one leaf directly under the record. "Field" is missing here because
// StartElement handles it before the lookup, as it needs its label.
const NamedLeaf kRecordChildren[] = {
    {L"Address", kAddress},     {L"Communication", kCommunication},
    {L"BankAccount", kBankAccount}, {L"CreditCard", kCard},
    {L"Marketing", kMarketing}, {L"Payment", kLeafPayment},
    {nullptr, kSkip},
};

// The labels of the "Field" form, each standing for the leaf it fills.
const NamedLeaf kFieldLabels[] = {
    {L"Firma", kLeafCompany},
    {L"Vorname", kLeafFirstname},
    {L"Nachname", kLeafLastname},
    {L"Stra\u00dfe, Hausnummer", kLeafStreet}, // street and house number in one
    {L"Postleitzahl", kLeafZip},
    {L"Wohnort", kLeafCity},
    {L"Land", kLeafCountry},
    {L"Telefon", kLeafTelephone},
    {L"E-Mail", kLeafEmail},
    {L"Kontoinhaber", kLeafAccountOwner},
    {L"Kontonummer", kLeafAccountNo},
    {L"Bankleitzahl", kLeafBankNo},
    {L"Kreditinstitut", kLeafBankName},
    {L"Aktionscode", kLeafCampaign},
    {nullptr, kSkip},
};

// Compares names exactly, case included, and relies on the null row to stop.
int32_t Find(const NamedLeaf* table, const wxString& name)
{
    for (; table->name != nullptr; ++table) {
        if (name == table->name)
            return table->leaf;
    }
    return kSkip;
}

const NamedLeaf* ChildrenOf(int32_t state)
{
    switch (state) {
    case kRecord: return kRecordChildren;
    case kAddress: return kAddressLeaves;
    case kCommunication: return kCommunicationLeaves;
    case kBankAccount: return kBankAccountLeaves;
    case kCard: return kCardLeaves;
    case kMarketing: return kMarketingLeaves;
    default: return nullptr;
    }
}

// The list alternates names and values. When the name is missing, `value` keeps what it held, so
// callers must look at the result first.
bool FindAttribute(const wxArrayString& attributes, const wchar_t* name, wxString& value)
{
    // Testing i + 1 keeps a last name without a value from being read past the end.
    for (size_t i = 0; i + 1 < attributes.GetCount(); i += 2) {
        if (attributes[i] == name) {
            value = attributes[i + 1];
            return true;
        }
    }
    return false;
}

} // namespace

CustomerDataParser::CustomerDataParser() = default;

CustomerDataParser::~CustomerDataParser() = default;

std::unique_ptr<CustomerData> CustomerDataParser::TakeCustomerData()
{
    // Moving out leaves data_ null, so a second call gives null, as does a call before any
    // "CustomerData" was met.
    return std::move(data_);
}

// Needs a record in data_. The choice follows the latest "Address" start tag, or billing when
// there was none.
CustomerAddress& CustomerDataParser::SelectedAddress()
{
    return addressType_ == kAddressShipping ? data_->shipping : data_->billing;
}

int32_t CustomerDataParser::StartElement(int32_t state, const wxString& name,
                                         const wxArrayString& attributes, ParserDelegate*&)
{
    if (state == kSkip) {
        if (name != L"CustomerData")
            return kSkip;
        // A further "CustomerData" replaces a record not yet taken.
        data_ = std::make_unique<CustomerData>();
        // "Field" entries have no enclosing "Address", so in a file made up of them this sends the
        // address parts to billing.
        addressType_ = kAddressBilling;
        wxString value;
        if (FindAttribute(attributes, L"mandant", value)) {
            const int32_t mandant = ParseLong(value);
            // A negative number is ignored and mandant stays 0.
            if (mandant >= 0)
                data_->mandant = mandant;
        }
        if (FindAttribute(attributes, L"client", value))
            data_->clientId = value;
        if (FindAttribute(attributes, L"origin", value))
            data_->origin = value;
        return kRecord;
    }
    // Taking the record ends the reading of this element.
    if (!data_)
        return kSkip;
    if (state == kRecord && name == L"Field") {
        // The label is kept in fieldName_ until the end tag, when the text is complete.
        if (!FindAttribute(attributes, L"name", fieldName_))
            return kSkip;
        return kLeafField;
    }
    const NamedLeaf* children = ChildrenOf(state);
    if (children == nullptr)
        return kSkip; // nothing lives inside a leaf
    const int32_t next = Find(children, name);
    if (next == kAddress) {
        wxString type;
        // Set back for each address, so one without a type that follows a shipping address is not
        // taken for shipping too.
        addressType_ = kAddressBilling;
        if (FindAttribute(attributes, L"type", type))
            ParseAddressType(type, &addressType_);
    }
    return next;
}

void CustomerDataParser::Characters(int32_t state, const wxString& text)
{
    // Appends because one element's text can arrive in several pieces, "Linden" and then "weg".
    if (state >= kFirstLeaf && data_)
        text_ += text;
}

void CustomerDataParser::EndElement(int32_t state, const wxString&)
{
    // Leaves before the clearing below, so an unknown element that closes inside a leaf does not
    // discard the leaf's text gathered so far.
    if (state < kFirstLeaf)
        return;
    if (data_) {
        if (state == kLeafField) {
            // A label not in the table drops its text without a trace in the record.
            const int32_t leaf = Find(kFieldLabels, fieldName_);
            if (leaf != kSkip)
                StoreLeaf(leaf, text_);
        } else {
            StoreLeaf(state, text_);
        }
    }
    // Done even when nothing was stored, so the next leaf starts with empty text.
    text_.clear();
    fieldName_.clear();
}

// Callers make sure that data_ is set. An empty element stores empty text, and a repeated one
// overwrites the earlier value.
void CustomerDataParser::StoreLeaf(int32_t leaf, const wxString& text)
{
    CustomerData& data = *data_;
    switch (leaf) {
    case kLeafCompany: SelectedAddress().company = TrimText(text); break;
    case kLeafGender: {
        // Only the starting value for ParseGender. An address without a "Gender" element never
        // gets here and keeps kGenderMale.
        Gender gender = kGenderFamily;
        ParseGender(text, &gender);
        SelectedAddress().gender = gender;
        break;
    }
    case kLeafTitle: SelectedAddress().title = TrimText(text); break;
    case kLeafFirstname: SelectedAddress().firstname = TrimText(text); break;
    case kLeafLastname: SelectedAddress().lastname = TrimText(text); break;
    case kLeafNameAddition: SelectedAddress().nameAddition = TrimText(text); break;
    // From a "Field" this holds street and number together, as in "Lindenweg 7"; houseNo then
    // stays empty and the address is not valid until it is filled.
    case kLeafStreet: SelectedAddress().street = TrimText(text); break;
    case kLeafHouseNo: SelectedAddress().houseNo = TrimText(text); break;
    case kLeafZip: SelectedAddress().zip = KeepDigits(text); break;
    case kLeafCity: SelectedAddress().city = TrimText(text); break;
    case kLeafCountry: SelectedAddress().country = TrimText(text); break;
    case kLeafTelephone: data.communication.telephone = KeepDigits(text); break;
    case kLeafMobile: data.communication.mobile = KeepDigits(text); break;
    case kLeafEmail: data.communication.email = TrimText(text); break;
    case kLeafPayment: {
        PaymentType type = kPaymentCashOnDelivery;
        ParsePaymentType(text, &type);
        data.paymentType = type;
        break;
    }
    case kLeafAccountOwner: data.bankAccount.accountOwner = TrimText(text); break;
    case kLeafAccountNo: data.bankAccount.accountNo = KeepDigits(text); break;
    case kLeafBankNo: data.bankAccount.bankNo = KeepDigits(text); break;
    case kLeafBankName: data.bankAccount.bankName = TrimText(text); break;
    // An IBAN starts with letters, so it is only trimmed; KeepDigits, as used for the account
    // number, would damage it.
    case kLeafIban: data.bankAccount.iban = TrimText(text); break;
    case kLeafBic: data.bankAccount.bic = TrimText(text); break;
    case kLeafCardType: {
        CardType type = kCardVisa;
        ParseCardType(text, &type);
        data.creditCard.cardType = type;
        break;
    }
    // No leaf fills the card number or check number, so a card read here stays invalid until both
    // are entered.
    case kLeafCardOwner: data.creditCard.cardOwner = TrimText(text); break;
    case kLeafValidTo: data.creditCard.validTo = ParseDate(text); break;
    case kLeafCampaign: data.marketing.campaign = TrimText(text); break;
    default: break;
    }
}
