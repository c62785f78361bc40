/*
 * Forks a child that makes the folder and sends its bare name back through a pipe, while the
 * child's one-character answer tells the parent whether there is a name to read.
 */
#include "tests/support/OtherRun.h"

#include "foundation/platform/RunFolder.h"
#include "tests/support/ScopedTempDir.h"

#include <unistd.h>

#include <memory>

std::string StartRunWithFolder(ForkedProcess& run, const std::string& prefix,
                               const std::vector<std::pair<std::string, std::string>>& files)
{
    int names[2];
    if (::pipe(names) != 0)
        return std::string();
    const bool started = run.Start([&] {
        std::unique_ptr<RunFolder> folder = RunFolder::Create(wxString::FromUTF8(prefix));
        if (!folder)
            return '0';
        const std::string path(folder->GetPath().utf8_str());
        for (const auto& [name, content] : files) {
            if (!WriteFileBytes(path + name, content))
                return '0';
        }
        // The path ends in '/', so the search starts before that last character: for "/tmp/ab12/"
        // it finds the '/' at 4, start is 5 and the name is the 4 characters "ab12".
        const size_t start = path.rfind('/', path.size() - 2) + 1;
        const std::string name = path.substr(start, path.size() - 1 - start);
        // The run ends by being killed: the folder never goes with it.
        folder.release();
        return ::write(names[1], name.data(), name.size()) == ssize_t(name.size()) ? '1' : '0';
    });
    ::close(names[1]);
    char buffer[256];
    // The child stays alive holding the write end, so a read without a '1' first could wait
    // forever.
    const ssize_t got =
        started && run.Answer() == '1' ? ::read(names[0], buffer, sizeof buffer) : 0;
    ::close(names[0]);
    return got > 0 ? std::string(buffer, size_t(got)) : std::string();
}
