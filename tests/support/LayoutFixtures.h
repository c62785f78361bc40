// Layout files for tests: one small valid format whose parts a test replaces
// to make the case it needs, and parsing of layout text from memory. Link
// vellora_test_layout_support.
//
//     FormatFixture format;
//     format.covers = "<Covers><Cover name=\"H\" type=\"hard\"/></Covers>";
//     auto layouts = ParseLayouts(LayoutFile({format.Xml(), FormatFixture("Ok").Xml()}));
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PageLayoutMap;

// The base folder image backgrounds resolve against in ParseLayouts.
inline constexpr char kLayoutTestBaseFolder[] = "/opt/vellora/";

struct FormatFixture {
    explicit FormatFixture(std::string formatName = "F") : name(std::move(formatName)) {}

    // "<PageLayout name=... attributes>pages covers contentLayouts backgrounds
    // extra</PageLayout>"
    std::string Xml() const;

    std::string name;
    std::string attributes =
        R"(type="Vellora" width="100" height="200" pageWidth="100" pageHeight="200" dpi="300")";
    std::string pages = "<Pages><Page/></Pages>";
    std::string covers = R"(<Covers><Cover name="C" type="pages"/></Covers>)";
    std::string contentLayouts =
        R"(<ContentLayouts><ContentLayout name="L"><Frameset for="all">)"
        R"(<Frame type="image" width="10" height="10"/></Frameset></ContentLayout>)"
        R"(</ContentLayouts>)";
    std::string backgrounds =
        R"(<Backgrounds><Background name="B" content="ffffff" for="all"/></Backgrounds>)";
    // Further children: options, variants, more of the above.
    std::string extra;
};

// A whole layout file: the declaration and "PageLayouts" around the formats.
std::string LayoutFile(const std::vector<std::string>& formats);

// LoadPageLayouts over the bytes, image backgrounds against
// kLayoutTestBaseFolder.
std::unique_ptr<PageLayoutMap> ParseLayouts(const std::string& xml, uint32_t scale = 1);
