// A file system mounted for one test, unmounted when the object goes away:
// a small tmpfs that a test fills up, or a folder bound onto another place,
// read-only onto itself or writable elsewhere. Mounting needs root (CI runs
// as root), and it happens only in a mount namespace of the test process's
// own, other than the one of the process that started it (ctest runs the
// fault tests under `unshare --mount`; by hand: `unshare --mount <test
// binary> ...`), which the system drops with the process: a test that
// crashes or overruns its time leaves nothing mounted on the machine.
// IsMounted says whether it worked and WhyNot why not, for the test's
// message.
#pragma once

#include <string>

class ScopedMount {
public:
    // A tmpfs of `bytes` (rounded up to whole pages) on the existing folder
    // `folder`; with `files`, room for that many files and folders at most
    // (its root counts).
    static ScopedMount Tmpfs(const std::string& folder, unsigned long bytes,
                             unsigned long files = 0);
    // `folder` made read-only where it is (a read-only bind mount of itself).
    static ScopedMount ReadOnly(const std::string& folder);
    // The folder `from` bound onto the existing folder `onto`, writable.
    static ScopedMount Bind(const std::string& from, const std::string& onto);

    ScopedMount(ScopedMount&& other) noexcept;
    ScopedMount& operator=(ScopedMount&&) = delete;
    ScopedMount(const ScopedMount&) = delete;
    ScopedMount& operator=(const ScopedMount&) = delete;
    ~ScopedMount();

    bool IsMounted() const { return !folder_.empty(); }
    const std::string& WhyNot() const { return whyNot_; }

private:
    ScopedMount() = default;

    std::string folder_; // empty: nothing mounted
    std::string whyNot_;
};

// The bytes free for an unprivileged writer on the file system of `path`.
unsigned long long FreeBytes(const std::string& path);
