// A helper program for the program-start tests. It writes its whole argv to
// the file named by VELLORA_ARGV_FILE (each argument followed by a NUL byte);
// when RECORDER_READY_FD is set it writes its pid there as a line of text
// and closes it; when RECORDER_BLOCK_FD is set it then reads that descriptor until end
// of file before it exits.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

int FdFromEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (const char* file = std::getenv("VELLORA_ARGV_FILE")) {
        FILE* out = std::fopen(file, "wb");
        if (!out)
            return 2;
        for (int i = 0; i < argc; ++i) {
            std::fputs(argv[i], out);
            std::fputc('\0', out);
        }
        std::fclose(out);
    }
    const int ready = FdFromEnv("RECORDER_READY_FD");
    if (ready >= 0) {
        const std::string pid = std::to_string(::getpid()) + "\n";
        if (::write(ready, pid.data(), pid.size()) < 0)
            return 3;
        ::close(ready);
    }
    const int block = FdFromEnv("RECORDER_BLOCK_FD");
    if (block >= 0) {
        char buffer[64];
        while (::read(block, buffer, sizeof buffer) > 0) {
        }
    }
    return 0;
}
