// One burn of files into an image file through the disc strategy and
// libburn, in a process of its own, for the tests that kill a burn or make
// its burner stall at a step of libburn's writer thread.
//
//   burn-helper [--stillstand-ms <n>] [--ende-ms <n>] [--abbrechen]
//               <image file> <file>...
//
// The bounds of the layer's waits are taken in milliseconds instead of
// their own; --abbrechen asks the run to stop as soon as it started, as
// the export page's cancel button does. Before the run the helper prints
// "brennen"; at its end, in one piece, "fertig: <finished flag>", the
// strategy's messages, and "Brenner frei" when the process holds nothing
// in the image's folder open any more (the drive was let go), else
// "Brenner belegt". Status 0 when the run succeeded, 1 when not, 2 on a
// wrong call or no burner.

#include "delivery/CDStrategy.h"
#include "delivery/LibBurnLayer.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

const wxEventTypeTag<wxCommandEvent> kFinished(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> kProgress(wxNewEventType());

// Whether a descriptor of this process leads into `folder`.
bool HoldsSomethingIn(const std::string& folder)
{
    DIR* descriptors = ::opendir("/proc/self/fd");
    if (!descriptors)
        return true;
    bool holds = false;
    while (const dirent* entry = ::readdir(descriptors)) {
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        char target[4096];
        const ssize_t size = ::readlink(link.c_str(), target, sizeof target - 1);
        if (size > 0 && std::string(target, size_t(size)).rfind(folder + "/", 0) == 0)
            holds = true;
    }
    ::closedir(descriptors);
    return holds;
}

} // namespace

int main(int argc, char** argv)
{
    bool cancel = false;
    int at = 1;
    for (; at < argc && std::strncmp(argv[at], "--", 2) == 0; ++at) {
        if (std::strcmp(argv[at], "--abbrechen") == 0) {
            cancel = true;
        } else if (std::strcmp(argv[at], "--stillstand-ms") == 0 && at + 1 < argc) {
            LibBurnLayer::SetStallBoundForTesting(unsigned(std::atoi(argv[++at])));
        } else if (std::strcmp(argv[at], "--ende-ms") == 0 && at + 1 < argc) {
            LibBurnLayer::SetWriterEndWaitForTesting(unsigned(std::atoi(argv[++at])), false);
        } else {
            break;
        }
    }
    if (argc - at < 2) {
        std::fprintf(stderr, "usage: burn-helper [--stillstand-ms <n>] [--ende-ms <n>] "
                             "[--abbrechen] <image file> <file>...\n");
        return 2;
    }
    wxInitializer wx;
    if (!wx.IsOk())
        return 2;
    wxFileName imageName(wxString::FromUTF8(argv[at]));
    imageName.MakeAbsolute();
    const std::string image(imageName.GetFullPath().utf8_str());
    const std::string folder(imageName.GetPath().utf8_str());
    setenv("VELLORA_BURN_DRIVE", ("stdio:" + image).c_str(), 1);

    int finished = -1;
    std::string report;
    {
        wxEvtHandler receiver;
        receiver.Bind(kFinished, [&finished](wxCommandEvent& event) { finished = event.GetInt(); });
        CDStrategy strategy;
        for (int i = at + 1; i < argc; ++i) {
            wxFileName file(wxString::FromUTF8(argv[i]));
            file.MakeAbsolute();
            strategy.AddFile(file.GetFullPath(), file.GetFullName());
        }
        if (strategy.SelectFile(0) != kTransferReady) {
            std::printf("kein Brenner: %s", static_cast<const char*>(
                                                strategy.GetErrors().GetText().utf8_str()));
            return 2;
        }
        std::printf("brennen\n");
        std::fflush(stdout);
        if (strategy.StartFile(&receiver, kFinished, kProgress, 100) == kTransferReady) {
            if (cancel && !strategy.Cancel())
                report += "nicht abzubrechen\n";
            while (finished < 0) {
                wxAppConsole::GetInstance()->ProcessPendingEvents();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        report += "fertig: " + std::to_string(finished) + "\n";
        for (unsigned i = 0; i < strategy.GetErrors().GetCount(); ++i)
            report += std::string(strategy.GetErrors()[i].utf8_str()) + "\n";
        report += HoldsSomethingIn(folder) ? "Brenner belegt\n" : "Brenner frei\n";
    }
    // One write: a test that holds this thread's third write holds none of
    // the helper's own.
    std::fwrite(report.data(), 1, report.size(), stdout);
    std::fflush(stdout);
    return finished == 1 ? 0 : 1;
}
