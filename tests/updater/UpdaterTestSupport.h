// Shared by the updater's tests: a temporary installation with a client
// configuration whose update URL names the loopback server's port, files
// served by that server, update lists written as the lab's server sends
// them, and one run of the update without a window, with what it reports
// recorded.
#pragma once

#include "tests/support/LoopbackServer.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedTempDir.h"
#include "updater/UpdateRunListener.h"

#include <wx/string.h>

#include <string>
#include <utility>
#include <vector>

namespace updater_test {

// One "File" element of a list.
struct ListedFile {
    std::string src;
    std::string dst;
    std::string md5;
    unsigned size = 0;
    bool executable = false;
};

// The MD5 text (lower case) of `bytes`.
std::string Md5Of(const std::string& bytes);

// `files` as the "Updates" document of one entry for `platform`. File i's
// "size" is sizeTexts[i] where that is given and not empty.
std::string ListXml(const std::vector<ListedFile>& files, const std::string& platform = "linux64",
                    const std::vector<std::string>& sizeTexts = {});

// Puts `bytes` below the server's files and lists it for `dst`: the source
// is the server's http URL of the file.
ListedFile Serve(const std::string& dst, const std::string& bytes, bool executable = false);

// The texts of the client configuration the updater shows.
extern const char kNetFail[];
extern const char kCheckFail[];

// A temporary installation: "resource.db" with a valid client whose update
// URL names the loopback server's port.
class Installation {
public:
    Installation();
    // The folder, ending with '/'.
    const std::string& Path() const { return dir.Path(); }
    std::string File(const std::string& name) const { return dir.File(name); }
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        return dir.Write(name, bytes);
    }
    // Writes the list file "list.xml" and runs the update on it, as the
    // updater does once its dialog shows, without the window. Answers
    // whether the installation is whole afterwards (IsUpdateInPlace).
    bool Run(const std::string& listXml);
    // The same on the list file at `listPath`.
    bool RunList(const std::string& listPath);

    // What the last run reported: how it ended, what it said ("" for
    // nothing), and each count of files in place it gave as (done, count).
    UpdateResult result = UpdateResult::kCancelled;
    wxString message;
    std::vector<std::pair<unsigned, unsigned>> filesDone;

private:
    ScopedTempDir dir;
};

// The downloads in the temporary folder: "vlu" files, and the folders of
// updater runs that hold them.
std::vector<std::string> DownloadLeftovers();
// Whether the file at `path` has the permission bits `mode`.
int FileMode(const std::string& path);

} // namespace updater_test
