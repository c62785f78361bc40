// The order model: the invoice check, the tax map, the lists and their
// accessors, the attachment keywords, and what a position takes from its
// book.

#include "model/Book.h"
#include "delivery/Order.h"
#include "records/CustomerData.h"
#include "tests/support/PictureBookFixtures.h"
#include "tests/support/TestBookRoot.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The total is given rather than computed, so a case can hold a line that contradicts itself, such
// as 2 at 300 with a total of 500.
struct Line {
    int32_t unitPrice;
    int32_t quantity;
    int32_t total;
};

// One row of the table below. Each tax is a pair of rate and amount, in the argument order of
// SetTax, and correct is the answer CheckInvoice must give.
struct InvoiceCase {
    const char* what;
    std::vector<Line> lines;
    int32_t total;
    int32_t subtotal;
    std::vector<std::pair<uint32_t, int32_t>> taxes;
    bool correct;
};

} // namespace

TEST(OrderTest, CheckInvoice)
{
    // Most failing rows break a single rule. In the second, 1300 + 239 is 1539, not 1500, while
    // the lines still add up. In the fourth, 1161 + 239 does make 1400, but the lines sum to 1500.
    // The voucher row sums to 1000 + 500 - 2000 = -500, yet passes with a total of 0.
    const InvoiceCase kCases[] = {
        {"lines add up, subtotal and tax make the total",
         {{1000, 1, 1000}, {500, 1, 500}}, 1500, 1261, {{1900, 239}}, true},
        {"subtotal and tax do not make the total",
         {{1000, 1, 1000}, {500, 1, 500}}, 1500, 1300, {{1900, 239}}, false},
        {"two rates", {{1000, 2, 2000}}, 2000, 1770, {{700, 30}, {1900, 200}}, true},
        {"total is not the sum of the lines", {{1000, 1, 1000}, {500, 1, 500}}, 1400, 1161,
         {{1900, 239}}, false},
        {"a voucher worth more than the goods: total 0",
         {{1000, 1, 1000}, {500, 1, 500}, {-2000, 1, -2000}}, 0, 0, {}, true},
        // An order never pays out, even where the numbers agree.
        {"negative sum as the total", {{500, 1, 500}, {-1000, 1, -1000}}, -500, -500, {},
         false},
        {"an inconsistent line fails whatever the sums",
         {{300, 2, 500}}, 500, 500, {}, false},
        {"no lines at all", {}, 0, 0, {}, true},
        // 2 x 2^31 would wrap round to 0 in 32 bits.
        {"a product beyond 32 bits is inconsistent", {{65536, 65536, 0}}, 0, 0, {}, false},
    };
    const CustomerData customer;
    for (const InvoiceCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // A fresh order for each case keeps positions and taxes from adding up across rows. The
        // customer is passed by address and is declared outside the loop, so it outlives the
        // orders.
        Order order(&customer);
        for (const Line& line : c.lines)
            order.AddInvoicePosition(
                new InvoicePosition("Zeile", line.unitPrice, line.quantity, line.total));
        for (const auto& [rate, amount] : c.taxes)
            order.SetTax(rate, amount);
        order.total = c.total;
        order.subtotal = c.subtotal;
        EXPECT_EQ(c.correct, order.CheckInvoice());
    }
}

TEST(OrderTest, TaxesListsAndAccessors)
{
    const CustomerData customer;
    // A fixed instant keeps the date checks independent of the clock. The one constructor argument
    // has to show up as both order date and invoice date.
    const wxDateTime now(time_t(1709294400));
    Order order(&customer, now);
    EXPECT_EQ(now, order.GetOrderDate());
    EXPECT_EQ(now, order.GetInvoiceDate());
    EXPECT_EQ(0, order.shippingMethod);

    // Rate 1900 is set twice: the second amount replaces the first, so 239 remains and not 339.
    order.SetTax(1900, 100);
    order.SetTax(700, 5);
    order.SetTax(1900, 239);
    const std::map<uint32_t, int32_t> expected = {{700, 5}, {1900, 239}};
    EXPECT_EQ(expected, order.GetTaxes());

    // Null pointers are dropped without a trace: the counts stay at 0 and index 0 goes to the
    // first real entry.
    order.AddPosition(nullptr);
    order.AddInvoicePosition(nullptr);
    EXPECT_EQ(0, order.GetPositionCount());
    EXPECT_EQ(0, order.GetInvoicePositionCount());
    auto* line = new InvoicePosition("Versand", 495, 1, 495);
    order.AddInvoicePosition(line);
    auto* position = new OrderPosition(nullptr, 2);
    order.AddPosition(position);
    position->AddAttachment(nullptr);
    auto* attachment = new OrderAttachment(kAttachmentData, "vl-1.dat", 10);
    position->AddAttachment(attachment);

    // Each list holds one entry, so -1 lies just below the valid range and 1 just past it. Both
    // must give null.
    for (int outside : {-1, 1}) {
        EXPECT_EQ(nullptr, order.GetPosition(outside));
        EXPECT_EQ(nullptr, order.GetInvoicePosition(outside));
        EXPECT_EQ(nullptr, position->GetAttachment(outside));
    }
    EXPECT_EQ(position, order.GetPosition(0));
    EXPECT_EQ(line, order.GetInvoicePosition(0));
    EXPECT_EQ(attachment, position->GetAttachment(0));
    position->ClearAttachments();
    EXPECT_EQ(0, position->GetAttachmentCount());

    // Setting a name again overwrites its value, as with the taxes: "matt" replaces the first
    // entry for "Papier".
    position->SetAttribute("Papier", "glänzend");
    position->SetAttribute("Papier", "matt");
    position->SetAttribute("Format", "quer");
    const std::map<wxString, wxString> attributes = {{"Format", "quer"}, {"Papier", "matt"}};
    EXPECT_EQ(attributes, position->GetAttributes());
}

