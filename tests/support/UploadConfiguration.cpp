/*
 * Turns name and value pairs into the XML of an upload method, writes that as the archive
 * "resource.db" in a temporary folder and points the resource store at the folder while the object
 * lives.
 */
#include "tests/support/UploadConfiguration.h"

#include "resources/ResourceStore.h"
#include "tests/support/ResourceArchiveBuilder.h"

#include <gtest/gtest.h>

namespace {

// Goes character by character, so the ampersand of an inserted entity is not escaped again.
std::string EscapeXml(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

} // namespace

std::string UploadExportOptions(const UploadParameters& parameters)
{
    std::string xml = "<ExportOptions><Method name=\"upload\" type=\"ftp\">";
    for (const auto& [name, value] : parameters)
        xml += "<Param name=\"" + EscapeXml(name) + "\">" + EscapeXml(value) + "</Param>";
    return xml + "</Method></ExportOptions>";
}

ScopedUploadConfiguration::ScopedUploadConfiguration(const UploadParameters& parameters)
{
    fixtures::ResourceArchiveBuilder archive;
    archive.Section("ExportOptions", UploadExportOptions(parameters));
    EXPECT_TRUE(archive.Write(dir.File("resource.db")));
    // The reset drops what an earlier test left in the store.
    ResourceStore::ResetForTesting();
    ResourceStore::SetInstallDirectory(dir.WxPath());
}

ScopedUploadConfiguration::~ScopedUploadConfiguration()
{
    // Runs before the member "dir" is destroyed.
    ResourceStore::ResetForTesting();
}
