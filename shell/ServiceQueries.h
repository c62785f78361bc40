// The small server queries of the order wizard: which vouchers a code
// grants for a product (the client's voucher server), whether a BIC exists
// and whether an account number fits a bank code (check services named by
// the client configuration's strings "biccheck-url", "accountcheck-url",
// "accountcheck-user", "accountcheck-password"; an empty address switches
// that check off). Each runs under a modal DownloadDialog and keeps its
// answers for the run, so one question goes to a server once.
//
// Check results: 0 valid, 1 invalid, 2 undecided (no answer, an unreadable
// answer, any other answer, the check switched off). A cached 2 is asked
// again; an unusable voucher answer is kept as "no vouchers".
//
// The account check's login goes only to an https address (verification
// on); neither it nor the addresses with bank data are logged or shown.
// GUI thread only.
#pragma once

#include "shop/Coupon.h"

#include <wx/string.h>

#include <cstddef>

class wxInputStream;

// The code in capitals, or "" when it holds anything but '-', digits and
// the letters A-Z / a-z (blanks, '_' and umlauts included).
wxString NormalizeCode(const wxString& code);

// The vouchers of the running client that `code` grants for such a product,
// or null. The list belongs to the cache (do not delete it). An answer with
// a voucher of another client gives null, now and for the rest of the run.
CouponList* QueryCoupons(const wxString& layoutName, const wxString& coverName,
                         const wxString& pageCount, const wxString& code);

// An 8-character BIC is asked as its head office (with "XXX").
int CheckBIC(const wxString& bic);
int CheckBankAccount(const wxString& bankCode, const wxString& accountNumber);

// The BIC service's answer: at most its first 15 bytes, up to the first
// zero byte, as ASCII; exactly "VALID" gives 0, exactly "INVALID" 1,
// anything else 2.
int ReadBICAnswer(wxInputStream& stream);
// The account service's XML answer: "VALID" 0; "INVALID",
// "DELETED_BANK_CODE", "UNKNOWN_BANK_CODE" 1; anything else, or XML that
// does not parse, 2.
int ReadAccountAnswer(wxInputStream& stream);

// Empties both caches (tests only: the program keeps them for the run).
void ResetServiceQueryCachesForTesting();
