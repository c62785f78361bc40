// The resource store on a generated client archive of 400 PNG images, 80 SVG
// shapes and a "resource.xml" of about 1 MB:
// - start-up (ResourceStore load + RegisterShapes) beside `unzip -p` of the
//   same archive to /dev/null: the store reads only "resource.xml" and the
//   shapes' SVGs, never the images (target: at most 0.25);
// - the first GetBitmap of every image key beside a raw loop over the archive
//   (wxZipInputStream -> wxImage -> wxBitmap) (target: at most 1.2).
// Timed in processor time (the store's thread's, unzip's process's), the
// sides in turns on one processor; each ratio is the median over the rounds
// of the ratio in each round.
// Needs a display for the bitmaps: run under xvfb-run.

#include "bench/BenchSupport.h"
#include "render/ImageLoading.h"
#include "resources/FontShapeRegistration.h"
#include "resources/ResourceStore.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kImages = 400;
constexpr int kShapes = 80;
constexpr size_t kXmlBytes = 1000 * 1000;

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

std::string Key(const char* prefix, int i)
{
    char text[32];
    std::snprintf(text, sizeof text, "%s%03d", prefix, i);
    return text;
}

// A skin picture of 200 x 150: a soft gradient with some grain, as buttons,
// previews and panels are.
std::string MakePng(int seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> grain(-6, 6);
    wxImage image(200, 150, false);
    for (int y = 0; y < 150; ++y) {
        for (int x = 0; x < 200; ++x) {
            const int base = (x + y + seed * 7) % 256;
            image.SetRGB(x, y, (unsigned char)std::clamp(base + grain(random), 0, 255),
                         (unsigned char)std::clamp(255 - base + grain(random), 0, 255),
                         (unsigned char)std::clamp(seed % 256 + grain(random), 0, 255));
        }
    }
    wxMemoryOutputStream out;
    image.SaveFile(out, wxBITMAP_TYPE_PNG);
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

// A frame shape with curved sides, about 1.5 KB.
std::string MakeSvg(int seed)
{
    std::string path = "M 50 0";
    for (int i = 1; i <= 36; ++i) {
        const double angle = i * 3.14159265 / 18;
        const double radius = 40 + (seed + i) % 9;
        char segment[96];
        std::snprintf(segment, sizeof segment, " Q %.2f %.2f %.2f %.2f",
                      50 + (radius + 6) * std::sin(angle - 0.09), 50 - (radius + 6) * std::cos(angle - 0.09),
                      50 + radius * std::sin(angle), 50 - radius * std::cos(angle));
        path += segment;
    }
    return "<?xml version=\"1.0\"?>\n<svg viewBox=\"0 0 100 100\"><title>Form " + std::to_string(seed)
        + "</title><path d=\"" + path + " Z\" fill=\"black\" stroke=\"#333333\"/></svg>\n";
}

std::string MakeResourceXml()
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Resources>\n"
                      "<Mandant name=\"bench\" displayName=\"Benchlabor\" id=\"9\" origin=\"B\""
                      " updateURL=\"http://127.0.0.1:1/u\" priceURL=\"http://127.0.0.1:1/p\""
                      " couponURL=\"http://127.0.0.1:1/c\" templateURL=\"http://127.0.0.1:1/t\"/>\n"
                      "<Colors>\n";
    for (int i = 0; i < 29; ++i)
        xml += "<Color name=\"" + Key("colour", i) + "\">2f7d8c</Color>\n";
    xml += "</Colors>\n<Images>\n";
    for (int i = 0; i < kImages; ++i)
        xml += "<Image name=\"" + Key("image", i) + "\">images/" + Key("image", i) + ".png</Image>\n";
    xml += "</Images>\n<Shapes>\n";
    for (int i = 0; i < kShapes; ++i)
        xml += "<Shape name=\"" + Key("shape", i) + "\" displayName=\"Form " + std::to_string(i)
            + "\">shapes/" + Key("shape", i) + ".svg</Shape>\n";
    xml += "</Shapes>\n<ExportOptions><Method name=\"upload\" type=\"ftp\"/></ExportOptions>\n"
           "<Countries><Country name=\"Deutschland\" zipLength=\"5\"/></Countries>\n<Strings>\n";
    for (int i = 0; xml.size() < kXmlBytes; ++i)
        xml += "<String name=\"" + Key("text", i)
            + "\">Bitte w\xC3\xA4hlen Sie ein Format f\xC3\xBCr Ihr Fotobuch aus &amp; klicken Sie auf "
              "\xE2\x80\x9EWeiter\xE2\x80\x9C.</String>\n";
    xml += "</Strings>\n</Resources>\n";
    return xml;
}

