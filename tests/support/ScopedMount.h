// A file system mounted for one test, unmounted when the object goes away:
// a small tmpfs that a test fills up, or a folder bound read-only onto
// itself. Mounting needs root (CI runs as root); IsMounted says whether it
// worked and WhyNot why not, for the test's skip message.
#pragma once

#include <string>

class ScopedMount {
public:
    // A tmpfs of `bytes` (rounded up to whole pages) on the existing folder
    // `folder`.
    static ScopedMount Tmpfs(const std::string& folder, unsigned long bytes);
    // `folder` made read-only where it is (a read-only bind mount of itself).
    static ScopedMount ReadOnly(const std::string& folder);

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
