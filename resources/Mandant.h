// The client record: the photo lab this installation serves, with its number,
// origin code and the addresses of its update, price, voucher and template
// servers. The resource store builds one from the client configuration and
// keeps it for the whole run; the start-up, the update check, the voucher and
// cart pages and the order read it.
//
// Immutable apart from the display name: a changed id or origin is a new
// record (the origin file does this).
#pragma once

#include "foundation/NamedObject.h"

#include <cstdint>

class Mandant : public NamedObject {
public:
    Mandant(const wxString& name, const wxString& displayName, uint32_t id,
            const wxString& origin, const wxString& updateURL, const wxString& priceURL,
            const wxString& couponURL, const wxString& templateURL);
    // A copy of `other` with another id and origin.
    Mandant(const Mandant& other, uint32_t id, const wxString& origin);

    uint32_t GetId() const { return id_; }
    const wxString& GetOrigin() const { return origin_; }
    const wxString& GetUpdateURL() const { return updateURL_; }
    const wxString& GetPriceURL() const { return priceURL_; }
    const wxString& GetCouponURL() const { return couponURL_; }
    const wxString& GetTemplateURL() const { return templateURL_; }

    void SetDisplayName(const wxString& displayName);

private:
    uint32_t id_;
    wxString origin_;
    wxString updateURL_;
    wxString priceURL_;
    wxString couponURL_;
    wxString templateURL_;
};
