// Installing a generated template package of 20 objects, 50 MB in all, from
// the loopback test server: MultiDownloadDialog (transfers on the worker
// thread, MD5 checks, progress events, the modal loop) against one `curl -s`
// process fetching the same 20 addresses (an `-o file address` pair each, as
// our dialog fetches them all in one process) followed by `md5sum` of the
// files. The two sides take turns, seven rounds, in processor time: ours
// that of the whole process, curl's and md5sum's that of their processes;
// the ratio is the median over the rounds of the ratio in each round.
// Needs a display: run it under xvfb-run.

#include "shell/Application.h"
#include "shell/MultiDownloadDialog.h"
#include "bench/BenchSupport.h"
#include "foundation/FileMD5.h"
#include "foundation/MessageBox.h"
#include "transfer/TransferSetup.h"
#include "resources/TemplateCatalogue.h"
#include "resources/TemplateImage.h"
#include "resources/TemplatePackage.h"

#include "tests/support/ChildProcess.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kObjects = 20;
constexpr size_t kObjectSize = 50u * 1000 * 1000 / kObjects;
constexpr int kRounds = 7;

bool WriteObject(const std::string& path, uint64_t seed)
{
    // Incompressible bytes, different per object.
    std::mt19937_64 random(seed);
    std::vector<uint64_t> words(kObjectSize / sizeof(uint64_t));
    std::generate(words.begin(), words.end(), std::ref(random));
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(words.data()),
              static_cast<std::streamsize>(kObjectSize));
    return static_cast<bool>(out);
}

std::string ObjectName(int i)
{
    char name[32];
    std::snprintf(name, sizeof name, "objekt-%02d.bin", i);
    return name;
}

