// The updater's run over an installation whose files are all installed in
// the version the list names, for lists of 3, 1,000 and 10,000 files in ten
// folders, which grow with the list as a collection of templates or clip
// art does: the run reads both lists, tidies the
// installation after a killed run, checks every file of the list against
// the disk and "update.xml", and ends with nothing to do. No request is made.
// Wall time of each run from its start to its end, the median of several
// rounds that take the sizes in turn; the ratio is the 10,000-file run's
// time per file over the 1,000-file run's in the same round, the median of
// the rounds (target: at most 1.5, a run linear in its list).

#include "bench/BenchSupport.h"
#include "foundation/FileMD5.h"
#include "transfer/TransferSetup.h"
#include "resources/ResourceStore.h"
#include "tests/support/ResourceArchiveBuilder.h"
#include "updater/UpdateRun.h"

#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr unsigned kFolders = 10;
constexpr int kRounds = 5;

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

class Recorder : public UpdateRunListener {
public:
    void OnFilesDone(unsigned, unsigned) override {}
    void OnDownloadProgress(const wxString&, int) override {}
    void OnRunEnded(UpdateResult endedAs, const wxString&) override
    {
        result = endedAs;
        ended = true;
    }
    bool ended = false;
    UpdateResult result = UpdateResult::kCancelled;
};

// An installation of `count` files, all listed alike in "update.xml"; the
// list the lab would send for it.
struct Installation {
    std::string folder;
    std::string listXml;
};

Installation MakeInstallation(const std::string& scratch, unsigned count)
{
    Installation inst;
    inst.folder = scratch + "inst-" + std::to_string(count) + "/";
    ::mkdir(inst.folder.c_str(), 0755);
    fixtures::ResourceArchiveBuilder().Write(inst.folder + "resource.db");
    std::string installed;
    std::string offered;
    for (unsigned i = 0; i < count; ++i) {
        char folder[32];
        char name[48];
        std::snprintf(folder, sizeof folder, "daten/teil-%02u", i % kFolders);
        std::snprintf(name, sizeof name, "%s/datei-%05u.dat", folder, i);
        if (i < kFolders) {
            ::mkdir((inst.folder + "daten").c_str(), 0755);
            ::mkdir((inst.folder + folder).c_str(), 0755);
        }
        const std::string bytes = "Datei " + std::to_string(i) + "\n";
        WriteBytes(inst.folder + name, bytes);
        const std::string md5(GetFileMD5(wxString::FromUTF8(inst.folder + name)).utf8_str());
        const std::string rest = std::string("\" dst=\"") + name + "\" size=\"" +
                                 std::to_string(bytes.size()) + "\" executable=\"false\" md5=\"" +
                                 md5 + "\"/>";
        installed += std::string("<File src=\"") + name + rest;
        offered += std::string("<File src=\"http://127.0.0.1:1/files/") + name + rest;
    }
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Updates>"
                             "<Update platform=\"linux64\"><Description>neu</Description>";
    WriteBytes(inst.folder + "update.xml", head + installed + "</Update></Updates>");
    inst.listXml = head + offered + "</Update></Updates>";
    return inst;
}

// One run over `inst`: its wall time in seconds, or -1 when it did not end
// with nothing to do.
double TimeRun(const Installation& inst)
{
    // The run deletes its list file at its end.
    const std::string list = inst.folder + "liste.xml";
    WriteBytes(list, inst.listXml);
    Recorder recorder;
    UpdateRun run(wxString::FromUTF8(inst.folder), &recorder);
    const double start = bench::WallSeconds();
    run.Start(wxString::FromUTF8(list));
    while (!recorder.ended)
        wxAppConsole::GetInstance()->ProcessPendingEvents();
    const double seconds = bench::WallSeconds() - start;
    return recorder.result == UpdateResult::kNothingToDo ? seconds : -1;
}

} // namespace

int main()
{
    wxInitializer wx;
    if (!wx.IsOk())
        return 1;
    const std::string scratch = bench::ScratchDir();
    const unsigned kSizes[] = {3, 1000, 10000};
    std::vector<Installation> installations;
    for (const unsigned count : kSizes)
        installations.push_back(MakeInstallation(scratch, count));
    // The configuration is read once per process, as in the updater; every
    // installation has the same one.
    ResourceStore::SetInstallDirectory(wxString::FromUTF8(installations[0].folder));
    InitNetwork();
    if (!ResourceStore::IsValid()) {
        std::fprintf(stderr, "bench_updater: the client configuration does not load\n");
        return 1;
    }

    // A first run of each warms the caches the later ones find.
    for (const Installation& inst : installations) {
        if (TimeRun(inst) < 0) {
            std::fprintf(stderr, "bench_updater: a run found something to do\n");
            return 1;
        }
    }
    std::vector<std::vector<double>> times(installations.size());
    for (int round = 0; round < kRounds; ++round) {
        for (size_t i = 0; i < installations.size(); ++i) {
            const double seconds = TimeRun(installations[i]);
            if (seconds < 0) {
                std::fprintf(stderr, "bench_updater: a measured run found something to do\n");
                return 1;
            }
            times[i].push_back(seconds);
        }
    }
    for (size_t i = 0; i < installations.size(); ++i)
        bench::PrintFigure("updater run, " + std::to_string(kSizes[i]) + " files installed",
                           bench::Median(times[i]), "s");
    std::vector<double> perFile1000;
    std::vector<double> perFile10000;
    for (int round = 0; round < kRounds; ++round) {
        perFile1000.push_back(times[1][round] / 1000);
        perFile10000.push_back(times[2][round] / 10000);
    }
    bench::PrintRatio("updater-per-file-10000-vs-1000", bench::MedianRatio(perFile10000, perFile1000));
    ShutdownNetwork();
    return 0;
}