TEST(OrderTest, AttachmentKindNames)
{
    // The valid kinds run from 0 to 3. The neighbours -1 and 4 must give an empty name.
    const std::pair<int32_t, const char*> kNames[] = {
        {0, "data"}, {1, "invoice"}, {2, "pages"}, {3, "cover"}, {-1, ""}, {4, ""},
    };
    for (const auto& [kind, name] : kNames)
        EXPECT_EQ(name, AttachmentKindName(kind)) << kind;
}

TEST(OrderTest, PositionTakesItsFieldsFromTheBook)
{
    PictureBookMaker maker;
    RefPtr<Book> book = maker.Make({});
    ASSERT_TRUE(book);
    // The folder has an umlaut and the file name a space. The position must keep just the last
    // path component.
    book->SetPath(wxString::FromUTF8("/home/erika/Fotobücher/Urlaub 2024.vl"));
    book->SetCreationTime(1709200000);
    book->GetRoot()->SetPackage("Sommerfrische");

    const OrderPosition position(book.get(), 3);
    EXPECT_EQ(book.get(), position.GetBook());
    EXPECT_EQ("Vellora", position.GetProductName());
    EXPECT_EQ("Fotobuch XL", position.GetProductVariant());
    EXPECT_EQ("Hardcover", position.GetProductBinding());
    EXPECT_EQ(int32_t(book->GetRoot()->GetTotalPageCount()), position.GetPageCount());
    // The equality above would also hold if both counts were 0, so this sets a lower bound.
    EXPECT_GE(position.GetPageCount(), int32_t(PictureBookMaker::kPageCount));
    EXPECT_EQ(3, position.GetCopies());
    EXPECT_EQ(wxString::FromUTF8("Urlaub 2024.vl"), position.GetFileName());
    EXPECT_EQ(PictureBookMaker::kLayoutHash, position.GetConfigHash());
    EXPECT_EQ("Sommerfrische", position.GetTemplateName());
    EXPECT_TRUE(position.GetActionCode().empty());
    EXPECT_TRUE(position.GetAttributes().empty());
    EXPECT_EQ(0, position.GetAttachmentCount());
    // The local-clock seconds count as milliseconds since 1970 UTC.
    ASSERT_TRUE(position.GetCreated().IsValid());
    // The product is 1709200000000, too large for 32 bits, hence the multiplication in wxLongLong.
    EXPECT_EQ(wxLongLong(1709200000) * 1000, position.GetCreated().GetValue());

    // A creation time of -1 must give an invalid date, and an empty path an empty file name.
    book->SetCreationTime(-1);
    book->SetPath("");
    const OrderPosition unsaved(book.get(), 1);
    EXPECT_FALSE(unsaved.GetCreated().IsValid());
    EXPECT_TRUE(unsaved.GetFileName().empty());
}

TEST(OrderTest, PositionOfAProductWithoutCover)
{
    // The root gets the layout's address, so the layout is declared before the book and destroyed
    // after it.
    PageLayoutFields fields;
    fields.type = kProductCalendar;
    const PageLayout layout("Wandkalender A3", "Wandkalender A3", fields);
    Book book(std::make_unique<TestBookRoot>(&layout, nullptr), nullptr, "");
    const OrderPosition position(&book, 1);
    EXPECT_EQ("Kalender", position.GetProductName());
    EXPECT_EQ("Wandkalender A3", position.GetProductVariant());
    EXPECT_EQ("none", position.GetProductBinding());
}