int Run()
{
    const std::string scratch = bench::ScratchDir();
    const std::string served = scratch + "served/";
    const std::string store = scratch + "store/";
    const std::string copies = scratch + "curl/";
    for (const std::string& folder : {served, served + "Paket/", store, copies})
        mkdir(folder.c_str(), 0700);
    for (int i = 0; i < kObjects; ++i) {
        if (!WriteObject(served + "Paket/" + ObjectName(i), static_cast<uint64_t>(i))) {
            std::fprintf(stderr, "the package could not be written\n");
            return 1;
        }
    }

    ChildProcess server;
    if (!server.Start({"/usr/bin/python3", VELLORA_LOOPBACK_SCRIPT, "--root", served, "--store",
                       store},
                      {"LANG=C.UTF-8"})) {
        std::fprintf(stderr, "the loopback server did not start\n");
        return 1;
    }
    std::string line;
    const size_t at = server.ReadLine(line, std::chrono::seconds(60)) ? line.find("http=")
                                                                      : std::string::npos;
    if (at == std::string::npos) {
        std::fprintf(stderr, "the loopback server reported no port\n");
        return 1;
    }
    const std::string base =
        "http://127.0.0.1:" + std::to_string(std::atoi(line.c_str() + at + 5)) + "/files/Paket";

    TemplatePackage package("Paket", "Paket", "", true, wxString::FromUTF8(base));
    for (int i = 0; i < kObjects; ++i) {
        const wxString path = wxString::FromUTF8(served + "Paket/" + ObjectName(i));
        package.AddImage(std::make_unique<TemplateImage>(wxString::FromUTF8(ObjectName(i)),
                                                         wxString::FromUTF8(ObjectName(i)), "", "",
                                                         kObjectSize, GetFileMD5(path)));
    }
    auto* app = static_cast<Application*>(wxTheApp);
    app->SetTemplateCatalogue(std::make_unique<TemplateCatalogue>(
        wxString::FromUTF8(scratch + "templates.xml"), wxString::FromUTF8(scratch + "tcache.xml"),
        wxString::FromUTF8(scratch + "Vorlagen/")));
    const wxString packageFolder = app->GetTemplateCatalogue()->GetPackageDirectory(package);
    SetMessageBoxSink([](const wxString& text, const wxString&, long, wxWindow*) {
        std::fprintf(stderr, "the package dialog failed: %s\n", text.utf8_str().data());
        std::abort();
        return wxOK;
    });

    const std::string curl = bench::FindTool("curl", "curl");
    const std::string md5sum = bench::FindTool("md5sum", "coreutils");

    uint64_t progressEvents = 0;
    // What the run before installed goes first, outside the timing: an
    // installation starts from an empty package folder.
    auto removeOurs = [&] {
        wxFileName::Rmdir(packageFolder, wxPATH_RMDIR_RECURSIVE);
        app->GetTemplateCatalogue()->GetPackageDirectory(package);
    };
    auto ours = [&] {
        MultiDownloadDialog dialog(&package, nullptr, "Vorlagen herunterladen");
        if (dialog.ShowModal() != wxID_OK)
            std::abort();
        progressEvents = dialog.GetProgressEventCount();
    };
    auto removeCopies = [&] {
        for (int i = 0; i < kObjects; ++i)
            std::remove((copies + ObjectName(i)).c_str());
    };
    // Answers the processor time curl and md5sum used.
    auto reference = [&] {
        std::vector<std::string> fetch = {curl, "-s"};
        std::vector<std::string> sums = {md5sum};
        for (int i = 0; i < kObjects; ++i) {
            const std::string target = copies + ObjectName(i);
            fetch.insert(fetch.end(), {"-o", target, base + "/" + ObjectName(i)});
            sums.push_back(target);
        }
        const double fetching = bench::RunQuietSeconds(fetch);
        const double summing = bench::RunQuietSeconds(sums);
        if (fetching < 0 || summing < 0)
            std::abort();
        return fetching + summing;
    };
    const bool compared = !curl.empty() && !md5sum.empty();

    // The sides take turns. Ours in the processor time of the whole process
    // (the transfers run on a worker thread, the dialog on this one), the
    // reference in that of its two processes; the loopback server serves
    // both alike and counts for neither. Wall times are printed beside.
    std::vector<double> processor;
    std::vector<double> referenceProcessor;
    std::vector<double> wall;
    std::vector<double> referenceWall;
    for (int round = 0; round < kRounds; ++round) {
        removeOurs();
        const auto started = std::chrono::steady_clock::now();
        const double before = bench::ProcessSeconds();
        ours();
        processor.push_back(bench::ProcessSeconds() - before);
        wall.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        if (compared) {
            removeCopies();
            const auto referenceStarted = std::chrono::steady_clock::now();
            referenceProcessor.push_back(reference());
            referenceWall.push_back(std::chrono::duration<double>(
                                        std::chrono::steady_clock::now() - referenceStarted)
                                        .count());
        }
    }
    bench::PrintFigure("MultiDownloadDialog, 20 objects, 50 MB, processor time",
                       bench::Median(processor) * 1000, "ms");
    bench::PrintFigure("MultiDownloadDialog, wall time", bench::Median(wall) * 1000, "ms");
    bench::PrintFigure("progress events per object",
                       static_cast<double>(progressEvents) / kObjects, "(at most 1000)");
    if (!compared)
        return 0;
    bench::PrintFigure("one curl -s with -o file address for each, then md5sum, processor time",
                       bench::Median(referenceProcessor) * 1000, "ms");
    bench::PrintFigure("curl and md5sum, wall time", bench::Median(referenceWall) * 1000, "ms");
    bench::PrintRatio("package-download-vs-curl", bench::MedianRatio(processor, referenceProcessor));
    server.Stop();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("XDG_DATA_HOME", (bench::ScratchDir() + "data/").c_str(), 1);
    setenv("NO_AT_BRIDGE", "1", 0);
    for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "HTTPS_PROXY", "ALL_PROXY"})
        unsetenv(name);
    wxApp::SetInstance(new Application);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "bench_package_download needs a display: run it under xvfb-run\n");
        return 1;
    }
    InitNetwork();
    const int result = Run();
    ShutdownNetwork();
    wxEntryCleanup();
    return result;
}
