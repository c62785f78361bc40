// The book file writer's two costs, each beside a reference on the same
// input:
// - Book::Save to memory of a 200-page "A4 hoch" hardcover with 1,000
//   pictures (small distinct JPEGs, already in the picture folder) and 400
//   text boxes, beside a raw writer that prints the same document from a
//   flat table of the same values with snprintf, looking at each picture's
//   file for its time as any writer of the book must (both must give the
//   same length);
// - the order export's cut-out of "gross.jpg" (24 megapixels) shrunk into a
//   2,000-pixel frame and saved as JPEG 90, beside a raw libjpeg decode at
//   the smallest scale M/8 still covering the frame, resampled to the frame
//   as the export must (the same resampler) and encoded (target: at most
//   1.3), and beside djpeg -scale M/8 | cjpeg -quality 90 (through a file),
//   which keeps the decode's size and so skips the resampling.

#include "bench/BenchSupport.h"
#include "bench/RawBookWriter.h"
#include "foundation/XMLWriter.h"
#include "model/Book.h"
#include "model/BookFactory.h"
#include "model/BookPage.h"
#include "model/ExportCutOut.h"
#include "model/ImageElement.h"
#include "model/SubdirBookPackager.h"
#include "model/TextElement.h"
#include "render/BuiltinObjects.h"
#include "render/FileImageProxy.h"
#include "render/PreshrinkImageProxy.h"
#include "render/ImageLoading.h"
#include "render/ImageResampling.h"
#include "render/PreshrinkImageProxyFactory.h"
#include "render/RotatedImageProxy.h"
#include "render/TextBlock.h"
#include "resources/FontShapeRegistration.h"
#include "resources/LayoutFile.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/StringOutputStream.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include <jpeglib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// ---- Book save ----------------------------------------------------------------

void SaveToString(Book& book, const wxString& folder, std::string& bytes)
{
    SubdirBookPackager packager(folder, "Vellora", "bench");
    bytes.clear(); // keeps the capacity
    fixtures::StringOutputStream stream(bytes);
    XMLWriter writer(stream);
    book.Save(writer, packager);
    writer.Flush();
}

void BenchBookSave()
{
    const std::string folder = bench::ScratchDir() + "book.vl-Dateien/";
    mkdir(folder.c_str(), 0700);
    PreshrinkImageProxyFactory images(wxSize(-1, -1));
    BookFactory factory(LoadPageLayouts(1), 1, "", "", &images);
    RefPtr<Book> book = factory.CreateBook("A4 hoch", "", "Hardcover", 200);
    if (!book) {
        std::printf("the staged client has no \"A4 hoch\" hardcover\n");
        return;
    }
    BookRoot* root = book->GetRoot();
    // Plain content pages only: the raw writer's table has no covers.
    int picture = 0;
    std::vector<bench::RawPage> table;
    for (unsigned p = 0; p < root->GetPageCount(); ++p) {
        BookPage* page = root->GetPage(p);
        bench::RawPage rows;
        for (int i = 0; i < 5; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "bild-%04d.jpg", picture);
            const std::string path = folder + name;
            std::ofstream(path, std::ios::binary)
                << fixtures::MakeJpeg(32 + picture % 7, 24 + picture % 5, 70);
            ++picture;
            const wxString wxPath = wxString::FromUTF8(path);
            auto box = std::make_unique<ImageElement>(root, 100 + i * 300, 200, 280, 200);
            box->GetReference().SetSource(
                MakeRef<RotatedImageProxy>(book->CreateImageProxy(wxPath, wxPath)));
            box->GetReference().GetSource()->SetRotation(nullptr);
            box->GetReference().GetSource()->GetSize(); // as a shown book knows it
            page->AddElement(std::move(box));
            rows.boxes.push_back({false, 100 + i * 300, 200, 280, 200, path, 0, 0, "", 0, "", ""});
        }
        for (int i = 0; i < 2; ++i) {
            auto text = std::make_unique<TextElement>(root, 100, 1000 + i * 200, 1500, 150);
            const std::string content =
                "Seite " + std::to_string(p + 1) + ", Zeile " + std::to_string(i + 1);
            text->GetTextBlock().SetText(wxString::FromUTF8(content));
            text->GetTextBlock().vAlign = TextBlock::kMiddle;
            const bench::RawBox row{true, 100, 1000 + i * 200, 1500, 150, "", 0, 0,
                                    std::string(text->GetFontFace().utf8_str()),
                                    unsigned(text->GetFontSize()), "center", content};
            page->AddElement(std::move(text));
            rows.boxes.push_back(row);
        }
        table.push_back(std::move(rows));
    }
    const wxString wxFolder = wxString::FromUTF8(folder);
    std::string first;
    SaveToString(*book, wxFolder, first); // learns the file times
    const size_t pagesAt = first.find("<Page ");
    const size_t coversAt = first.find("<Cover ");
    if (pagesAt == std::string::npos || coversAt == std::string::npos) {
        std::printf("unexpected book file\n");
        return;
    }
    const std::string head = first.substr(0, pagesAt);
    const std::string tail = first.substr(coversAt);

    // Both sides write into memory they keep from one run to the next. A run
    // is short, so many are timed, in blocks the sides take turns with: a
    // slow phase of a shared machine then meets both, and each block's runs
    // find their side's data warm.
    std::string ours;
    ours.reserve(first.size());
    std::string raw;
    raw.reserve(first.size());
    double oursTime = 1e9;
    double rawTime = 1e9;
    for (int block = 0; block < 3; ++block) {
        oursTime = std::min(oursTime,
                            bench::TimeBest(20, [&] { SaveToString(*book, wxFolder, ours); }));
        rawTime = std::min(rawTime, bench::TimeBest(20, [&] {
                                        bench::RawWriteBook(head, table, tail, raw);
                                    }));
    }
    std::printf("book: %u pages, %d pictures, 400 text boxes; %zu bytes (raw writer %zu bytes%s)\n",
                root->GetPageCount(), picture, ours.size(), raw.size(),
                ours.size() == raw.size() ? ", same length" : ", LENGTHS DIFFER");
    bench::PrintFigure("Book::Save to memory", oursTime * 1000, "ms");
    bench::PrintFigure("raw snprintf writer", rawTime * 1000, "ms");
    bench::PrintRatio("book-save-vs-raw", oursTime / rawTime);
}

