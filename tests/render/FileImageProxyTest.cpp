// File and pre-shrinking image proxies: reduced decoding, what is held and
// counted, cut-outs from the pre-shrunk picture, file changes, and files
// that cannot be decoded. A counting wrapper around the JPEG and PNG
// handlers shows which decodes happen.

#include "tests/render/ImageMemoryFixture.h"

#include "foundation/RefPtr.h"
#include "foundation/platform/FileStatusScope.h"
#include "render/ImageLoading.h"
#include "render/JPEGLoadHandler.h"
#include "render/PNGLoadHandler.h"
#include "render/PreshrinkImageProxy.h"
#include "render/PreshrinkImageProxyFactory.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/ScopedTempDir.h"

#include <wx/image.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using fixtures::IsBlack;
using fixtures::NearColour;

namespace {

using fixtures::PixelAt;

// The sizes decoded so far, (-1, -1) for a failed decode.
struct DecodeLog {
    // Guards sizes. Each method locks for itself, so Count() followed by Last() is two separate
    // looks, not one consistent one.
    std::mutex mutex;
    std::vector<wxSize> sizes;

    size_t Count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return sizes.size();
    }
    // Gives (0, 0) when nothing was decoded, which stays apart from the (-1, -1) of a failed
    // decode.
    wxSize Last()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return sizes.empty() ? wxSize() : sizes.back();
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(mutex);
        sizes.clear();
    }
};

// Deriving from the real handler keeps its name, type and header reading as they are; just full
// decodes through LoadFile() leave an entry in the log.
template <typename Handler>
class CountingHandler : public Handler {
public:
    explicit CountingHandler(DecodeLog* log) : log_(log) {}

    bool LoadFile(wxImage* image, wxInputStream& stream, bool verbose, int index) override
    {
        // The decode runs before the lock is taken, so decodes on several threads do not wait for
        // each other. Entries therefore stand in the order in which decodes finish.
        const bool ok = Handler::LoadFile(image, stream, verbose, index);
        std::lock_guard<std::mutex> lock(log_->mutex);
        // A failure is logged too, so Count() tells attempts, not successes.
        log_->sizes.push_back(ok ? image->GetSize() : wxSize(-1, -1));
        return ok;
    }

private:
    // Not owned: the log has to outlive every decode made through this handler.
    DecodeLog* log_;
};

// Takes over the handler, which must come from new, since wxImage deletes its handlers. The old
// one has to go first: AddHandler() drops a handler whose type is already registered, and nothing
// would be counted.
void Replace(wxImageHandler* handler)
{
    wxImage::RemoveHandler(handler->GetName());
    wxImage::AddHandler(handler);
}

// Sets the access and the modification time alike, and returns false if the file system refuses.
// The nanoseconds let a test place two times within one second.
bool SetFileTime(const std::string& path, int64_t seconds, long nanoseconds)
{
    const timespec times[2] = {{time_t(seconds), nanoseconds}, {time_t(seconds), nanoseconds}};
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

// Looks at the middle of each quadrant, away from the borders where scaling and JPEG compression
// mix colours. At 480 x 360 the points are (120, 90), (360, 90), (120, 270) and (360, 270). A
// turned or mirrored picture fails.
void ExpectQuadrants(const wxImage& image)
{
    const int w = image.GetWidth(), h = image.GetHeight();
    EXPECT_TRUE(NearColour(PixelAt(image, w / 4, h / 4), *wxRED));
    EXPECT_TRUE(NearColour(PixelAt(image, 3 * w / 4, h / 4), *wxGREEN));
    EXPECT_TRUE(NearColour(PixelAt(image, w / 4, 3 * h / 4), *wxBLUE));
    EXPECT_TRUE(NearColour(PixelAt(image, 3 * w / 4, 3 * h / 4), *wxWHITE));
}

// A box to fit into, not a size to stretch to: 4000 x 3000 becomes 480 x 360, while 400 x 300 fits
// and stays as it is.
const wxSize kMaximum(480, 480);

} // namespace

