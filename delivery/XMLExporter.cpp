/*
 * Turns one order and its customer into an XML document by walking the data once from top to
 * bottom. Write makes the single XMLWriter and hands it down; the other methods add their elements
 * to it in call order, so moving a call moves the element in the document. A method closes what it
 * opens, and the address writer fills an element its caller has opened. Single writes are not
 * checked: the state of the stream after the final flush decides the answer.
 */
#include "delivery/XMLExporter.h"

#include "foundation/XMLNamespaces.h"
#include "foundation/XMLValues.h"
#include "foundation/XMLWriter.h"
#include "delivery/Order.h"
#include "shop/ShippingMethod.h"
#include "records/CustomerData.h"

#include <wx/stream.h>

#include <string>

namespace {

// The text of a plain element: the three characters that would end or
// start markup are escaped; the writer itself drops the characters XML
// does not allow anywhere.
wxString EscapePlain(const wxString& text)
{
    // Each character is looked at once and the replacements are not scanned again, so text that
    // already looks escaped is kept literally: "A&amp;B" becomes "A&amp;amp;B" and reads back as
    // it was typed.
    wxString escaped;
    escaped.reserve(text.length());
    for (const wxUniChar c : text) {
        switch (c.GetValue()) {
        case '&': escaped += L"&amp;"; break;
        case '<': escaped += L"&lt;"; break;
        case '>': escaped += L"&gt;"; break;
        default: escaped += c; break;
        }
    }
    return escaped;
}

// Plain and always: an empty text gives a start and an end tag.
void WritePlain(XMLWriter& writer, const wchar_t* name, const wxString& text,
                const XMLAttribute* attributes = nullptr)
{
    // The raw element takes its content as finished markup, so free text has to pass through
    // EscapePlain first.
    writer.WriteRawElement(name, EscapePlain(text), attributes);
}

// An empty text leaves the element out altogether, where WritePlain would still write its two
// tags.
void WritePlainIfSet(XMLWriter& writer, const wchar_t* name, const wxString& text)
{
    if (!text.empty())
        WritePlain(writer, name, text);
}

// Decimal, with a sign when negative; 64-bit, so file sizes beyond 2 GiB
// come out right.
void WriteNumber(XMLWriter& writer, const wchar_t* name, int64_t value)
{
    // Digits and a minus sign need no escaping, so the number can go straight into a raw element.
    writer.WriteRawElement(name, wxString(std::to_string(value)));
}

// One "Attribute" element, plain, with its name in "key".
void WriteAttribute(XMLWriter& writer, const wxString& key, const wxString& value)
{
    // The pair of null pointers ends the list; the array carries no count.
    const XMLAttribute attributes[] = {{L"key", key.wc_str()}, {nullptr, nullptr}};
    WritePlain(writer, L"Attribute", value, attributes);
}

// Attributes that the document must carry even when empty go through WriteAttribute instead.
void WriteAttributeIfSet(XMLWriter& writer, const wxString& key, const wxString& value)
{
    if (!value.empty())
        WriteAttribute(writer, key, value);
}

// An element that is always there and has nothing in it.
void WriteEmptyList(XMLWriter& writer, const wchar_t* name)
{
    writer.StartElement(name);
    writer.EndElement(name);
}

} // namespace

bool XMLExporter::Write(wxOutputStream& stream)
{
    const Order* order = GetOrder();
    // Both checks come before the writer exists, so a refused call leaves the stream untouched.
    if (order == nullptr || !stream.IsOk())
        return false;
    // Stands in for an order without a customer, so that the methods below can take a reference
    // and need no null checks. It has to live until the document is finished, since `customer` may
    // refer to it.
    const CustomerData noCustomer;
    const CustomerData& customer =
        order->GetCustomer() != nullptr ? *order->GetCustomer() : noCustomer;

    XMLWriter writer(stream);
    // Kept in a variable of its own because the attribute list below refers to its characters
    // while the root element is written.
    const wxString space = MakeXMLNamespace(L"/schema/vellora/order2ext");
    const XMLAttribute rootAttributes[] = {{L"xmlns", space.wc_str()}, {nullptr, nullptr}};
    writer.StartElement(L"ExtendedOrder", rootAttributes);
    WriteOrder(writer, customer);
    WriteInvoice(writer);
    writer.EndElement(L"ExtendedOrder");
    // The writer may still hold bytes: only once they reached the stream
    // does its state tell whether the document was written.
    writer.Flush();
    return stream.IsOk();
}

