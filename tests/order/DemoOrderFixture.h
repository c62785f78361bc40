// Whole order runs on the demo data: a temporary installation whose client
// archive is made from data/client/resource.xml (its upload method as the
// test wants it) with the other entries of the staged archive, the demo
// price list, the build's demo photo book in a cart made as RunOrder makes
// it, and the five order pages in one host over one OrderRun, with a folder
// offered as the only removable drive. The driver of tests/support runs the
// host.
#pragma once

#include "order/ExportDialog.h"
#include "order/OrderRun.h"
#include "records/CustomerData.h"
#include "tests/support/OrderPageDriver.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

class Order;

// The demo client's "resource.xml" as it stands in the sources.
std::string DemoResourceXml();
// `xml` with the parameters of its upload method replaced by
// "<Param name=...>value</Param>" elements of `parameters`.
std::string WithUploadParameters(const std::string& xml,
                                 const std::vector<std::pair<std::string, std::string>>& parameters);

class DemoOrderFixture : public ::testing::Test {
public:
    static constexpr const char* kBookName = "Fotobuch A4 Hardcover.vl";

    void SetUp() override;
    void TearDown() override;

    // Installs a client archive of `resourceXml` and the staged archive's
    // other entries, and loads the demo price list.
    void Install(const std::string& resourceXml);
    // Makes the wizard over a fresh order run for `customer` whose cart
    // holds the demo book, lets the driver run it and answers its code
    // (kModalHung when it hung). Afterwards `customer` is the run's working
    // copy and `order` the run's order.
    int RunWizard(OrderPageDriver& driver);

    // The demo book in the build.
    static wxString BookPath();

    CustomerData customer;
    Order* order = nullptr; // the run's
    std::unique_ptr<OrderRun> run;
    ScopedTempDir install;
    ScopedTempDir stick; // offered as the removable drive "STICK"
    ScopedTempDir temp;  // the temporary folder of the run
    ScopedEnv tmpdir{"TMPDIR", temp.Path().c_str()};
};