// The two files in dir_ are shared by the tests, which just read them; a test that writes, touches
// or removes a file uses a folder of its own. The log belongs to the single test, so counts start
// at zero.
class FileProxyTest : public ImageMemoryTest {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new ScopedTempDir;
        // Orientation 6 recorded by the camera: it must come from the reduced decode.
        dir_->Write("photo.jpg", fixtures::SpliceApp1(fixtures::MakeJpeg(4000, 3000),
                                                      fixtures::MakeExifPayload(6, true)));
        dir_->Write("picture.png", fixtures::MakePng(400, 300));
    }

    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }

    void SetUp() override
    {
        ImageMemoryTest::SetUp();
        Replace(new CountingHandler<JPEGLoadHandler>(&log_));
        Replace(new CountingHandler<PNGLoadHandler>(&log_));
    }

    // The counting handlers point into log_, which goes with this test object, so no decode may
    // reach them once the test is over.
    void TearDown() override
    {
        InstallImageHandlers();
        ImageMemoryTest::TearDown();
    }

    static wxString Path(const std::string& name) { return dir_->WxFile(name); }

    // Makes a new proxy at each call, so nothing is decoded yet. The display name differs from the
    // file name, so that a mix-up of the two shows.
    static RefPtr<PreshrinkImageProxy> Proxy(const std::string& name, const wxSize& maximum = kMaximum)
    {
        return MakeRef<PreshrinkImageProxy>(Path(name), "shown", maximum, wxBITMAP_TYPE_ANY);
    }

    static ScopedTempDir* dir_;
    DecodeLog log_;
};

ScopedTempDir* FileProxyTest::dir_ = nullptr;

TEST_F(FileProxyTest, SmallPngIsHeldAsFullAndPreshrunkPicture)
{
    auto proxy = Proxy("picture.png");
    const ImagePtr preshrunk = proxy->GetPreshrunkImage();
    EXPECT_EQ(log_.Count(), 1u);
    EXPECT_EQ(preshrunk->GetSize(), wxSize(400, 300));
    EXPECT_EQ(proxy->GetSize(), wxSize(400, 300));
    EXPECT_EQ(proxy->GetOrientation(), 1);
    // The pointers are compared: a picture that fits the maximum is not copied for the pre-shrunk
    // one, both are the same object.
    EXPECT_EQ(proxy->LoadImage(), preshrunk);
    // Counted once as the full picture and once as the pre-shrunk one.
    EXPECT_EQ(GetLargeImageUse(), 2u * 400 * 300);
    // Asking for the size already held gives that same object, neither scaled nor decoded again.
    EXPECT_EQ(proxy->CreateImage(wxSize(400, 300)), preshrunk);
    EXPECT_EQ(log_.Count(), 1u);
    EXPECT_TRUE(proxy->IsOk());
    EXPECT_EQ(proxy->GetName(), "shown");
    EXPECT_EQ(proxy->GetFileName(), Path("picture.png"));
}

TEST_F(FileProxyTest, LargeJpegIsMeasuredFromTheReducedDecode)
{
    auto proxy = Proxy("photo.jpg");
    // The size told is that of the file, although the decode behind it gave fewer pixels. This
    // call and GetOrientation() share one decode.
    EXPECT_EQ(proxy->GetSize(), wxSize(4000, 3000));
    EXPECT_EQ(proxy->GetOrientation(), 6);
    ASSERT_EQ(log_.Count(), 1u);
    // At 1/8 the picture would be 500 x 375, and 375 is short of 480, hence 2/8.
    EXPECT_EQ(log_.Last(), wxSize(1000, 750)); // 2/8: the smallest that reaches 480 x 480
    EXPECT_EQ(proxy->GetPreshrunkSize(), wxSize(480, 360));
    // Only the pre-shrunk picture is held: no full picture.
    EXPECT_EQ(GetLargeImageUse(), 480u * 360);
    // The recorded orientation is reported but not applied: the quadrants are where the file has
    // them.
    ExpectQuadrants(*proxy->GetPreshrunkImage());
}

