// Reads one "CustomerData" element into a new CustomerData.
//
// Use, on a whole document:
//     CustomerDataParser reader;
//     StatefulParser parser(&reader);
//     parser.Parse(stream);
//     std::unique_ptr<CustomerData> data = reader.TakeCustomerData();
// or as the child reader of the book-file or preferences reader: hand it out
// from StartElement for the "CustomerData" element and take the record in
// EndElement of that element.
//
// Both forms of the element are read: the structured one that WriteXML
// writes, and "Field" elements with a German label in their "name"
// attribute. Values are cleaned as they are taken (texts trimmed, postcodes,
// account numbers and telephone numbers reduced to digits); unknown
// enumeration texts give the defaults (gender "Familie", payment
// "Nachnahme", card "VISA"), an unparsable date leaves the card date unset,
// and unknown elements are skipped with their content. The reader never
// fails by itself. Card number and check number are never read.
#pragma once

#include "foundation/ParserDelegate.h"
#include "records/CustomerData.h"
#include "records/CustomerTypes.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>

class CustomerDataParser : public ParserDelegate {
public:
    CustomerDataParser();
    ~CustomerDataParser() override;
    CustomerDataParser(const CustomerDataParser&) = delete;
    CustomerDataParser& operator=(const CustomerDataParser&) = delete;

    int32_t StartElement(int32_t state, const wxString& name, const wxArrayString& attributes,
                         ParserDelegate*& child) override;
    void EndElement(int32_t state, const wxString& name) override;
    void Characters(int32_t state, const wxString& text) override;

    // The record read so far, now owned by the caller; null when no
    // "CustomerData" element has started, and on every later call.
    std::unique_ptr<CustomerData> TakeCustomerData();

private:
    CustomerAddress& SelectedAddress();
    void StoreLeaf(int32_t leaf, const wxString& text);

    std::unique_ptr<CustomerData> data_;
    wxString fieldName_;     // the "name" of the current "Field"
    wxString text_;          // the text of the current leaf element
    AddressType addressType_ = kAddressBilling; // chosen by the latest "Address"
};
