// vellora-transfer: runs transfers through the transfer client and the
// order's upload strategy, printing what the GUI would receive.
//
//   vellora-transfer get <url> <local file>
//   vellora-transfer put <folder url> <local file> [remote name]
//   vellora-transfer deliver <client folder> <file>...
//
// get and put run one transfer, made by the transfer factories, printing
// every progress value and the finished flag. The upload kind follows the
// URL: ftp/ftps, sftp/scp, else an HTTP form. URLs are given unencoded; the
// address record encodes each part. A get that fails removes what arrived
// of the file.
//
// deliver sends the files, in order, as the export page sends an order:
// through the upload strategy with the servers of the upload method in the
// client configuration "resource.db" of <client folder> (file 0 goes to the
// order servers, the last one to the finish servers, the others to the data
// servers), each under its own file name, with one restart. For every file
// it prints the status text, the progress values, the finished flag and the
// step's result; at the end the error texts. The servers' passwords are
// never printed.
//
// Options: --user NAME, --password-stdin (the password is the first line of
// standard input, so it shows in no process list), --timeout SECONDS (the
// stall time-out of every transfer, deliver's uploads included),
// --max-size BYTES and --max-time SECONDS (get only: the most a download
// may bring and the longest it may run; the transfer client's defaults
// otherwise), --proxy HOST:PORT (HTTP only; the system proxy otherwise),
// --scale N (default 100; deliver uses the export page's 10000 unless
// given).
// Trust and host keys as in the designer: VELLORA_CA_FILE, VELLORA_KNOWN_HOSTS.

#include "delivery/FTPStrategy.h"
#include "transfer/TransferSetup.h"
#include "resources/ResourceStore.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

