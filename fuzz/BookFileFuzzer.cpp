// Book files come from users, other machines and the template server. Any
// bytes read as a book file through BookParser must end without a crash or
// a sanitizer report, and leave no node of the book model alive once the
// book (if any) is released. A confined reader must never ask for a picture
// outside its folder.
//
// The reader runs on a worker thread, as the book loader does: text boxes
// made there take the defaults captured on the GUI thread instead of asking
// the toolkit, so no display is needed. Text is measured by the recording
// context of the tests. wx assertions abort.

#include "foundation/StatefulParser.h"
#include "model/BookFactory.h"
#include "model/BookNode.h"
#include "model/BookParser.h"
#include "model/TextElement.h"
#include "render/BuiltinObjects.h"
#include "tests/support/BookFileFixtures.h"
#include "tests/support/RecordingRenderContext.h"

#include <wx/debug.h>
#include <wx/init.h>

#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

namespace {

void AbortOnAssert(const wxString&, int, const wxString&, const wxString&, const wxString&)
{
    std::abort();
}

// Picture paths the confined reader resolves must lie inside this folder.
const char kFolder[] = "/vellora-fuzz/paket/";

class ConfinedImages : public ImageProxyFactory {
public:
    RefPtr<ImageProxy> GetProxy(const wxString& path, const wxString& name,
                                wxBitmapType type) override
    {
        if (!path.StartsWith(kFolder) || path.find("/../") != wxString::npos)
            std::abort();
        return MakeRef<FileImageProxy>(path, name, type);
    }
};

// One loader thread for the whole run: a thread per input would cost more
// than the read.
class Loader {
public:
    Loader() : thread_([this] { Loop(); }) {}

    void Run(std::function<void()> job)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        job_ = std::move(job);
        changed_.notify_all();
        changed_.wait(lock, [this] { return !job_; });
    }

private:
    void Loop()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return bool(job_); });
            job_();
            job_ = nullptr;
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> job_;
    std::thread thread_;
};

struct Setup {
    RecordingImageFactory images;
    ConfinedImages confinedImages;
    std::unique_ptr<BookFactory> factory = MakeTestBookFactory(&images);
    std::unique_ptr<BookFactory> confinedFactory = MakeTestBookFactory(&confinedImages);
    Loader loader;
};

Setup* setup = nullptr;

void ReadOnce(BookFactory* factory, bool confined, const uint8_t* data, size_t size)
{
    BookParser reader(factory);
    if (confined)
        reader.ConfinePicturesTo(kFolder);
    else
        reader.SetBookPath("/vellora-fuzz/buch.vl");
    StatefulParser parser(&reader);
    if (!parser.Parse(reinterpret_cast<const char*>(data), static_cast<int>(size), true))
        return;
    RefPtr<Book> book = reader.GetBook();
    if (book && reader.GetErrors().GetCount() != 1)
        std::abort(); // a book comes only from a read without refusals
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer wx;
    wxSetAssertHandler(AbortOnAssert);
    RegisterBuiltinObjects();
    static RecordingRenderContext measuring;
    TextElement::SetMeasuringContextForTesting(&measuring);
    setup = new Setup;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > size_t(std::numeric_limits<int>::max()))
        return 0;
    // The first byte chooses the plain or the confined reader.
    const bool confined = size > 0 && (data[0] & 1) != 0;
    BookFactory* factory = confined ? setup->confinedFactory.get() : setup->factory.get();
    setup->loader.Run([=] { ReadOnce(factory, confined, data, size); });
    setup->images.Clear();
    if (BookNode::GetInstanceCount() != 0)
        std::abort();
    return 0;
}
