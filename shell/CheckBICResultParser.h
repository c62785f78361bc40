// Reads a list of bank records: root "BankRecords", records "BankRecord",
// each with its "BankCode"; keeps the code of the last record that names
// one. See ElementPathTextReader.
#pragma once

#include "shell/ElementPathTextReader.h"

class CheckBICResultParser : public ElementPathTextReader {
public:
    CheckBICResultParser() : ElementPathTextReader({"BankRecords", "BankRecord", "BankCode"}) {}
};
