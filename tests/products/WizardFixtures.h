// Scoped stand-ins for the wizard page tests: a current price list of the
// test's own, and layouts of the test's own in the application's book
// factory. Both put back what the application had when they go.
#pragma once

#include <memory>
#include <string>

class BookFactory;

// Writes "<PriceList currency="EUR" ...>" around `body` as the profile's
// cached price list (current until 2038) and loads it; going away removes
// the file and loads again, which leaves no price model.
class ScopedPriceList {
public:
    explicit ScopedPriceList(const std::string& body);
    ~ScopedPriceList();
};

// A book factory over the layout file text in place of the demo one.
class ScopedLayouts {
public:
    explicit ScopedLayouts(const std::string& layoutFile);
    ~ScopedLayouts();

private:
    std::unique_ptr<BookFactory> previous_;
};

// "<PageLayout name=... type=...>" of a format with its covers' XML, one
// page and one content layout: enough to create books of it.
std::string FormatXml(const std::string& name, const std::string& type, int outerWidth,
                      int outerHeight, const std::string& covers);
