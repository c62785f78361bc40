// Helpers of the customer-data tests: write a record to bytes, read bytes
// back through StatefulParser and CustomerDataParser, and a record with
// every field the XML carries filled.
#pragma once

#include "records/CustomerData.h"

#include <memory>
#include <string>

class XMLExportable;

// The UTF-8 document WriteXML of `object` gives, declaration included.
std::string WriteToBytes(const XMLExportable& object);

// Parses `bytes`; `wellFormed` (when given) tells whether expat accepted the
// document. The record is whatever the reader hands over.
std::unique_ptr<CustomerData> ReadFromBytes(const std::string& bytes, bool* wellFormed = nullptr);

// A "CustomerData" document around `inner` (which must be UTF-8 XML).
std::string CustomerDocument(const std::string& inner,
                             const std::string& attributes = " mandant=\"7\"");

// Every field set, texts with umlauts and no surrounding white space.
CustomerData FilledCustomerData();