// ---- Export cut-out ------------------------------------------------------------

// Decodes `jpeg` at `scale`/8, resamples the decode to `frame` and encodes
// it at quality 90: the work every cut-out of a whole picture must do.
std::string RawLibjpeg(const std::string& jpeg, int scale, const wxSize& frame)
{
    jpeg_decompress_struct in;
    jpeg_error_mgr inErrors;
    in.err = jpeg_std_error(&inErrors);
    jpeg_create_decompress(&in);
    jpeg_mem_src(&in, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size());
    jpeg_read_header(&in, TRUE);
    in.scale_num = unsigned(scale);
    in.scale_denom = 8;
    in.out_color_space = JCS_RGB;
    jpeg_start_decompress(&in);
    const unsigned width = in.output_width, height = in.output_height;
    std::vector<unsigned char> pixels(size_t(width) * height * 3);
    while (in.output_scanline < height) {
        unsigned char* row = &pixels[size_t(in.output_scanline) * width * 3];
        jpeg_read_scanlines(&in, &row, 1);
    }
    jpeg_finish_decompress(&in);
    jpeg_destroy_decompress(&in);

    const wxImage decoded(int(width), int(height), pixels.data(), true);
    std::vector<unsigned char> scaled(size_t(frame.x) * size_t(frame.y) * 3);
    wxImage target(frame.x, frame.y, scaled.data(), true);
    ResampleRegionInto(decoded, wxRect(0, 0, int(width), int(height)), target);

    jpeg_compress_struct out;
    jpeg_error_mgr outErrors;
    out.err = jpeg_std_error(&outErrors);
    jpeg_create_compress(&out);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&out, &buffer, &size);
    out.image_width = unsigned(frame.x);
    out.image_height = unsigned(frame.y);
    out.input_components = 3;
    out.in_color_space = JCS_RGB;
    jpeg_set_defaults(&out);
    jpeg_set_quality(&out, 90, TRUE);
    jpeg_start_compress(&out, TRUE);
    while (out.next_scanline < unsigned(frame.y)) {
        unsigned char* row = &scaled[size_t(out.next_scanline) * size_t(frame.x) * 3];
        jpeg_write_scanlines(&out, &row, 1);
    }
    jpeg_finish_compress(&out);
    std::string result(reinterpret_cast<char*>(buffer), size);
    jpeg_destroy_compress(&out);
    free(buffer);
    return result;
}

