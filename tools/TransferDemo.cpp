// vellora-transfer: downloads or uploads one file through the transfer
// client, printing every progress value and the finished flag as the GUI
// would receive them.
//
//   vellora-transfer get <url> <local file>
//   vellora-transfer put <folder url> <local file> [remote name]
//
// Options: --user NAME, --password-stdin (the password is the first line of
// standard input, so it shows in no process list), --timeout SECONDS,
// --proxy HOST:PORT (HTTP only), --scale N (default 100).
// The upload kind follows the URL: ftp/ftps, sftp/scp, else an HTTP form.
// Trust and host keys as in the designer: VELLORA_CA_FILE, VELLORA_KNOWN_HOSTS.

#include "order/transfer/CurlFileDownload.h"
#include "order/transfer/CurlFileUpload.h"
#include "order/transfer/CurlHttpFileUpload.h"
#include "order/transfer/CurlSftpFileUpload.h"

#include <curl/curl.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

namespace {

const wxEventTypeTag<wxCommandEvent> kFinished(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> kProgress(wxNewEventType());

int Usage()
{
    std::fprintf(stderr,
                 "usage: vellora-transfer get <url> <local file>\n"
                 "       vellora-transfer put <folder url> <local file> [remote name]\n"
                 "options: --user NAME --password-stdin --timeout SECONDS --proxy HOST:PORT "
                 "--scale N\n");
    return 2;
}

std::unique_ptr<FileUpload> MakeUpload(wxString url, const wxString& user, const wxString& password)
{
    if (!url.EndsWith("/"))
        url += "/";
    if (url.StartsWith("ftp"))
        return std::make_unique<CurlFileUpload>(url, user, password);
    if (url.StartsWith("sftp") || url.StartsWith("scp"))
        return std::make_unique<CurlSftpFileUpload>(url, user, password);
    return std::make_unique<CurlHttpFileUpload>(url, user, password);
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer wx;
    if (!wx.IsOk())
        return 1;
    std::vector<std::string> positional;
    wxString user, password, proxy;
    unsigned timeout = 0, scale = 100;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--user" && hasValue)
            user = wxString::FromUTF8(argv[++i]);
        else if (arg == "--password-stdin") {
            std::string line;
            std::getline(std::cin, line);
            password = wxString::FromUTF8(line);
        } else if (arg == "--timeout" && hasValue)
            timeout = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--proxy" && hasValue)
            proxy = wxString::FromUTF8(argv[++i]);
        else if (arg == "--scale" && hasValue)
            scale = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (arg.rfind("--", 0) == 0)
            return Usage();
        else
            positional.push_back(arg);
    }
    const bool get = positional.size() == 3 && positional[0] == "get";
    const bool put = (positional.size() == 3 || positional.size() == 4) && positional[0] == "put";
    if (!get && !put)
        return Usage();
    const wxString url = wxString::FromUTF8(positional[1]);
    const wxString local = wxString::FromUTF8(positional[2]);

    curl_global_init(CURL_GLOBAL_ALL);
    int finished = -1;
    wxEvtHandler receiver;
    receiver.Bind(kProgress,
                  [](wxCommandEvent& event) { std::printf("progress %d\n", event.GetInt()); });
    receiver.Bind(kFinished, [&finished](wxCommandEvent& event) {
        finished = event.GetInt();
        std::printf("finished %d\n", finished);
    });

    std::unique_ptr<FileDownload> download;
    std::unique_ptr<FileUpload> upload;
    bool started = false;
    if (get) {
        download = std::make_unique<CurlFileDownload>(url, user, password);
        download->SetTimeout(timeout);
        download->SetProxy(proxy);
        started = download->StartDownload(local, &receiver, kFinished, kProgress, scale);
    } else {
        const wxString remote = positional.size() == 4 ? wxString::FromUTF8(positional[3])
                                                       : wxFileName(local).GetFullName();
        upload = MakeUpload(url, user, password);
        upload->SetTimeout(timeout);
        upload->SetProxy(proxy);
        if (!upload->CheckConnection()) {
            std::printf("connection check failed\n");
            curl_global_cleanup();
            return 1;
        }
        started = upload->StartUpload(local, remote, &receiver, kFinished, kProgress, scale);
    }
    if (!started) {
        std::printf("the transfer could not be started\n");
    } else {
        while (finished < 0) {
            wxAppConsole::GetInstance()->ProcessPendingEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    download.reset();
    upload.reset();
    curl_global_cleanup();
    return finished == 1 ? 0 : 1;
}
