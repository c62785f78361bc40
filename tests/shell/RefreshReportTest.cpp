// The refresh-report tool on a temporary installation and profile against
// the loopback server: what it reports, and that it changes nothing.
#include "foundation/FileMD5.h"

#include "tests/support/LabClient.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RunTool.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/process.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

#include <filesystem>

using fixtures::LoopbackServer;

namespace {

// Turns a folder tree into one string for comparing before and after: each path, followed by the
// bytes if it is a regular file. An added, deleted, renamed or altered file changes the string; a
// changed time stamp or permission does not.
std::string Listing(const std::string& folder)
{
    std::string text;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        text += entry.path().string() + " " +
                (entry.is_regular_file() ? ReadFileBytes(entry.path().string()) : "") + "\n";
    return text;
}

// Runs the tool as a process of its own and reads its output. Every input is written before the
// first listing is taken, so a difference at the end comes from the run.
TEST(RefreshReportTest, ReportsCachesUpdateAndChangesNothing)
{
    const LoopbackServer& server = LoopbackServer::Get();
    ASSERT_TRUE(server.IsRunning());
    server.Reset();
    LabClient client;
    const ScopedTempDir& inst = client.Folder();
    ScopedTempDir profile;
    const std::string prices = R"(<PriceList currency="EUR" expires="2147483000"/>)";
    profile.Write("vellora-cache7.xml", prices);
    // Broken XML on purpose: the listings compare contents, so the tool must leave even this file
    // byte for byte as it is.
    profile.Write("vellora.xml", "<kaputt");
    const std::string program = inst.Write("Vellora", "programm");
    const std::string md5(GetFileMD5(wxString::FromUTF8(program)).utf8_str());
    // The size is fixed at 8, the length of "programm", so an entry with that file's checksum
    // describes the installed program exactly.
    auto file = [&](const std::string& dst, const std::string& sum, const std::string& src) {
        return "<File src=\"" + src + "\" dst=\"" + dst + "\" size=\"8\" executable=\"true\" md5=\"" +
               sum + "\"/>";
    };
    const std::string url = server.Url("files/x");
    inst.Write("update.xml", "<Updates><Update platform=\"linux64\">" + file("Vellora", md5, url) +
                                 "</Update></Updates>");
    // An HTML login page in place of the price list must leave the cache standing, while the empty
    // but well-formed package list counts as readable.
    WriteFileBytes(server.FilesRoot() + "prices.xml", "<html>Anmeldung</html>");
    WriteFileBytes(server.FilesRoot() + "packages.xml", "<Packages/>");
    WriteFileBytes(server.FilesRoot() + "updates.xml",
                   "<Updates><Update platform=\"linux64\">" + file("Vellora", md5, url) +
                       file("neu.txt", md5, url) +
                       file("Vellora2", "0123456789abcdef0123456789abcdef", url) +
                       file("fremd", md5, "ftp://127.0.0.1/fremd") + "</Update></Updates>");
    const std::string before = Listing(inst.Path()) + Listing(profile.Path());

    wxProcess process;
    process.Redirect();
    const long code = RunTool({std::string(VELLORA_BUILD_DIR) + "/tools/refresh-report",
                               inst.Path(), profile.Path(), server.Url("")},
                              nullptr, &process);
    ASSERT_EQ(code, 0);
    wxStringOutputStream out;
    process.GetInputStream()->Read(out);
    const wxString report = out.GetString();
    // The literal is split after \xBC because a hex escape takes in every hex digit that follows,
    // and the "f" of "fung" is one.
    const char* kLines[] = {
        "Kunde: musterlabor/WEBSHOP (1002)",
        "  Cache lesbar: ",
        "  Antwort ist keine Liste: Cache bleibt",
        "  Preise im Cache aktuell",
        "  Cache fehlt: ",
        "  Antwort lesbar: ersetzt den Cache",
        "Update-Pr\xC3\xBC" "fung: f\xC3\xA4llig (letzte 0, Abstand 86400 s)",
        "  Vellora: aktuell",
        "  neu.txt: fehlt in der Installation",
        "  fremd: Quelle abgelehnt",
    };
    // Each line is looked for on its own, so neither the order nor additional lines in the report
    // matter.
    for (const char* line : kLines)
        EXPECT_TRUE(report.Contains(wxString::FromUTF8(line))) << line << "\n" << report;
    EXPECT_EQ(Listing(inst.Path()) + Listing(profile.Path()), before);
    // One request each for prices, packages and updates. Fetching files/x, which the entries name,
    // would raise the count.
    EXPECT_EQ(server.Hits("files"), 3);
}

} // namespace