void BenchExportCutOut()
{
    std::string path = std::string(VELLORA_DEMO_PICTURES_DIR) + "/gross.jpg";
    std::ifstream probe(path, std::ios::binary);
    if (!probe) {
        path = bench::ScratchDir() + "gross.jpg";
        std::ofstream(path, std::ios::binary) << fixtures::MakePhotoJpeg(6000, 4000, 11);
    }
    std::ifstream file(path, std::ios::binary);
    const std::string jpeg((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const wxString wxPath = wxString::FromUTF8(path);
    const wxSize target(2000, 1333);
    // The smallest scale M/8 whose decode still covers the frame.
    const int scale = (target.x * 8 + 5999) / 6000;
    const std::string output = bench::ScratchDir() + "cutout.jpg";

    // As in a book that is open: the picture's size is known (the editor
    // showed it); the cut-out itself caches nothing.
    auto picture = MakeRef<RotatedImageProxy>(
        MakeRef<PreshrinkImageProxy>(wxPath, wxPath, wxSize(1024, 1024), wxBITMAP_TYPE_ANY));
    picture->SetRotation(nullptr);
    const wxSize whole = picture->GetSize();
    picture->Unload(kUnloadAll | kUnloadBeneath);
    // One worker's maker, which keeps its memory from one cut-out to the next.
    ExportCutOut maker;
    auto cutAndSave = [&] {
        wxImage cut = maker.Make(*picture, wxRect(0, 0, whole.x, whole.y), target);
        cut.SetOption(wxIMAGE_OPTION_QUALITY, 90);
        cut.SaveFile(wxString::FromUTF8(output), wxBITMAP_TYPE_JPEG);
    };
    // Where our time goes: the cut-out itself (decode and resampling); the
    // rest is the JPEG save.
    auto cutOnly = [&] { maker.Make(*picture, wxRect(0, 0, whole.x, whole.y), target); };
    std::string rawResult;
    auto rawLibjpeg = [&] {
        rawResult = RawLibjpeg(jpeg, scale, target);
        std::ofstream(output, std::ios::binary) << rawResult;
    };
    // The sides take turns, so that a change in the machine's load meets
    // both alike; the best time of each counts.
    double ours = 1e9, cut = 1e9, raw = 1e9;
    for (int round = 0; round < 7; ++round) {
        ours = std::min(ours, bench::TimeBest(1, cutAndSave));
        raw = std::min(raw, bench::TimeBest(1, rawLibjpeg));
        cut = std::min(cut, bench::TimeBest(1, cutOnly));
    }
    std::printf("input: %s (%zu bytes), frame %d x %d, libjpeg scale %d/8\n", path.c_str(),
                jpeg.size(), target.x, target.y, scale);
    bench::PrintFigure("export cut-out (ours)", ours * 1000, "ms");
    bench::PrintFigure("export cut-out (ours)", 1.0 / ours, "pictures/s");
    bench::PrintFigure("  of which decode and resampling", cut * 1000, "ms");
    bench::PrintFigure("raw libjpeg decode + resample + encode", raw * 1000, "ms");
    bench::PrintFigure("raw libjpeg decode + resample + encode", 1.0 / raw, "pictures/s");
    const std::string djpeg = bench::FindTool("djpeg", "libjpeg-turbo-progs");
    const std::string cjpeg = bench::FindTool("cjpeg", "libjpeg-turbo-progs");
    if (!djpeg.empty() && !cjpeg.empty()) {
        const std::string ppm = bench::ScratchDir() + "scaled.ppm";
        const std::string scaleText = std::to_string(scale) + "/8";
        const double tools = bench::TimeBest(5, [&] {
            bench::RunQuiet({djpeg, "-scale", scaleText, "-outfile", ppm, path});
            bench::RunQuiet({cjpeg, "-quality", "90", "-outfile", output, ppm});
        });
        bench::PrintFigure("djpeg | cjpeg", tools * 1000, "ms");
        bench::PrintFigure("djpeg | cjpeg", 1.0 / tools, "pictures/s");
    }
    bench::PrintRatio("export-cutout-vs-libjpeg", ours / raw);
}

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp);
    wxInitializer wx(argc, argv);
    if (!wx.IsOk()) {
        std::printf("cannot start wxWidgets (run under xvfb-run)\n");
        return 1;
    }
    InstallImageHandlers();
    ResourceStore::SetInstallDirectory(wxString::FromUTF8(VELLORA_STAGE_DIR));
    if (!ResourceStore::IsValid()) {
        std::printf("the staged installation is not usable: %s\n", VELLORA_STAGE_DIR);
        return 1;
    }
    RegisterBuiltinObjects();
    RegisterFonts();
    RegisterShapes();
    TextElement::CaptureDefaults();
    // An argument picks one comparison: "save" or "cutout".
    const std::string only = argc > 1 ? argv[1] : "";
    if (only.empty() || only == "save")
        BenchBookSave();
    if (only.empty() || only == "cutout")
        BenchExportCutOut();
    return 0;
}
