// Writes the order document: root "ExtendedOrder" in the order namespace,
// then "Order" (customer, payment, shipping, positions, attributes) and
// "Invoice" (lines, taxes). The lab's server reads it element by element,
// so the order and the form of every element are fixed.
//
// Values go out in one of two text forms: CDATA (the writer's text
// elements) or plain, with "&", "<" and ">" escaped here; either way the
// writer drops characters XML does not allow, so nothing the customer typed
// can make the document malformed. Card and check numbers and bank data
// appear in the document only.
//
// OrderExport writes through the scrambled-stream writer and closes that
// stream afterwards, so that it pads its last block.
#pragma once

#include "delivery/OrderExporter.h"

#include <wx/string.h>

class CustomerAddress;
class CustomerData;
class OrderPosition;
class XMLWriter;

class XMLExporter : public OrderExporter {
public:
    explicit XMLExporter(const Order* order) : OrderExporter(order) {}

    // Nothing is written to a stream already in error (false). Otherwise the
    // whole document, flushed to the stream before its state is judged.
    bool Write(wxOutputStream& stream) override;

private:
    void WriteOrder(XMLWriter& writer, const CustomerData& customer);
    void WriteCustomer(XMLWriter& writer, const CustomerData& customer);
    void WritePosition(XMLWriter& writer, const OrderPosition& position);
    void WriteOrderAttributes(XMLWriter& writer, const CustomerData& customer);
    void WriteInvoice(XMLWriter& writer);
    static void WriteOrderAddress(XMLWriter& writer, const CustomerAddress& address);
};
