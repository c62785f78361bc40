// Writes a folder of generated photos for trying the automatic photo book:
// `count` photos of photo-like content, landscape and portrait in turn, and
// with --mixed the cases the import sorts out: a photo turned by its Exif
// orientation, a square one, two too small for a page, an unreadable file,
// a dot-file and a subfolder (both of which the import passes over).
//
//     vellora-autobook-photos <folder> [count] [--size WxH] [--mixed]

#include "tests/support/ImageFixtures.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

bool Write(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return bool(out);
}

int Usage()
{
    std::fprintf(stderr, "usage: vellora-autobook-photos <folder> [count] [--size WxH] [--mixed]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    const std::filesystem::path folder = argv[1];
    int count = 60;
    int width = 3000;
    int height = 2000;
    bool mixed = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--mixed")
            mixed = true;
        else if (arg == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)
                return Usage();
        } else if (!arg.empty() && arg[0] != '-')
            count = std::atoi(arg.c_str());
        else
            return Usage();
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "cannot make %s\n", folder.c_str());
        return 1;
    }
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        const bool wide = i % 2 == 0;
        char name[32];
        std::snprintf(name, sizeof name, "foto%04d.jpg", i + 1);
        ok = ok && Write(folder / name, fixtures::MakePhotoJpeg(wide ? width : height,
                                                               wide ? height : width,
                                                               uint32_t(i + 1)));
    }
    if (mixed) {
        const std::string turned = fixtures::SpliceApp1(fixtures::MakePhotoJpeg(width, height, 901),
                                                        fixtures::MakeExifPayload(6, false));
        ok = ok && Write(folder / "gedreht.jpg", turned);
        ok = ok && Write(folder / "quadrat.jpg", fixtures::MakePhotoJpeg(height, height, 902));
        ok = ok && Write(folder / "klein1.jpg", fixtures::MakePhotoJpeg(320, 240, 903));
        ok = ok && Write(folder / "klein2.jpg", fixtures::MakePhotoJpeg(240, 320, 904));
        ok = ok && Write(folder / "kaputt.jpg", "kein Bild");
        ok = ok && Write(folder / ".versteckt.jpg", fixtures::MakePhotoJpeg(width, height, 905));
        std::filesystem::create_directories(folder / "unterordner", error);
        ok = ok && !error &&
             Write(folder / "unterordner" / "tief.jpg", fixtures::MakePhotoJpeg(width, height, 906));
    }
    if (!ok) {
        std::fprintf(stderr, "cannot write the photos into %s\n", folder.c_str());
        return 1;
    }
    std::printf("%d photos%s written to %s\n", count, mixed ? " and 7 special cases" : "",
                folder.c_str());
    return 0;
}
