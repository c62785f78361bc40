/*
 * Plays an installed lab client: writes a resource archive whose addresses lead to the loopback
 * server into a folder of its own and points ResourceStore there, until the destructor returns it
 * to the stage directory.
 */
#include "tests/support/LabClient.h"

#include "resources/ResourceStore.h"

#include "tests/support/LoopbackServer.h"
#include "tests/support/ResourceArchiveBuilder.h"

#include <gtest/gtest.h>

LabClient::LabClient(const std::string& strings)
{
    const fixtures::LoopbackServer& server = fixtures::LoopbackServer::Get();
    const std::string mandant =
        "<Mandant name=\"musterlabor\" displayName=\"Musterlabor\" id=\"" + std::to_string(kId) +
        "\" origin=\"WEBSHOP\" updateURL=\"" + server.Url("files/updates.xml") +
        "\" priceURL=\"" + server.Url("files/prices.xml") + "\" couponURL=\"" +
        server.Url("coupon") + "\" templateURL=\"" + server.Url("files/packages.xml") + "\"/>";
    fixtures::ResourceArchiveBuilder archive;
    // `strings` goes in as raw XML, so it must consist of well-formed elements.
    archive.Section("Mandant", mandant)
        .Section("Strings", "<Strings><String name=\"hello\">Hallo</String>" + strings +
                                "</Strings>");
    EXPECT_TRUE(archive.Write(folder_.File("resource.db")));
    ResourceStore::ResetForTesting();
    ResourceStore::SetInstallDirectory(wxString::FromUTF8(folder_.Path()));
}

LabClient::~LabClient()
{
    // This body runs before the members are destroyed, so the store is pointed away while folder_
    // still exists.
    ResourceStore::ResetForTesting();
    ResourceStore::SetInstallDirectory(wxString::FromUTF8(VELLORA_STAGE_DIR));
}
