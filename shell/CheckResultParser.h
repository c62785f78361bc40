// Reads the bank-account check's answer: root "CheckResult" with the verdict
// as the text of "CheckResultType" ("VALID", "INVALID", "DELETED_BANK_CODE",
// "UNKNOWN_BANK_CODE"; CheckBankAccount maps it). See ElementPathTextReader.
#pragma once

#include "shell/ElementPathTextReader.h"

class CheckResultParser : public ElementPathTextReader {
public:
    CheckResultParser() : ElementPathTextReader({"CheckResult", "CheckResultType"}) {}
};