// A request beyond the pre-shrunk copy decodes the file again, at the
// smallest reduction that reaches it: a design page showing a 12-MP photo at
// 1,100 pixels must not hold the whole picture.
TEST_F(FileProxyTest, RequestsBeyondTheMaximumDecodeAtTheReductionThatReachesThem)
{
    struct Case {
        wxSize asked;
        wxSize decoded;
    };
    // The reduction goes in eighths of 4000 x 3000. For 1100 x 825, 2/8 gives a width of 1000,
    // which is too small, so 3/8 with 1500 is taken.
    const Case kCases[] = {
        {wxSize(640, 480), wxSize(1000, 750)},   // 2/8
        {wxSize(1100, 825), wxSize(1500, 1125)}, // 3/8
        {wxSize(4000, 3000), wxSize(4000, 3000)},
    };
    for (const Case& c : kCases) {
        auto proxy = Proxy("photo.jpg");
        // Lies within the 480 x 360 copy, so the one decode that makes this copy is enough.
        const ImagePtr small = proxy->GetImage(wxSize(320, 240));
        EXPECT_EQ(log_.Count(), 1u);
        EXPECT_EQ(small->GetSize(), wxSize(320, 240));
        ExpectQuadrants(*small);

        const ImagePtr large = proxy->GetImage(c.asked);
        ASSERT_EQ(log_.Count(), 2u);
        EXPECT_EQ(log_.Last(), c.decoded) << c.asked.x;
        EXPECT_EQ(large->GetSize(), c.asked);
        ExpectQuadrants(*large);
        proxy->Unload(kUnloadAll);
        // The counts above are absolute, so the next case needs an empty log.
        log_.Clear();
    }
}

TEST_F(FileProxyTest, CutOutsComeFromThePreshrunkPictureWhenSharpEnough)
{
    auto proxy = Proxy("photo.jpg");
    // Maps to (0, 0, 480, 360) of the pre-shrunk picture.
    const ImagePtr whole = proxy->GetSubImage(wxRect(0, 0, 4000, 3000), wxSize(300, 225));
    EXPECT_EQ(log_.Count(), 1u);
    EXPECT_EQ(whole->GetSize(), wxSize(300, 225));
    ExpectQuadrants(*whole);

    // Maps to a 48 x 36 cut, narrower than the 200 asked: the file is
    // decoded at the reduction whose cut reaches 200 x 150, 4/8.
    const ImagePtr detail = proxy->GetSubImage(wxRect(1000, 1000, 400, 300), wxSize(200, 150));
    ASSERT_EQ(log_.Count(), 2u);
    EXPECT_EQ(log_.Last(), wxSize(2000, 1500));
    EXPECT_EQ(detail->GetSize(), wxSize(200, 150));
    // The cut ends at (1400, 1300), before the quadrants meet at (2000, 1500), so it is red
    // throughout.
    EXPECT_TRUE(NearColour(PixelAt(*detail, 100, 75), *wxRED));

    // A cut across the quadrants' corner keeps them where they are.
    const ImagePtr corner = proxy->GetSubImage(wxRect(1000, 750, 2000, 1500), wxSize(1000, 750));
    // The earlier decode had the same reduction but was not kept, so the file is decoded a third
    // time. The cut is centred on (2000, 1500), which puts the quadrants' corner in its middle.
    ASSERT_EQ(log_.Count(), 3u);
    EXPECT_EQ(log_.Last(), wxSize(2000, 1500));
    ExpectQuadrants(*corner);
}

TEST_F(FileProxyTest, FileChangesUnloadWhenTheWholeSecondDiffers)
{
    ScopedTempDir dir;
    const std::string path = dir.Write("p.png", fixtures::MakePng(40, 30));
    struct Case {
        int64_t seconds;
        long nanoseconds;
        int64_t laterSeconds;
        long laterNanoseconds;
        bool unloads;
    };
    // Whole seconds decide, not the distance: the first pair is almost 0.9 seconds apart and
    // counts as unchanged, the third is one nanosecond apart and counts as changed. That pair also
    // goes back in time, so a file that became older is a change too.
    const Case kCases[] = {
        {1700000000, 100, 1700000000, 900000000, false},
        {1700000000, 100, 1700000001, 100, true},
        {1700000001, 0, 1700000000, 999999999, true},
        {(int64_t(1) << 31) + 100, 0, (int64_t(1) << 31) + 101, 0, true}, // after 2038
    };
    for (const Case& c : kCases) {
        ASSERT_TRUE(SetFileTime(path, c.seconds, c.nanoseconds));
        auto proxy = MakeRef<PreshrinkImageProxy>(wxString::FromUTF8(path), "", kMaximum, wxBITMAP_TYPE_ANY);
        proxy->UpdateModificationTime();
        // wxDateTime counts in milliseconds, hence the division.
        EXPECT_EQ(proxy->GetModificationTime().GetValue().GetValue() / 1000, c.seconds);
        // Fills the cache and the pre-shrunk picture; without it both sizes below would be (0, 0)
        // whether or not anything was unloaded.
        proxy->GetImage(wxSize(20, 15));
        ASSERT_TRUE(SetFileTime(path, c.laterSeconds, c.laterNanoseconds));
        // Has to be asked before the update below, which records the new time and so ends the
        // difference.
        EXPECT_EQ(proxy->HasChanged(), c.unloads) << c.seconds;
        proxy->UpdateModificationTime();
        EXPECT_EQ(proxy->GetCachedImageSize() == wxSize(0, 0), c.unloads) << c.seconds;
        EXPECT_EQ(proxy->GetPreshrunkSize() == wxSize(0, 0), c.unloads) << c.seconds;
        EXPECT_FALSE(proxy->HasChanged());
        proxy->Unload(kUnloadAll);
    }
}

