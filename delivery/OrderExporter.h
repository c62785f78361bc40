// Writes an Order to a stream in one of the lab's formats; XMLExporter
// writes the order document. A small object that lives for one write.
#pragma once

class Order;
class wxOutputStream;

class OrderExporter {
public:
    // The order is borrowed.
    explicit OrderExporter(const Order* order) : order_(order) {}
    virtual ~OrderExporter() = default;
    OrderExporter(const OrderExporter&) = delete;
    OrderExporter& operator=(const OrderExporter&) = delete;

    // Writes the whole order; true when the stream reports no error
    // afterwards. The stream is neither closed nor flushed.
    virtual bool Write(wxOutputStream& stream) = 0;

protected:
    const Order* GetOrder() const { return order_; }

private:
    const Order* order_;
};