// Runs after Write has found the order present, so the pointer is dereferenced without another
// check. The payment type comes from the customer, the shipping method and the agency from the
// order itself.
void XMLExporter::WriteOrder(XMLWriter& writer, const CustomerData& customer)
{
    const Order& order = *GetOrder();
    const XMLAttribute version[] = {{L"version", L"2"}, {nullptr, nullptr}};
    writer.StartElement(L"Order", version);
    writer.WriteDateTimeElement(L"OrderDate", order.GetOrderDate());
    WriteCustomer(writer, customer);
    WritePlain(writer, L"Agency", order.agency);
    WritePlain(writer, L"PaymentMethod", PaymentTypeName(customer.paymentType));
    WritePlain(writer, L"ShippingMethod", ShippingMethodName(order.shippingMethod));
    // Without a shipping address the element is missing rather than empty, and the document
    // carries the billing address alone.
    if (!customer.shipping.IsEmpty()) {
        writer.StartElement(L"ShippingAddress");
        WriteOrderAddress(writer, customer.shipping);
        writer.EndElement(L"ShippingAddress");
    }
    // The order's list is left out when there are no positions, whereas the invoice writes its own
    // list in either case.
    if (order.GetPositionCount() > 0) {
        writer.StartElement(L"Positions");
        for (int i = 0; i < order.GetPositionCount(); ++i)
            WritePosition(writer, *order.GetPosition(i));
        writer.EndElement(L"Positions");
    }
    WriteOrderAttributes(writer, customer);
    // Always empty at this level: the files of an order are listed under the position they belong
    // to.
    WriteEmptyList(writer, L"Attachments");
    writer.EndElement(L"Order");
}

// Writes at most one of the two payment blocks, because each asks for a different payment type;
// with any other type, neither appears.
void XMLExporter::WriteCustomer(XMLWriter& writer, const CustomerData& customer)
{
    writer.StartElement(L"Customer");
    WritePlainIfSet(writer, L"CustomerNumber", customer.customerNumber);

    writer.StartElement(L"BillingAddress");
    WriteOrderAddress(writer, customer.billing);
    const CustomerCommunication& communication = customer.communication;
    // Written here and not in WriteOrderAddress, which also serves the shipping address: the
    // contact data belong to the billing address only.
    writer.WriteOptionalTextElement(L"Phone", nullptr, communication.telephone);
    writer.WriteOptionalTextElement(L"Mobile", nullptr, communication.mobile);
    writer.WriteOptionalTextElement(L"EMail", nullptr, communication.email);
    writer.EndElement(L"BillingAddress");

    const BankAccount& account = customer.bankAccount;
    // The payment type is checked as well as the data, so an account that is filled in while the
    // customer pays another way stays out of the document.
    if (customer.paymentType == kPaymentDirectDebit && !account.IsEmpty()) {
        writer.StartElement(L"BankAccount");
        writer.WriteTextElement(L"AccountOwner", nullptr, account.accountOwner);
        writer.WriteTextElement(L"BankName", nullptr, account.bankName);
        // The IBAN alone decides the form. An account with an IBAN and an old account number gives
        // BIC and IBAN; one with a BIC but no IBAN gives BankNumber and AccountNumber, and the BIC
        // is not written.
        if (!account.iban.empty()) {
            writer.WriteTextElement(L"BIC", nullptr, account.bic);
            writer.WriteTextElement(L"IBAN", nullptr, account.iban);
        } else {
            writer.WriteTextElement(L"BankNumber", nullptr, account.bankNo);
            writer.WriteTextElement(L"AccountNumber", nullptr, account.accountNo);
        }
        writer.EndElement(L"BankAccount");
    }

    const CreditCard& card = customer.creditCard;
    // The same double condition as for the bank account: card data go out only when the card is
    // the chosen way to pay.
    if (customer.paymentType == kPaymentCreditCard && !card.IsEmpty()) {
        writer.StartElement(L"CreditCard");
        WritePlain(writer, L"CardType", CardTypeName(card.cardType));
        writer.WriteTextElement(L"CardNumber", nullptr, card.cardNo);
        writer.WriteDateElement(L"ExpirationDate", card.validTo);
        writer.WriteTextElement(L"CardOwner", nullptr, card.cardOwner);
        writer.WriteTextElement(L"CVV2", nullptr, card.cvv2);
        writer.EndElement(L"CreditCard");
    }
    writer.EndElement(L"Customer");
}

// Shared by the billing and the shipping address, so a change here alters both. The caller opens
// the surrounding element and closes it, and may add further elements after the address.
void XMLExporter::WriteOrderAddress(XMLWriter& writer, const CustomerAddress& address)
{
    writer.WriteOptionalTextElement(L"Company", nullptr, address.company);
    WritePlain(writer, L"Gender", GenderName(address.gender));
    writer.WriteOptionalTextElement(L"Title", nullptr, address.title);
    writer.WriteOptionalTextElement(L"Firstname", nullptr, address.firstname);
    writer.WriteTextElement(L"Lastname", nullptr, address.lastname);
    writer.WriteOptionalTextElement(L"NameAddition", nullptr, address.nameAddition);
    writer.WriteTextElement(L"Street", nullptr, address.street);
    writer.WriteOptionalTextElement(L"HouseNumber", nullptr, address.houseNo);
    // City before Zip, unlike the customer-data XML: the lab reads them so.
    writer.WriteTextElement(L"City", nullptr, address.city);
    writer.WriteTextElement(L"Zip", nullptr, address.zip);
    writer.WriteTextElement(L"Country", nullptr, address.country);
}

