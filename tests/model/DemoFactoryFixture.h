// The book factory over the demo client's staged formats, made once per test
// suite, for the tests that make new products of the formats and covers the
// demo lab offers.
#pragma once

#include "model/BookFactory.h"
#include "resources/LayoutFile.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"

#include <gtest/gtest.h>

class DemoFactoryFixture : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ResourceStore::ResetForTesting();
        ResourceStore::SetInstallDirectory(wxString::FromUTF8(VELLORA_STAGE_DIR));
        factory_ = new BookFactory(LoadPageLayouts(1), 1, "hash", "Vellora Fotobuch", nullptr);
        ResourceStore::ResetForTesting();
    }
    static void TearDownTestSuite()
    {
        delete factory_;
        factory_ = nullptr;
    }

    static inline BookFactory* factory_ = nullptr;
};
