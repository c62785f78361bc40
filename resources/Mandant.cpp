/*
 * Builds client records, either from separate values or from an existing record, and lets the
 * display name be exchanged afterwards.
 */
#include "resources/Mandant.h"

Mandant::Mandant(const wxString& name, const wxString& displayName, uint32_t id,
                 const wxString& origin, const wxString& updateURL, const wxString& priceURL,
                 const wxString& couponURL, const wxString& templateURL)
    : NamedObject(name, displayName),
      id_(id),
      origin_(origin),
      updateURL_(updateURL),
      priceURL_(priceURL),
      couponURL_(couponURL),
      templateURL_(templateURL)
{
}

Mandant::Mandant(const Mandant& other, uint32_t id, const wxString& origin)
    : NamedObject(other),
      id_(id),
      origin_(origin),
      updateURL_(other.updateURL_),
      priceURL_(other.priceURL_),
      couponURL_(other.couponURL_),
      templateURL_(other.templateURL_)
{
}

void Mandant::SetDisplayName(const wxString& displayName)
{
    // The base part is assigned from a temporary carrying the current name, so the name survives
    // and this class's own fields stay untouched.
    NamedObject::operator=(NamedObject(GetName(), displayName));
}