// Writes one ordered product in four parts: the counts, the product names, the attributes and the
// attached files. The lists of attributes and attachments keep their surrounding element even when
// nothing is in them.
void XMLExporter::WritePosition(XMLWriter& writer, const OrderPosition& position)
{
    writer.StartElement(L"Position");
    WriteNumber(writer, L"CopyCount", position.GetCopies());
    WriteNumber(writer, L"PageCount", position.GetPageCount());

    writer.StartElement(L"Product");
    writer.WriteTextElement(L"ProductName", nullptr, position.GetProductName());
    writer.WriteTextElement(L"ProductVariant", nullptr, position.GetProductVariant());
    writer.WriteTextElement(L"ProductBinding", nullptr, position.GetProductBinding());
    writer.EndElement(L"Product");

    writer.StartElement(L"Attributes");
    WriteAttributeIfSet(writer, L"Aktionscode", position.GetActionCode());
    WriteAttributeIfSet(writer, L"Dateiname", position.GetFileName());
    // An invalid creation time (a book without one) is written as "".
    WriteAttribute(writer, L"Erstellungsdatum", FormatDateTime(position.GetCreated()));
    WriteAttribute(writer, L"Config-Hash", position.GetConfigHash());
    WriteAttributeIfSet(writer, L"Vorlage", position.GetTemplateName());
    // The position's own attributes follow the fixed ones, in the order their container yields
    // them, and are written even when their value is empty.
    for (const auto& [name, value] : position.GetAttributes())
        WriteAttribute(writer, name, value);
    writer.EndElement(L"Attributes");

    writer.StartElement(L"Attachments");
    for (int i = 0; i < position.GetAttachmentCount(); ++i) {
        const OrderAttachment& attachment = *position.GetAttachment(i);
        // The name needs a variable that lives until StartElement has returned, because the
        // attribute list refers to its characters.
        const wxString type = AttachmentKindName(attachment.GetKind());
        const XMLAttribute attributes[] = {{L"type", type.wc_str()}, {nullptr, nullptr}};
        writer.StartElement(L"Attachment", attributes);
        writer.WriteTextElement(L"FileName", nullptr, attachment.GetFileName());
        WriteNumber(writer, L"FileSize", attachment.GetSize());
        writer.EndElement(L"Attachment");
    }
    writer.EndElement(L"Attachments");
    writer.EndElement(L"Position");
}

// Describes the order as a whole; the action code here is the order's, separate from the one a
// position may carry under the same key.
void XMLExporter::WriteOrderAttributes(XMLWriter& writer, const CustomerData& customer)
{
    writer.StartElement(L"Attributes");
    WriteAttributeIfSet(writer, L"Aktionscode", GetOrder()->GetActionCode());
    WriteAttribute(writer, L"Client-Hash", customer.clientId);
    WriteAttribute(writer, L"Herkunft", customer.origin);
    // Consent to be told about promotions.
    WriteAttribute(writer, L"Opt-In", customer.communication.optIn ? L"J" : L"N");
    writer.EndElement(L"Attributes");
}

// Writes the amounts as the order holds them. Nothing is added up or compared here, so totals,
// lines and taxes must already agree.
void XMLExporter::WriteInvoice(XMLWriter& writer)
{
    const Order& order = *GetOrder();
    writer.StartElement(L"Invoice");
    writer.WriteDateTimeElement(L"InvoiceDate", order.GetInvoiceDate());
    // WriteNumber takes whole numbers, so an amount leaves as bare digits without separator or
    // currency: 1995 is written as "1995".
    WriteNumber(writer, L"Subtotal", order.subtotal);
    WriteNumber(writer, L"Total", order.total);

    writer.StartElement(L"Positions");
    for (int i = 0; i < order.GetInvoicePositionCount(); ++i) {
        const InvoicePosition& line = *order.GetInvoicePosition(i);
        writer.StartElement(L"Position");
        // Within a line, "Subtotal" means the price of one unit: two pieces at 1995 give Subtotal
        // 1995 and Quantity 2, while Total is whatever the line itself answers.
        WriteNumber(writer, L"Subtotal", line.GetUnitPrice());
        WriteNumber(writer, L"Quantity", line.GetQuantity());
        WriteNumber(writer, L"Total", line.GetTotal());
        writer.WriteTextElement(L"Text", nullptr, line.GetText());
        writer.EndElement(L"Position");
    }
    writer.EndElement(L"Positions");

    writer.StartElement(L"TaxPositions");
    // One "Position" for each tax rate the order holds; without taxes the surrounding element
    // stays, empty.
    for (const auto& [rate, amount] : order.GetTaxes()) {
        writer.StartElement(L"Position");
        WriteNumber(writer, L"TaxRate", rate);
        WriteNumber(writer, L"Tax", amount);
        writer.EndElement(L"Position");
    }
    writer.EndElement(L"TaxPositions");

    WriteEmptyList(writer, L"Texts");
    writer.EndElement(L"Invoice");
}