TEST_F(FileProxyTest, HasChangedNeedsARecordedTimeAndTheFile)
{
    ScopedTempDir dir;
    const std::string path = dir.Write("p.png", fixtures::MakePng(4, 4));
    auto proxy = MakeRef<PreshrinkImageProxy>(wxString::FromUTF8(path), "", kMaximum, wxBITMAP_TYPE_ANY);
    ASSERT_TRUE(SetFileTime(path, 1600000000, 0));
    EXPECT_FALSE(proxy->HasChanged()); // nothing recorded yet
    // Any recorded time other than the file's will do, here an earlier one; the constructor takes
    // milliseconds.
    proxy->SetModificationTime(wxDateTime(wxLongLong(int64_t(1500000000) * 1000)));
    EXPECT_TRUE(proxy->HasChanged());
    ASSERT_EQ(unlink(path.c_str()), 0);
    EXPECT_FALSE(proxy->HasChanged()); // the file is missing

    auto missing = MakeRef<PreshrinkImageProxy>(dir.WxFile("none.png"), "", kMaximum, wxBITMAP_TYPE_ANY);
    EXPECT_FALSE(missing->GetModificationTime().IsValid());
}

TEST_F(FileProxyTest, UndecodableFileGivesBlackProductsUntilRepaired)
{
    ScopedTempDir dir;
    const std::string path = dir.Write("broken.png", "this is no picture");
    auto proxy = MakeRef<PreshrinkImageProxy>(wxString::FromUTF8(path), "", kMaximum, wxBITMAP_TYPE_ANY);
    // (-1, -1) means that the size cannot be known, whereas (0, 0) from the cache getters means
    // that nothing is held.
    EXPECT_EQ(proxy->GetSize(), wxSize(-1, -1));
    EXPECT_EQ(proxy->GetOrientation(), 1);
    EXPECT_FALSE(proxy->IsOk());

    // A failed decode still gives a picture of the size asked for, so callers need no null check
    // here.
    const ImagePtr image = proxy->GetImage(wxSize(50, 40));
    EXPECT_EQ(image->GetSize(), wxSize(50, 40));
    EXPECT_TRUE(IsBlack(*image));
    // A cut-out of a picture whose size is unknown: black, never a cut.
    const ImagePtr cut = proxy->GetSubImage(wxRect(10, 10, 100, 100), wxSize(20, 20));
    EXPECT_EQ(cut->GetSize(), wxSize(20, 20));
    EXPECT_TRUE(IsBlack(*cut));
    const ImagePtr large = proxy->GetImage(wxSize(800, 600));
    EXPECT_TRUE(IsBlack(*large));

    dir.Write("broken.png", fixtures::MakePng(400, 300));
    EXPECT_TRUE(IsBlack(*proxy->GetImage(wxSize(50, 40)))); // still the cached stand-in
    proxy->Unload(kUnloadBeneath);
    EXPECT_TRUE(proxy->IsOk());
    EXPECT_EQ(proxy->GetSize(), wxSize(400, 300));
    // The same size as the black picture above, which shows that the unload dropped the scaled
    // products along with the failure.
    ExpectQuadrants(*proxy->GetImage(wxSize(50, 40)));
    ExpectQuadrants(*proxy->GetSubImage(wxRect(0, 0, 400, 300), wxSize(40, 30)));
}

