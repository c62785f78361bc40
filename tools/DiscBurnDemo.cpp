// vellora-burn-disc: burns files onto a disc image the way the export page
// burns an order, then reads the image back.
//
//   vellora-burn-disc <image file> <file>...
//
// The image is a "stdio:" pseudo-drive of libburn (VELLORA_BURN_DRIVE is set
// for this run); the folder must exist and the file must not hold a disc
// yet. Every file goes onto the disc under its own file name through the
// disc strategy. Prints the strategy's status text, the finished flag and
// any error texts, then the image's volume id and its files with their
// sizes as libisofs reads them back (Rock Ridge names).

#include "delivery/CDStrategy.h"

#include <stdint.h> // libisofs.h needs it first

#include <libisofs/libisofs.h>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

const wxEventTypeTag<wxCommandEvent> kFinished(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> kProgress(wxNewEventType());

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// Prints the volume id and the files of the root folder; false when the
// image cannot be read.
bool ListImage(const std::string& path)
{
    if (iso_init() < 0)
        return false;
    bool read = false;
    IsoDataSource* source = nullptr;
    IsoReadOpts* options = nullptr;
    IsoImage* image = nullptr;
    if (iso_data_source_new_from_file(path.c_str(), &source) >= 0 &&
        iso_read_opts_new(&options, 0) >= 0 && iso_image_new("", &image) >= 0 &&
        iso_image_import(image, source, options, nullptr) >= 0) {
        std::printf("volume id: %s\n", iso_image_get_volume_id(image));
        IsoDirIter* files = nullptr;
        if (iso_dir_get_children(iso_image_get_root(image), &files) >= 0) {
            IsoNode* node = nullptr;
            while (iso_dir_iter_next(files, &node) == 1) {
                const long long size = iso_node_get_type(node) == LIBISO_FILE
                    ? static_cast<long long>(iso_file_get_size(reinterpret_cast<IsoFile*>(node)))
                    : 0;
                std::printf("  %s  %lld bytes\n", iso_node_get_name(node), size);
            }
            iso_dir_iter_free(files);
            read = true;
        }
    }
    if (image)
        iso_image_unref(image);
    if (options)
        iso_read_opts_free(options);
    if (source)
        iso_data_source_unref(source);
    iso_finish();
    return read;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: vellora-burn-disc <image file> <file>...\n");
        return 2;
    }
    wxInitializer wx;
    if (!wx.IsOk()) {
        std::fprintf(stderr, "wxWidgets could not start\n");
        return 1;
    }
    wxFileName imageName(wxString::FromUTF8(argv[1]));
    imageName.MakeAbsolute();
    const std::string image = Utf8(imageName.GetFullPath());
    setenv("VELLORA_BURN_DRIVE", ("stdio:" + image).c_str(), 1);

    int finished = -1;
    wxEvtHandler receiver;
    receiver.Bind(kFinished, [&finished](wxCommandEvent& event) { finished = event.GetInt(); });
    {
        CDStrategy strategy;
        for (int i = 2; i < argc; ++i) {
            wxFileName file(wxString::FromUTF8(argv[i]));
            file.MakeAbsolute();
            if (!strategy.AddFile(file.GetFullPath(), file.GetFullName()))
                std::printf("not added: %s\n", argv[i]);
        }
        std::printf("%s\n", Utf8(strategy.GetStatusText()).c_str());
        int result = strategy.SelectFile(0);
        if (result == kTransferReady)
            result = strategy.StartFile(&receiver, kFinished, kProgress, 100);
        if (result == kTransferReady) {
            while (finished < 0) {
                wxAppConsole::GetInstance()->ProcessPendingEvents();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            std::printf("finished: %d\n", finished);
        } else {
            std::printf("result: %d\n", result);
        }
        const ErrorList& errors = strategy.GetErrors();
        if (errors.HasErrors())
            std::printf("%s", Utf8(errors.GetText(100)).c_str());
        if (finished != 1)
            return 1;
    }
    if (!ListImage(image)) {
        std::fprintf(stderr, "the image cannot be read: %s\n", image.c_str());
        return 1;
    }
    return 0;
}