const wxEventTypeTag<wxCommandEvent> kFinished(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> kProgress(wxNewEventType());

int Usage()
{
    std::fprintf(stderr,
                 "usage: vellora-transfer get <url> <local file>\n"
                 "       vellora-transfer put <folder url> <local file> [remote name]\n"
                 "       vellora-transfer deliver <client folder> <file>...\n"
                 "options: --user NAME --password-stdin --timeout SECONDS --max-size BYTES "
                 "--max-time SECONDS --proxy HOST:PORT --scale N\n");
    return 2;
}

void Print(const wxString& text)
{
    std::printf("%s\n", text.utf8_str().data());
    std::fflush(stdout);
}

// Prints the events of the transfers it is given to, as they are handled.
class EventPrinter : public wxEvtHandler {
public:
    EventPrinter()
    {
        Bind(kProgress,
             [](wxCommandEvent& event) { std::printf("progress %d\n", event.GetInt()); });
        Bind(kFinished, [this](wxCommandEvent& event) {
            ++finishedCount;
            lastFinished = event.GetInt();
            std::printf("finished %d\n", lastFinished);
        });
    }

    // Handles queued events until `count` finished events came.
    void WaitForFinished(int count)
    {
        while (finishedCount < count) {
            wxAppConsole::GetInstance()->ProcessPendingEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Progress queued behind the finished event shows too.
        wxAppConsole::GetInstance()->ProcessPendingEvents();
    }

    int finishedCount = 0;
    int lastFinished = -1;
};

struct Options {
    wxString user, password, proxy;
    unsigned timeout = 0;
    uint64_t maxSize = kDefaultDownloadSizeLimit;
    unsigned maxTime = kDefaultDownloadTimeLimit;
    unsigned scale = 0; // 0: the mode's default
};

int Get(const wxString& url, const wxString& local, const Options& options)
{
    const std::unique_ptr<FileDownload> download =
        CreateFileDownload(Url(url), options.user, options.password);
    download->SetTimeout(options.timeout);
    download->SetSizeLimit(options.maxSize);
    download->SetTimeLimit(options.maxTime);
    if (!options.proxy.empty())
        download->SetProxy(options.proxy);
    EventPrinter printer;
    if (!download->StartDownload(local, &printer, kFinished, kProgress,
                                 options.scale ? options.scale : 100)) {
        Print("the transfer could not be started");
        return 1;
    }
    printer.WaitForFinished(1);
    download->Wait();
    if (printer.lastFinished == 1)
        return 0;
    // Part of an answer is no file: an endless one would fill the disk.
    if (wxFileName::FileExists(local))
        wxRemoveFile(local);
    return 1;
}

// The uploads of deliver, as the export page makes them, with the options
// of the command line.
std::unique_ptr<FileUpload> MakeUpload(const Url& url, const wxString& user,
                                       const wxString& password, const Options& options)
{
    std::unique_ptr<FileUpload> upload = CreateFileUpload(url, user, password);
    upload->SetTimeout(options.timeout);
    if (!options.proxy.empty())
        upload->SetProxy(options.proxy);
    return upload;
}

int Put(const wxString& url, const wxString& local, const wxString& remote, const Options& options)
{
    const std::unique_ptr<FileUpload> upload =
        CreateFileUpload(Url(url), options.user, options.password);
    upload->SetTimeout(options.timeout);
    if (!options.proxy.empty())
        upload->SetProxy(options.proxy);
    if (!upload->CheckConnection()) {
        Print("connection check failed");
        return 1;
    }
    EventPrinter printer;
    if (!upload->StartUpload(local, remote, &printer, kFinished, kProgress,
                             options.scale ? options.scale : 100)) {
        Print("the transfer could not be started");
        return 1;
    }
    printer.WaitForFinished(1);
    upload->Wait();
    upload->Close();
    return printer.lastFinished == 1 ? 0 : 1;
}

int Deliver(const wxString& clientFolder, const std::vector<wxString>& files,
            const Options& options)
{
    ResourceStore::SetInstallDirectory(clientFolder);
    const ExportOptions* exportOptions = ResourceStore::GetExportOptions();
    if (!exportOptions || !exportOptions->GetMethod(kExportUpload)) {
        Print("no upload method in " + ResourceStore::GetInstallDirectory() + "resource.db");
        return 1;
    }
    FTPStrategy strategy(FTPStrategy::kOrderRetries, FTPStrategy::kFirstFileIsOrder);
    strategy.SetUploadFactory([&options](const Url& url, const wxString& user,
                                         const wxString& password) {
        return MakeUpload(url, user, password, options);
    });
    for (const wxString& file : files)
        strategy.AddFile(file, wxFileName(file).GetFullName());

    EventPrinter printer;
    bool delivered = true;
    for (unsigned i = 0; i < strategy.GetFileCount() && delivered; ++i) {
        int result = strategy.SelectFile(i);
        Print("status " + strategy.GetStatusText());
        if (result == kTransferReady) {
            result = strategy.StartFile(&printer, kFinished, kProgress,
                                        options.scale ? options.scale : 10000);
        }
        std::printf("result %d\n", result);
        delivered = result == kTransferReady;
        if (delivered) {
            printer.WaitForFinished(printer.finishedCount + 1);
            delivered = printer.lastFinished == 1;
        }
    }
    for (const wxString& error : strategy.GetErrors())
        Print("error " + error);
    return delivered ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer wx;
    if (!wx.IsOk())
        return 1;
    std::vector<std::string> positional;
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--user" && hasValue)
            options.user = wxString::FromUTF8(argv[++i]);
        else if (arg == "--password-stdin") {
            std::string line;
            std::getline(std::cin, line);
            options.password = wxString::FromUTF8(line);
        } else if (arg == "--timeout" && hasValue)
            options.timeout = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--max-size" && hasValue)
            options.maxSize = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--max-time" && hasValue)
            options.maxTime = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--proxy" && hasValue)
            options.proxy = wxString::FromUTF8(argv[++i]);
        else if (arg == "--scale" && hasValue)
            options.scale = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (arg.rfind("--", 0) == 0)
            return Usage();
        else
            positional.push_back(arg);
    }
    std::vector<wxString> args;
    for (size_t i = 1; i < positional.size(); ++i)
        args.push_back(wxString::FromUTF8(positional[i]));
    const std::string mode = positional.empty() ? std::string() : positional[0];
    const bool get = mode == "get" && args.size() == 2;
    const bool put = mode == "put" && (args.size() == 2 || args.size() == 3);
    const bool deliver = mode == "deliver" && args.size() >= 2;
    if (!get && !put && !deliver)
        return Usage();

    InitNetwork();
    int status;
    if (get) {
        status = Get(args[0], args[1], options);
    } else if (put) {
        status = Put(args[0], args[1],
                     args.size() == 3 ? args[2] : wxFileName(args[1]).GetFullName(), options);
    } else {
        status = Deliver(args[0], std::vector<wxString>(args.begin() + 1, args.end()), options);
    }
    ShutdownNetwork();
    return status;
}