bool WriteArchive(const std::string& path)
{
    wxFFileOutputStream file(wxString::FromUTF8(path));
    wxZipOutputStream zip(file, -1, wxConvUTF8);
    auto put = [&zip](const std::string& name, const std::string& bytes) {
        zip.PutNextEntry(wxString::FromUTF8(name));
        zip.Write(bytes.data(), bytes.size());
    };
    put("resource.xml", MakeResourceXml());
    for (int i = 0; i < kShapes; ++i)
        put("shapes/" + Key("shape", i) + ".svg", MakeSvg(i));
    for (int i = 0; i < kImages; ++i)
        put("images/" + Key("image", i) + ".png", MakePng(i));
    return zip.Close() && file.Close();
}

void ResetStore(const std::string& folder)
{
    ResourceStore::ResetForTesting();
    ResourceStore::SetInstallDirectory(wxString::FromUTF8(folder));
}

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "needs a display: run under xvfb-run\n");
        return 1;
    }
    InstallImageHandlers();
    const std::string folder = bench::ScratchDir();
    const std::string archive = folder + "resource.db";
    if (!WriteArchive(archive)) {
        std::fprintf(stderr, "cannot write %s\n", archive.c_str());
        return 1;
    }
    std::printf("archive: %d PNG images, %d SVG shapes, resource.xml %.2f MB\n", kImages, kShapes,
                kXmlBytes / 1e6);

    // Start-up, taking turns with unzip: the store in this thread's processor
    // time, unzip in its process's (user and system), so that other programs
    // on the machine move neither side much.
    const std::string unzip = bench::FindTool("unzip", "unzip");
    bench::StayOnOneProcessor();
    int registered = 0;
    std::vector<double> startup;
    std::vector<double> reference;
    for (int run = 0; run < 15; ++run) {
        // Emptying the store of the run before is no part of a start.
        ResetStore(folder);
        const double start = bench::ThreadSeconds();
        registered = ResourceStore::IsValid() ? int(ResourceStore::GetShapes().size()) : -1;
        RegisterShapes();
        startup.push_back(bench::ThreadSeconds() - start);
        if (!unzip.empty())
            reference.push_back(bench::RunQuietSeconds({unzip, "-p", archive}));
    }
    bench::PrintFigure("store load + RegisterShapes", bench::Median(startup) * 1000, "ms");
    if (registered != kShapes)
        std::printf("unexpected: %d shapes\n", registered);
    if (!unzip.empty()) {
        bench::PrintFigure("unzip -p to /dev/null", bench::Median(reference) * 1000, "ms");
        bench::PrintRatio("resources-startup-vs-unzip", bench::MedianRatio(startup, reference));
    }

    // First bitmaps.
    std::vector<wxString> keys;
    for (int i = 0; i < kImages; ++i)
        keys.push_back(wxString::FromUTF8(Key("image", i)));
    // Both loops take turns, in the thread's processor time, so that a busy
    // machine weighs on both alike. Each side's bitmaps go outside the
    // timing.
    std::vector<std::unique_ptr<wxBitmap>> bitmaps;
    const std::vector<std::vector<double>> times = bench::TimeInTurns(
        7, {[&] {
                int decoded = 0;
                for (const wxString& key : keys)
                    decoded += ResourceStore::GetBitmap(key).GetWidth() == 200 ? 1 : 0;
                if (decoded != kImages)
                    std::printf("unexpected: %d bitmaps\n", decoded);
            },
            [&] {
                wxFFileInputStream file(wxString::FromUTF8(archive));
                wxZipInputStream zip(file, wxConvUTF8);
                while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()}) {
                    if (!entry->GetInternalName().StartsWith("images/"))
                        continue;
                    wxImage image;
                    if (image.LoadFile(zip, wxBITMAP_TYPE_PNG))
                        bitmaps.push_back(std::make_unique<wxBitmap>(image));
                }
                if (bitmaps.size() != size_t(kImages))
                    std::printf("unexpected: %zu raw bitmaps\n", bitmaps.size());
            },
            [&] {
                bitmaps.clear();
                ResetStore(folder);
                ResourceStore::IsValid();
            }});
    const double ours = bench::Median(times[0]);
    const double raw = bench::Median(times[1]);
    bench::PrintFigure("first GetBitmap of every image", ours * 1000, "ms");
    bench::PrintFigure("raw zip -> wxImage -> wxBitmap", raw * 1000, "ms");
    bench::PrintRatio("bitmap-first-vs-raw", bench::MedianRatio(times[0], times[1]));

    ResourceStore::ResetForTesting();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