TEST_F(FileProxyTest, BadFilesGiveThePlaceholder)
{
    ScopedTempDir dir;
    const std::string jpeg = fixtures::MakeJpeg(64, 48);
    std::string bomb = fixtures::MakePng(8, 8);
    // In a PNG the width and height follow the 8-byte signature and the 8 bytes of chunk length
    // and type, hence offset 16. The length 8 is given because the text holds zero bytes, at which
    // a plain C string would end.
    bomb.replace(16, 8, std::string("\x00\x01\x86\xA0\x00\x01\x86\xA0", 8)); // claims 100000 x 100000
    struct Case {
        std::string name, bytes;
    };
    const Case kCases[] = {
        {"truncated.jpg", jpeg.substr(0, jpeg.size() / 2)},
        {"bomb.png", bomb},
        {"empty.jpg", ""},
    };
    for (const Case& c : kCases) {
        dir.Write(c.name, c.bytes);
        auto proxy = MakeRef<PreshrinkImageProxy>(dir.WxFile(c.name), "", kMaximum, wxBITMAP_TYPE_ANY);
        EXPECT_EQ(proxy->GetSize(), wxSize(-1, -1)) << c.name;
        EXPECT_FALSE(proxy->IsOk()) << c.name;
        EXPECT_TRUE(IsBlack(*proxy->GetImage(wxSize(16, 12)))) << c.name;
    }
    auto missing = MakeRef<PreshrinkImageProxy>(dir.WxFile("missing.jpg"), "", kMaximum, wxBITMAP_TYPE_ANY);
    EXPECT_FALSE(missing->IsOk());
    EXPECT_EQ(missing->GetSize(), wxSize(-1, -1));
}

// With a maximum of (-1, -1) nothing is shrunk: the full, the scaled and the pre-shrunk request
// all give one object from one decode.
TEST_F(FileProxyTest, FileProxyWithoutMaximumServesTheFullPicture)
{
    auto proxy = Proxy("picture.png", wxSize(-1, -1));
    const ImagePtr full = proxy->LoadImage();
    EXPECT_EQ(proxy->GetImage(wxSize(400, 300)), full);
    EXPECT_EQ(proxy->GetPreshrunkImage(), full);
    EXPECT_EQ(log_.Count(), 1u);
}

// Paths reach the file system as UTF-8 bytes, whatever their characters.
TEST_F(FileProxyTest, PathsOfAnyCharactersFindTheirFiles)
{
    // The second literal is split before the "e" because that is a hex digit too, and the escape
    // would swallow it.
    const char* const kNames[] = {
        "plain.png",
        "Gr\xC3\xBC\xC3\x9F""e aus M\xC3\xBCnchen.png", // two-byte characters after ASCII
        "\xE2\x82\xAC-Kurs.png",                          // a three-byte character first
        "\xF0\x9F\x8C\x85 Sonnenaufgang.png",            // beyond the basic plane
    };
    ScopedTempDir dir;
    for (const char* name : kNames) {
        SCOPED_TRACE(name);
        dir.Write(name, fixtures::MakePng(40, 30));
        auto proxy = MakeRef<FileImageProxy>(dir.WxFile(name), "", wxBITMAP_TYPE_ANY);
        EXPECT_TRUE(proxy->IsOk());
        EXPECT_EQ(proxy->GetSize(), wxSize(40, 30));
        EXPECT_EQ(std::string(proxy->GetFileName().utf8_str()), dir.File(name));
    }
}

TEST_F(FileProxyTest, FactoryMakesPreshrinkingProxies)
{
    PreshrinkImageProxyFactory factory(kMaximum);
    RefPtr<ImageProxy> proxy = factory.GetProxy(Path("picture.png"), "shown", wxBITMAP_TYPE_ANY);
    auto* preshrink = dynamic_cast<PreshrinkImageProxy*>(proxy.get());
    ASSERT_NE(preshrink, nullptr);
    EXPECT_EQ(preshrink->GetMaximumSize(), kMaximum);
    EXPECT_EQ(proxy->GetFileName(), Path("picture.png"));
    // Gives up the test's reference before the purge, so it does not keep the proxy in use. The
    // raw pointer preshrink must not be used from here on.
    proxy.reset();
    factory.PurgeUnused();
}

