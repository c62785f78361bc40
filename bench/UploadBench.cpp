// Uploads of a generated 256 MiB file over loopback with the transfer client
// (CurlFileUpload, CurlSftpFileUpload on their worker threads, progress
// events on the export page's scale) against `curl -T` to the same servers.
// The FTP and SFTP servers are the tests' fixture, started here and stopped
// again; SFTP needs root (sshd), as in the tests.

#include "bench/BenchSupport.h"
#include "transfer/CurlFileUpload.h"
#include "transfer/CurlSftpFileUpload.h"
#include "transfer/TransferSetup.h"

#include <wx/app.h>
#include <wx/init.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// 256 × 2^20 is 268,435,456 bytes, a whole number of the 1 MiB blocks WriteInput writes, so the
// file comes out at exactly this size.
constexpr size_t kFileSize = 256u << 20;
// Best of this many runs per side. FTP over loopback is over in well under a
// second, so a busy machine's noise needs more runs; SFTP moves a tenth of
// FTP's rate and gets fewer to stay within a minute.
constexpr int kFtpRuns = 5;
constexpr int kSftpRuns = 2;

// Both types are allocated at run time. UploadWithClient binds its handlers to them and passes the
// same two to StartUpload, which is how the upload's events find their handlers.
const wxEventTypeTag<wxCommandEvent> kFinished(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> kProgress(wxNewEventType());

// Fills the file from a shift-and-xor generator with a fixed start value, so every run of the
// benchmark uploads the same bytes, without the long repeats of a constant fill.
bool WriteInput(const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    std::vector<char> block(1 << 20);
    // Must not be zero: each step only xors x with shifted copies of itself, so zero would stay
    // zero and the file would hold nothing else.
    uint64_t x = 0x9e3779b97f4a7c15u;
    for (size_t done = 0; done < kFileSize; done += block.size()) {
        for (char& c : block) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            c = static_cast<char>(x);
        }
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    // A failed write leaves the stream in its failed state and later writes do nothing, so the
    // test after the loop still sees a failure from an early block.
    return static_cast<bool>(out);
}

// Reads "key=value" lines, split at the first '=', so "a=b=c" gives key "a" and value "b=c". Lines
// without '=' are skipped, a repeated key keeps its last value, and a file that does not open
// gives an empty map.
std::map<std::string, std::string> ReadServers(const std::string& path)
{
    std::map<std::string, std::string> values;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const size_t equals = line.find('=');
        if (equals != std::string::npos)
            values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return values;
}

// One upload through the transfer client, the way the export page runs it.
bool UploadWithClient(FileUpload& upload, const std::string& local, const std::string& remote)
{
    // -1 means that no end event has come yet. The handler stores the event's number: 1 counts as
    // success, any other number from 0 up ends the wait as a failure.
    int finished = -1;
    wxEvtHandler receiver;
    receiver.Bind(kFinished, [&finished](wxCommandEvent& event) { finished = event.GetInt(); });
    receiver.Bind(kProgress, [](wxCommandEvent&) {});
    // A failed check or start returns here, before the loop below could wait for an end event. The
    // connection check is part of the time Compare measures.
    if (!upload.CheckConnection() ||
        !upload.StartUpload(wxString::FromUTF8(local), wxString::FromUTF8(remote), &receiver,
                            kFinished, kProgress, 10000))
        return false;
    // No wxWidgets main loop runs in this program, so queued events reach `receiver` only through
    // these calls. The sleep keeps the loop from taking a whole core and adds about a millisecond
    // to an upload.
    while (finished < 0) {
        wxAppConsole::GetInstance()->ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // `receiver` dies with this function, so the upload is waited for first, and events queued
    // since the last pass are then delivered while their handler still exists.
    upload.Wait();
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    return finished == 1;
}

// curl reads the credentials from a config file, so they show in no
// process list.
std::string WriteCurlConfig(const std::string& dir, const std::string& name,
                            const std::string& user, const std::string& password)
{
    // The name is appended as it is, so `dir` has to end in a slash.
    const std::string path = dir + name;
    std::ofstream(path) << "user = \"" << user << ":" << password << "\"\n";
    chmod(path.c_str(), 0600);
    return path;
}

// Best times in seconds. They start far above any real run, so the first time measured replaces
// them; once `ok` is false they are not to be used.
struct Figures {
    double ours = 1e30;
    double curl = 1e30;
    bool ok = true;
};

// Best of `runs` each, the two sides taking turns.
Figures Compare(int runs, const std::function<bool()>& ours, const std::function<bool()>& curl)
{
    Figures figures;
    // Two runs go client, curl, client, curl, so a change in the machine's load hits both sides.
    // After a failure the round is finished, but no new one starts.
    for (int run = 0; run < runs && figures.ok; ++run) {
        for (int side = 0; side < 2; ++side) {
            const auto start = std::chrono::steady_clock::now();
            const bool ok = side == 0 ? ours() : curl();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            figures.ok = figures.ok && ok;
            double& best = side == 0 ? figures.ours : figures.curl;
            // The time of a failed upload is taken in as well, which is why Report looks at `ok`
            // before it uses a figure.
            best = std::min(best, seconds);
        }
    }
    return figures;
}

void Report(const std::string& what, const std::string& ratioName, const Figures& figures)
{
    if (!figures.ok) {
        std::printf("%s: an upload failed, no figures\n", what.c_str());
        return;
    }
    // Rates count megabytes of 10^6 bytes, so the file is 268.4 MB. The ratio is of times, not
    // rates: 0.5 s against curl's 0.4 s prints about 537 and 671 MB/s and a ratio of 1.25, so
    // above 1 the client is the slower side.
    const double megabytes = kFileSize / 1e6;
    bench::PrintFigure(what + " transfer client", megabytes / figures.ours, "MB/s");
    bench::PrintFigure(what + " curl -T", megabytes / figures.curl, "MB/s");
    bench::PrintRatio(ratioName, figures.ours / figures.curl);
}

} // namespace

int main()
{
    // Has to outlive the uploads: it sets up the application object whose pending events
    // UploadWithClient processes.
    wxInitializer wx;
    const std::string curlTool = bench::FindTool("curl", "curl");
    const std::string dir = bench::ScratchDir();
    if (dir.empty() || curlTool.empty())
        return 1;
    const std::string serversDir = dir + "servers";
    const std::vector<std::string> start = {"/usr/bin/python3", VELLORA_TRANSFER_SERVERS_SCRIPT,
                                            "start", serversDir};
    // Once this succeeds the servers are running, so both returns further down stop them first.
    if (bench::RunQuiet(start) != 0) {
        std::printf("the FTP and SFTP test servers did not start\n");
        return 1;
    }
    const auto servers = ReadServers(serversDir + "/servers.txt");
    const std::string input = dir + "upload-input.bin";
    if (!WriteInput(input)) {
        std::printf("cannot write %s\n", input.c_str());
        bench::RunQuiet({"/usr/bin/python3", VELLORA_TRANSFER_SERVERS_SCRIPT, "stop", serversDir});
        return 1;
    }
    InitNetwork();
    // libcurl and the curl tool take proxies from such variables; one set in the user's
    // environment could draw the loopback transfers away from the direct path.
    for (const char* name : {"http_proxy", "https_proxy", "ftp_proxy", "all_proxy", "HTTP_PROXY",
                             "HTTPS_PROXY", "FTP_PROXY", "ALL_PROXY"})
        unsetenv(name);

    const std::string ftpUser = servers.at("ftp-user");
    const std::string ftpPassword = servers.at("ftp-password");
    const std::string ftpBase = "ftp://127.0.0.1:" + servers.at("ftp-port") + "/bench/";
    const std::string ftpConfig = WriteCurlConfig(dir, "ftp.curlrc", ftpUser, ftpPassword);
    const Figures ftp = Compare(kFtpRuns,
        [&] {
            // A new object for each run, inside the timed function, so the client pays for its
            // set-up every time, as the curl side pays for starting a process.
            CurlFileUpload upload(ftpBase, wxString::FromUTF8(ftpUser),
                                  wxString::FromUTF8(ftpPassword));
            return UploadWithClient(upload, input, "ours.bin");
        },
        [&] {
            // The two sides write different remote names, so neither overwrites the other's file.
            return bench::RunQuiet({curlTool, "-sS", "-K", ftpConfig, "--ftp-create-dirs", "-T",
                                    input, ftpBase + "curl.bin"}) == 0;
        });
    Report("FTP 256 MiB", "ftp-upload-vs-curl", ftp);

    // The other SFTP entries are read only in the else branch, so a fixture that gives a reason to
    // skip need not supply them.
    if (servers.count("sftp-skip")) {
        std::printf("SFTP: %s\n", servers.at("sftp-skip").c_str());
    } else {
        // Both sides check the host key against the fixture's known-hosts
        // file: ours through VELLORA_KNOWN_HOSTS, curl through ~/.ssh.
        setenv("VELLORA_KNOWN_HOSTS", servers.at("known-hosts-good").c_str(), 1);
        // A home folder in the scratch directory keeps the user's own known_hosts out of the run,
        // neither read nor changed.
        const std::string home = dir + "home/";
        mkdir(home.c_str(), 0700);
        mkdir((home + ".ssh").c_str(), 0700);
        std::ofstream(home + ".ssh/known_hosts")
            << std::ifstream(servers.at("known-hosts-good")).rdbuf();
        setenv("HOME", home.c_str(), 1);

        const std::string sftpUser = servers.at("sftp-user");
        const std::string sftpPassword = servers.at("sftp-password");
        const std::string sftpBase =
            "sftp://127.0.0.1:" + servers.at("sftp-port") + servers.at("sftp-upload") + "/";
        const std::string sftpConfig = WriteCurlConfig(dir, "sftp.curlrc", sftpUser, sftpPassword);
        const Figures sftp = Compare(kSftpRuns,
            [&] {
                CurlSftpFileUpload upload(sftpBase, wxString::FromUTF8(sftpUser),
                                          wxString::FromUTF8(sftpPassword));
                return UploadWithClient(upload, input, "bench-ours.bin");
            },
            [&] {
                return bench::RunQuiet({curlTool, "-sS", "-K", sftpConfig, "-T", input,
                                        sftpBase + "bench-curl.bin"}) == 0;
            });
        Report("SFTP 256 MiB", "sftp-upload-vs-curl", sftp);
        // The SFTP server runs on this machine, so its upload folder can be cleared as a local
        // path. A file that is not there does no harm, as the result is ignored.
        for (const char* name : {"/bench-ours.bin", "/bench-curl.bin"})
            std::remove((servers.at("sftp-upload") + name).c_str());
    }

    ShutdownNetwork();
    bench::RunQuiet({"/usr/bin/python3", VELLORA_TRANSFER_SERVERS_SCRIPT, "stop", serversDir});
    return 0;
}
