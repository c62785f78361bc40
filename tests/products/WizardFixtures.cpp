/*
 * Feeds the wizard tests their prices and layouts by swapping state of the one running
 * application. Prices go through a file on disk that the price list store then loads, while
 * layouts are parsed from text into a new book factory. Since that state is shared, scopes of the
 * same kind must end in reverse order of their creation.
 */
#include "tests/products/WizardFixtures.h"

#include "shell/Application.h"
#include "model/BookFactory.h"
#include "render/PreshrinkImageProxyFactory.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"
#include "shop/PriceListStore.h"

#include "tests/support/ApplicationTestMain.h"
#include "tests/support/LayoutFixtures.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

namespace {

wxString PriceListPath()
{
    return GetTestDataFolder() + ResourceStore::GetFileName(ResourceStore::kPriceCacheFile);
}

} // namespace

std::string PriceListDocument(const std::string& body)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>)"
           R"(<PriceList currency="EUR" expires="2147483000">)"
           + body + "</PriceList>";
}

// The text is written unchanged, so it must be a whole price list, such as PriceListDocument
// builds.
ScopedPriceList::ScopedPriceList(const std::string& document)
{
    EXPECT_TRUE(WriteFileBytes(std::string(PriceListPath().utf8_str()), document));
    EXPECT_TRUE(GetApplication()->GetPriceListStore()->Load());
}

ScopedPriceList::~ScopedPriceList()
{
    // The file goes first, or the reload would read the test's prices again.
    wxRemoveFile(PriceListPath());
    GetApplication()->GetPriceListStore()->Load();
}

ScopedLayouts::ScopedLayouts(const std::string& layoutFile)
{
    Application* app = GetApplication();
    // SetBookFactory hands back the factory it replaces, and previous_ owns that until the
    // destructor.
    previous_ = app->SetBookFactory(std::make_unique<BookFactory>(
        ParseLayouts(layoutFile), 1, "test-layouts", "", app->GetImageFactory()));
}

ScopedLayouts::~ScopedLayouts()
{
    GetApplication()->SetBookFactory(std::move(previous_));
}

std::string FormatXml(const std::string& name, const std::string& type, int outerWidth,
                      int outerHeight, const std::string& covers)
{
    // Only the outer size varies: 210 by 297 still leaves a 100 by 200 page.
    FormatFixture format(name);
    format.attributes = "type=\"" + type + "\" width=\"100\" height=\"200\" pageWidth=\"100\""
                        " pageHeight=\"200\" dpi=\"300\" outerWidth=\""
                        + std::to_string(outerWidth) + "\" outerHeight=\""
                        + std::to_string(outerHeight) + "\"";
    format.covers = "<Covers>" + covers + "</Covers>";
    return format.Xml();
}