TEST_F(FileProxyTest, LoadabilityAndSizeComeFromTheHeaderWithoutDecoding)
{
    // The pre-shrinking proxy too: asking whether a picture loads is no
    // reason to decode it.
    auto photo = Proxy("photo.jpg");
    // Comes first on purpose: it reads the header, from which the size and orientation below are
    // then answered. GetSize() on a fresh pre-shrinking proxy would decode.
    EXPECT_TRUE(photo->IsLoadable());
    EXPECT_EQ(photo->GetSize(), wxSize(4000, 3000));
    EXPECT_EQ(photo->GetOrientation(), 6);
    auto png = MakeRef<FileImageProxy>(Path("picture.png"), "", wxBITMAP_TYPE_ANY);
    EXPECT_EQ(png->GetSize(), wxSize(400, 300));
    EXPECT_TRUE(png->IsLoadable());
    EXPECT_EQ(log_.Count(), 0u);
    EXPECT_EQ(photo->GetPreshrunkSize(), wxSize(0, 0));
    // What is drawn later is decoded then, at the size the header told.
    EXPECT_EQ(png->GetImage(wxSize(400, 300))->GetSize(), wxSize(400, 300));
    EXPECT_EQ(log_.Count(), 1u);

    // A file cut short is decoded to find out, and fails.
    ScopedTempDir dir;
    const std::string jpeg = fixtures::MakeJpeg(64, 48);
    const std::string path = dir.Write("kaputt.jpg", jpeg.substr(0, 300));
    auto broken = MakeRef<PreshrinkImageProxy>(wxString::FromUTF8(path), "", kMaximum, wxBITMAP_TYPE_ANY);
    EXPECT_FALSE(broken->IsLoadable());
    // One decode for the PNG drawn above and one for this failed attempt.
    EXPECT_EQ(log_.Count(), 2u);
    EXPECT_EQ(log_.Last(), wxSize(-1, -1));
    EXPECT_EQ(broken->GetSize(), wxSize(-1, -1));
    // Repaired: the placeholder stands until the file may be tried again.
    dir.Write("kaputt.jpg", jpeg);
    EXPECT_FALSE(broken->IsLoadable());
    broken->Unload(kUnloadBeneath);
    EXPECT_TRUE(broken->IsLoadable());
    EXPECT_EQ(broken->GetSize(), wxSize(64, 48));
    // Still two: once the header can be read, the repaired file is answered without a decode.
    EXPECT_EQ(log_.Count(), 2u);

    // Known size, file gone: no longer loadable.
    ASSERT_EQ(unlink(path.c_str()), 0);
    EXPECT_FALSE(broken->IsLoadable());
    auto missing = MakeRef<FileImageProxy>(dir.WxFile("missing.jpg"), "", wxBITMAP_TYPE_ANY);
    EXPECT_FALSE(missing->IsLoadable());
}

TEST_F(FileProxyTest, InAFileStatusScopeEachFileIsLookedAtOnce)
{
    ScopedTempDir dir;
    const std::string path = dir.Write("p.png", fixtures::MakePng(4, 4));
    ASSERT_TRUE(SetFileTime(path, 1600000000, 0));
    auto proxy = MakeRef<FileImageProxy>(wxString::FromUTF8(path), "", wxBITMAP_TYPE_ANY);
    {
        FileStatusScope files;
        // This is the look that the scope remembers; it also records the time that HasChanged() is
        // compared with further down.
        proxy->UpdateModificationTime();
        ASSERT_EQ(unlink(path.c_str()), 0);
        // The first look answers for the rest of the scope, on this thread.
        EXPECT_TRUE(proxy->IsOk());
        // Starts as true, so the false expected below must come from the other thread, which has
        // no scope of its own and looks at the disk.
        bool seenElsewhere = true;
        std::thread other([&] { seenElsewhere = proxy->IsOk(); });
        other.join();
        EXPECT_FALSE(seenElsewhere);
        {
            // A nested scope neither starts afresh nor, when it closes, ends what the outer one
            // remembers.
            FileStatusScope nested;
            EXPECT_TRUE(proxy->IsOk());
        }
        EXPECT_TRUE(proxy->IsOk());
    }
    EXPECT_FALSE(proxy->IsOk());
    {
        FileStatusScope files;
        // A missing file is remembered as well, so the one written next stays unseen until this
        // scope closes.
        EXPECT_FALSE(proxy->IsOk());
        dir.Write("p.png", fixtures::MakePng(4, 4));
        // The time must differ from the recorded 1600000000 by whole seconds, or the last scope
        // would find no change.
        ASSERT_TRUE(SetFileTime(path, 1600000100, 0));
        EXPECT_FALSE(proxy->HasChanged());
        EXPECT_FALSE(proxy->IsOk());
    }
    FileStatusScope files;
    EXPECT_TRUE(proxy->HasChanged());
    EXPECT_TRUE(proxy->IsOk());
}
