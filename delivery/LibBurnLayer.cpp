#include "delivery/LibBurnLayer.h"

#include "foundation/platform/FileDescriptor.h"
#include "foundation/platform/FileSystem.h"
#include "foundation/platform/WorkFileNames.h"

#include <stdint.h> // libisofs.h needs it first

#include <libburn/libburn.h>
#include <libisofs/libisofs.h>


#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// WriteDisc's answers besides 0 (started) and 1 (does not fit).
constexpr int kNotStarted = 3;
// The code of the debug message libburn's writing thread leaves last.
constexpr int kWriterEnded = 0x00020178;

std::atomic<unsigned> writerEndBoundForTesting{0};
std::atomic<bool> dropEndMessageForTesting{false};
std::atomic<unsigned> stallBoundForTesting{0};

std::chrono::milliseconds WriterEndBound()
{
    const unsigned testing = writerEndBoundForTesting.load();
    return testing != 0 ? std::chrono::milliseconds(testing)
                        : std::chrono::seconds(LibBurnLayer::kWriterEndBoundSeconds);
}

std::chrono::milliseconds StallBound()
{
    const unsigned testing = stallBoundForTesting.load();
    return testing != 0 ? std::chrono::milliseconds(testing)
                        : std::chrono::seconds(LibBurnLayer::kStallBoundSeconds);
}

constexpr const char* kDriveVariable = "VELLORA_BURN_DRIVE";
constexpr const char* kPseudoDrivePrefix = "stdio:";
// What an image file's work file name ends with while its run writes it.
constexpr char kImageWorkSuffix[] = ".part";

// The image file a "stdio:" address names, when the burn goes through a
// work file beside it: a missing or plain file (a device is written as it
// is); "" otherwise.
std::string ImageFileOf(const std::string& address)
{
    if (address.compare(0, std::strlen(kPseudoDrivePrefix), kPseudoDrivePrefix) != 0)
        return std::string();
    const std::string path = address.substr(std::strlen(kPseudoDrivePrefix));
    const FileInfo info = GetEntryInfo(path);
    const bool plain = info.kind == FileKind::kRegular ||
                       (info.kind == FileKind::kNone && info.error == ENOENT);
    return plain && !NameOfPath(path).empty() ? path : std::string();
}

// Removes the work files of `image` whose run is gone: their lock is free.
void RemoveAbandonedImagesOf(const std::string& image)
{
    const std::string folder = FolderOfPath(image);
    const std::string name = NameOfPath(image);
    std::vector<FolderEntry> entries;
    if (!ListFolder(folder, &entries))
        return;
    for (const FolderEntry& entry : entries) {
        if (entry.kind != FileKind::kRegular ||
            !IsWorkFileName(entry.name, name, kImageWorkSuffix))
            continue;
        const std::string path = folder + "/" + entry.name;
        const FileDescriptor file(LockFileIfUnclaimed(path));
        if (file.IsOpen())
            RemoveFile(path);
    }
}

// libburn and libisofs take C strings they do not change, but declare char*.
std::vector<char> Writable(const char* text)
{
    return std::vector<char>(text, text + std::strlen(text) + 1);
}

std::mutex librariesMutex;
int libraryUsers = 0;

bool AcquireLibraries()
{
    std::lock_guard<std::mutex> lock(librariesMutex);
    if (libraryUsers == 0) {
        if (burn::burn_initialize() != 1)
            return false;
        std::vector<char> never = Writable("NEVER");
        std::vector<char> debug = Writable("DEBUG");
        std::vector<char> prefix = Writable("vellora: ");
        // Debug messages are queued: the end of a writing thread is told
        // only there (see WriterEnded).
        burn::burn_msgs_set_severities(debug.data(), never.data(), prefix.data());
        if (iso_init() < 0) {
            burn::burn_finish();
            return false;
        }
        iso_set_msgs_severities(never.data(), never.data(), prefix.data());
        // Names arrive as UTF-8 whatever the process's locale says.
        std::vector<char> utf8 = Writable("UTF-8");
        iso_set_local_charset(utf8.data(), 0);
    }
    ++libraryUsers;
    return true;
}

void ReleaseLibraries()
{
    std::lock_guard<std::mutex> lock(librariesMutex);
    if (--libraryUsers == 0) {
        iso_finish();
        burn::burn_finish();
    }
}

// A user of the libraries that never goes: a run whose libburn thread may
// still be at work holds them until the process ends.
void HoldLibrariesForever()
{
    std::lock_guard<std::mutex> lock(librariesMutex);
    ++libraryUsers;
}

// What one writing run holds until the drive is idle again.
struct WriteJob {
    burn::burn_source* source = nullptr;
    burn::burn_write_opts* options = nullptr;
    burn::burn_disc* disc = nullptr;
    burn::burn_session* session = nullptr;
    burn::burn_track* track = nullptr;
    bool started = false;

    ~WriteJob()
    {
        // libisofs makes the image on a thread of its own as soon as the
        // source exists; a run that never read it must stop that thread.
        if (source && !started && source->cancel)
            source->cancel(source);
        if (options)
            burn::burn_write_opts_free(options);
        if (disc)
            burn::burn_disc_free(disc);
        if (session)
            burn::burn_session_free(session);
        if (track)
            burn::burn_track_free(track);
        if (source)
            burn::burn_source_free(source);
    }
};

// What an unfinished run's libburn thread may still use: kept, and never
// freed, until the process ends (reachable, so not reported as a leak).
std::mutex keptMutex;
std::vector<void*>& Kept()
{
    static auto* const kept = new std::vector<void*>;
    return *kept;
}

void KeepForever(void* what)
{
    std::lock_guard<std::mutex> lock(keptMutex);
    Kept().push_back(what);
}

struct LibBurnSession {
    IsoImage* image = nullptr;
    // The drives of the last scan, or the grabbed "stdio:" drive.
    burn::burn_drive_info* drives = nullptr;
    unsigned driveCount = 0;
    std::string pseudoDrive; // the "stdio:" address, when one is used
    burn::burn_drive* drive = nullptr;  // the grabbed drive
    burn::burn_drive_info* driveInfo = nullptr;
    // An image file written through a work file beside it: the image's
    // path, the work file (locked while it is this session's) and whether
    // it took the image's name. Written by the watcher only before its
    // completion, read only after it was joined.
    std::string imageFile;
    std::string workFile;
    FileDescriptor workLock;
    bool imagePlaced = false;
    std::thread watcher;
    // Set by the watcher of a run whose end never came. The drive then stays
    // taken, and nothing addresses it any more.
    std::atomic<bool> unfinished{false};
    // While a run goes on; and whether CancelWrite asked it to stop.
    std::atomic<bool> running{false};
    std::atomic<bool> cancelRequested{false};

    void JoinWatcher()
    {
        if (watcher.joinable())
            watcher.join();
    }

    // Makes a new, locked work file for `image`; false when none can be
    // made there (a missing or read-only folder: no burner).
    bool MakeWorkFile(const std::string& image)
    {
        const std::string folder = FolderOfPath(image) + "/";
        const std::string name = NameOfPath(image);
        for (int attempt = 0; attempt < 16; ++attempt) {
            const std::string path = folder + MakeWorkFileName(name, kImageWorkSuffix);
            FileDescriptor file(CreateLockedFile(path, 0666, true));
            if (!file.IsOpen()) {
                if (errno == EEXIST)
                    continue;
                return false;
            }
            imageFile = image;
            workFile = path;
            workLock = std::move(file);
            imagePlaced = false;
            return true;
        }
        return false;
    }

    // Removes the work file unless it became the image.
    void DropWorkFile()
    {
        if (!workFile.empty() && !imagePlaced)
            RemoveFile(workFile);
        workLock.Close();
        workFile.clear();
        imageFile.clear();
        imagePlaced = false;
    }

    // Lets go of the grabbed drive, after a run on it has ended.
    void ReleaseDrive(bool eject)
    {
        JoinWatcher();
        if (unfinished) {
            // libburn's thread of that run may still use the drive and its
            // record: neither is touched again.
            unfinished = false;
            if (drives)
                KeepForever(drives);
            drives = nullptr;
            driveCount = 0;
            drive = nullptr;
            driveInfo = nullptr;
            DropWorkFile();
        }
        if (!drive)
            return;
        const bool pseudo = !pseudoDrive.empty();
        burn::burn_drive_release(drive, eject && !pseudo ? 1 : 0);
        drive = nullptr;
        driveInfo = nullptr;
        DropWorkFile();
        if (pseudo)
            FreeDrives();
    }

    void FreeDrives()
    {
        if (drives)
            burn::burn_drive_info_free(drives);
        drives = nullptr;
        driveCount = 0;
    }

    void ForgetDrives()
    {
        ReleaseDrive(false);
        FreeDrives();
    }
};

// Empties libburn's message queue; true when it held the message of a
// writing thread that has ended. After a failed run libburn reports the
// drive idle while that thread still goes on for a while (and then touches
// the drive and the library's messages), so the drive must not be released
// nor the library finished before this message came.
bool WriterEnded()
{
    std::vector<char> all = Writable("ALL");
    std::vector<char> text(BURN_MSGS_MESSAGE_LEN);
    char severity[80];
    int code = 0;
    int osErrno = 0;
    bool ended = false;
    while (burn::burn_msgs_obtain(all.data(), &code, text.data(), &osErrno, severity) == 1)
        ended = ended || code == kWriterEnded;
    return ended && !dropEndMessageForTesting.load();
}

// Removes the image file a run of `result` wrote, when the run failed and
// the "stdio:" drive is a plain file (a device stays).
void RemoveFailedImage(int result, const std::string& imageFile)
{
    if (result == 0 || imageFile.empty() || GetEntryInfo(imageFile).kind != FileKind::kRegular)
        return;
    RemoveFile(imageFile);
}

LibBurnSession* SessionOf(BurnHandle handle)
{
    return static_cast<LibBurnSession*>(handle);
}

burn::burn_drive* DriveOf(BurnHandle handle)
{
    LibBurnSession* session = SessionOf(handle);
    return session && !session->unfinished ? session->drive : nullptr;
}

} // namespace

void LibBurnLayer::SetWriterEndWaitForTesting(unsigned milliseconds, bool dropEndMessage)
{
    writerEndBoundForTesting.store(milliseconds);
    dropEndMessageForTesting.store(dropEndMessage);
}

void LibBurnLayer::SetStallBoundForTesting(unsigned milliseconds)
{
    stallBoundForTesting.store(milliseconds);
}

void LibBurnLayer::RemoveAbandonedImages()
{
    const char* named = std::getenv(kDriveVariable);
    const std::string image = named ? ImageFileOf(named) : std::string();
    if (!image.empty())
        RemoveAbandonedImagesOf(image);
}

LibBurnLayer& LibBurnLayer::Instance()
{
    static LibBurnLayer layer;
    return layer;
}

BurnHandle LibBurnLayer::Init()
{
    if (!AcquireLibraries())
        return nullptr;
    auto session = std::make_unique<LibBurnSession>();
    if (iso_image_new("", &session->image) < 0) {
        ReleaseLibraries();
        return nullptr;
    }
    return session.release();
}

void LibBurnLayer::Close(BurnHandle handle)
{
    std::unique_ptr<LibBurnSession> session(SessionOf(handle));
    if (!session)
        return;
    session->ForgetDrives();
    iso_image_unref(session->image);
    session.reset();
    ReleaseLibraries();
}

int LibBurnLayer::GetDeviceCount(BurnHandle handle)
{
    LibBurnSession* session = SessionOf(handle);
    if (!session)
        return 0;
    session->ForgetDrives();
    const char* named = std::getenv(kDriveVariable);
    if (named && std::strncmp(named, kPseudoDrivePrefix, std::strlen(kPseudoDrivePrefix)) == 0) {
        session->pseudoDrive = named;
        return 1;
    }
    session->pseudoDrive.clear();
    unsigned count = 0;
    int scanned = 0;
    // The scan answers 0 while it is not complete.
    while ((scanned = burn::burn_drive_scan(&session->drives, &count)) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (scanned < 0) {
        session->drives = nullptr;
        return 0;
    }
    session->driveCount = count;
    return static_cast<int>(count);
}

bool LibBurnLayer::SelectDevice(BurnHandle handle, int index)
{
    LibBurnSession* session = SessionOf(handle);
    if (!session)
        return false;
    session->ReleaseDrive(false);
    if (!session->pseudoDrive.empty()) {
        if (index != 0)
            return false;
        session->FreeDrives();
        // An image file is written under a work file's name: what killed
        // burns left there goes first.
        std::string grab = session->pseudoDrive;
        const std::string image = ImageFileOf(session->pseudoDrive);
        if (!image.empty()) {
            RemoveAbandonedImagesOf(image);
            if (!session->MakeWorkFile(image))
                return false;
            grab = kPseudoDrivePrefix + session->workFile;
        }
        std::vector<char> address = Writable(grab.c_str());
        if (burn::burn_drive_scan_and_grab(&session->drives, address.data(), 1) != 1) {
            session->FreeDrives();
            session->DropWorkFile();
            return false;
        }
        session->driveInfo = &session->drives[0];
    } else {
        if (index < 0 || static_cast<unsigned>(index) >= session->driveCount)
            return false;
        burn::burn_drive_info* info = &session->drives[index];
        if (burn::burn_drive_grab(info->drive, 1) != 1)
            return false;
        session->driveInfo = info;
    }
    session->drive = session->driveInfo->drive;
    return true;
}

bool LibBurnLayer::IsBurner(BurnHandle handle)
{
    LibBurnSession* session = SessionOf(handle);
    if (!session || !session->drive)
        return false;
    // Role 1 is a real drive; the others are files, which always take data.
    if (burn::burn_drive_get_drive_role(session->drive) != 1)
        return true;
    const burn::burn_drive_info& info = *session->driveInfo;
    return info.write_cdr || info.write_cdrw || info.write_dvdr || info.write_dvdram;
}

bool LibBurnLayer::IsUnitReady(BurnHandle handle)
{
    burn::burn_drive* drive = DriveOf(handle);
    if (!drive)
        return false;
    const burn::burn_disc_status status = burn::burn_disc_get_status(drive);
    return status != burn::BURN_DISC_EMPTY && status != burn::BURN_DISC_UNREADY;
}

bool LibBurnLayer::IsWritable(BurnHandle handle)
{
    burn::burn_drive* drive = DriveOf(handle);
    if (!drive)
        return false;
    const burn::burn_disc_status status = burn::burn_disc_get_status(drive);
    return status == burn::BURN_DISC_BLANK || status == burn::BURN_DISC_APPENDABLE;
}

int LibBurnLayer::GetSessionCount(BurnHandle handle)
{
    burn::burn_drive* drive = DriveOf(handle);
    // An image of that name is there: the disc is not blank.
    const LibBurnSession* session = SessionOf(handle);
    if (drive && !session->imageFile.empty()) {
        const FileInfo image = GetEntryInfo(session->imageFile);
        if (image.kind != FileKind::kNone && !(image.kind == FileKind::kRegular && image.size == 0))
            return 1;
    }
    if (!drive || burn::burn_disc_get_status(drive) == burn::BURN_DISC_BLANK)
        return 0;
    int sessions = 0;
    if (burn::burn_disc* disc = burn::burn_drive_get_disc(drive)) {
        burn::burn_disc_get_sessions(disc, &sessions);
        burn::burn_disc_free(disc);
    }
    // A disc that is not blank holds at least the session being read.
    return sessions < 1 ? 1 : sessions;
}

void LibBurnLayer::EjectDisc(BurnHandle handle)
{
    if (LibBurnSession* session = SessionOf(handle))
        session->ReleaseDrive(true);
}

void LibBurnLayer::SetVolumeId(BurnHandle handle, const char* volumeId)
{
    if (LibBurnSession* session = SessionOf(handle))
        iso_image_set_volume_id(session->image, volumeId);
}

// libisofs has no way to name a file in the plain ISO 9660 tree apart from
// its Rock Ridge and Joliet names: it derives the ISO 9660 name from the node
// name, so `shortName` is not used here.
bool LibBurnLayer::AddFile(BurnHandle handle, const char* path, const char* name, const char*)
{
    LibBurnSession* session = SessionOf(handle);
    if (!session)
        return false;
    IsoImage* image = session->image;
    return iso_tree_add_new_node(image, iso_image_get_root(image), name, path, nullptr) >= 0;
}

int LibBurnLayer::WriteDisc(BurnHandle handle, BurnCompletion completion, void* context)
{
    LibBurnSession* session = SessionOf(handle);
    if (!session || !session->drive || !completion)
        return kNotStarted;
    session->JoinWatcher();
    if (session->unfinished)
        return kNotStarted;
    burn::burn_drive* drive = session->drive;

    IsoWriteOpts* isoOptions = nullptr;
    if (iso_write_opts_new(&isoOptions, 0) < 0)
        return kNotStarted;
    // Level 2 keeps names up to 31 characters in the plain ISO 9660 tree, so
    // an order's names ("vl-…", "…-1.dat", "…-N.dat") stay apart there too;
    // level 1's 8.3 form would cut them to the same stem and number them.
    iso_write_opts_set_iso_level(isoOptions, 2);
    iso_write_opts_set_rockridge(isoOptions, 1);
    iso_write_opts_set_joliet(isoOptions, 1);
    struct burn_source* isoSource = nullptr;
    const int made = iso_image_create_burn_source(session->image, isoOptions, &isoSource);
    iso_write_opts_free(isoOptions);
    if (made < 0)
        return kNotStarted;

    auto job = std::make_unique<WriteJob>();
    // The same struct, declared once by each library.
    job->source = reinterpret_cast<burn::burn_source*>(isoSource);
    job->options = burn::burn_write_opts_new(drive);
    if (!job->options)
        return kNotStarted;
    burn::burn_write_opts_set_perform_opc(job->options, 0);
    burn::burn_write_opts_set_multi(job->options, 0);
    if (job->source->get_size(job->source) > burn::burn_disc_available_space(drive, job->options))
        return 1;

    job->disc = burn::burn_disc_create();
    job->session = burn::burn_session_create();
    job->track = burn::burn_track_create();
    burn::burn_track_define_data(job->track, 0, 0, 1, BURN_MODE1);
    if (burn::burn_track_set_source(job->track, job->source) != burn::BURN_SOURCE_OK ||
        burn::burn_session_add_track(job->session, job->track, BURN_POS_END) != 1 ||
        burn::burn_disc_add_session(job->disc, job->session, BURN_POS_END) != 1)
        return kNotStarted;
    char reasons[BURN_REASONS_LEN];
    // Bit 1: no messages about the choice.
    if (burn::burn_write_opts_auto_write_type(job->options, job->disc, reasons, 2) ==
        burn::BURN_WRITE_NONE)
        return kNotStarted;

    // An image file that a run leaves half written still lists every file
    // of the order, though their data is cut: it goes when the run fails.
    // Written through a work file, the image takes its name when the run
    // ended well.
    const std::string imageFile =
        !session->workFile.empty()       ? session->workFile
        : session->pseudoDrive.empty() ? std::string()
                                       : session->pseudoDrive.substr(std::strlen(kPseudoDrivePrefix));
    job->started = true;
    session->cancelRequested = false;
    session->running = true;
    WriterEnded(); // forgets the messages of earlier work
    burn::burn_disc_write(job->options, job->disc);
    // A run that libburn refused leaves the drive idle and marked as failed;
    // one it took is busy, or still unmarked when it failed at once.
    const bool threadStarted = burn::burn_drive_get_status(drive, nullptr) !=
                                   burn::BURN_DRIVE_IDLE ||
                               burn::burn_drive_wrote_well(drive) == 1;
    // libburn writes on its own thread; this one waits for that thread's end
    // and for the drive to be idle again, so the completion comes exactly
    // once and after it the drive may be released.
    // A burner that gives one sign of the end but never the other, that
    // writes nothing more, or that does not stop when asked must not hold
    // the export page: each of these waits has its bound.
    session->watcher = std::thread([session, drive, job = std::move(job), imageFile, completion,
                                    context, threadStarted]() mutable {
        using Clock = std::chrono::steady_clock;
        const std::chrono::milliseconds bound = WriterEndBound();
        const std::chrono::milliseconds stallBound = StallBound();
        bool ended = !threadStarted;
        bool signSeen = false;
        Clock::time_point firstSign;
        // What the burner did last and when that changed: a sector
        // written, a byte taken, a step of its closing.
        struct Step {
            int status, session, track, sector;
            off_t buffered;
            bool operator!=(const Step& other) const
            {
                return status != other.status || session != other.session ||
                       track != other.track || sector != other.sector ||
                       buffered != other.buffered;
            }
        };
        Step last{-1, 0, 0, 0, 0};
        Clock::time_point lastChange = Clock::now();
        int stopped = 0; // kBurnStalled or kBurnCancelled once asked to stop
        Clock::time_point stoppedAt;
        for (;;) {
            ended = ended || WriterEnded();
            burn::burn_progress progress {};
            const burn::burn_drive_status status = burn::burn_drive_get_status(drive, &progress);
            const bool idle = status == burn::BURN_DRIVE_IDLE;
            if (ended && idle)
                break;
            const Clock::time_point now = Clock::now();
            const Step step{int(status), progress.session, progress.track, progress.sector,
                            progress.buffered_bytes};
            if (step != last) {
                last = step;
                lastChange = now;
            }
            if (!stopped) {
                if (session->cancelRequested)
                    stopped = kBurnCancelled;
                else if (!ended && !idle && now - lastChange >= stallBound)
                    stopped = kBurnStalled;
                if (stopped)
                    stoppedAt = now;
            }
            // libburn takes the request only while the drive writes: it is
            // made again until the run has ended.
            if (stopped && !idle)
                burn::burn_drive_cancel(drive);
            if ((ended || idle) && !signSeen) {
                signSeen = true;
                firstSign = now;
            }
            if ((signSeen && now - firstSign >= bound) ||
                (stopped && now - stoppedAt >= bound)) {
                session->unfinished = true;
                KeepForever(job.release());
                HoldLibrariesForever();
                RemoveFailedImage(kBurnUnfinished, imageFile);
                session->running = false;
                completion(kBurnUnfinished | stopped, context);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        int result = burn::burn_drive_wrote_well(drive) == 1 ? 0
                     : stopped                              ? stopped
                                                            : kBurnWroteBadly;
        job.reset();
        if (result == 0 && !session->workFile.empty()) {
            // Whole: the image takes its name, never over a file that came
            // meanwhile (an empty one, a blank disc, may go).
            const FileInfo there = GetEntryInfo(session->imageFile);
            const unsigned flags =
                there.kind == FileKind::kRegular && there.size == 0 ? 0 : RENAME_NOREPLACE;
            if (::renameat2(AT_FDCWD, session->workFile.c_str(), AT_FDCWD,
                            session->imageFile.c_str(), flags) == 0) {
                session->imagePlaced = true;
                SyncFolder(FolderOfPath(session->imageFile));
            } else {
                result = kBurnWroteBadly;
            }
        }
        RemoveFailedImage(result, imageFile);
        session->running = false;
        completion(result, context);
    });
    return 0;
}

bool LibBurnLayer::CancelWrite(BurnHandle handle)
{
    LibBurnSession* session = SessionOf(handle);
    if (!session || !session->running)
        return false;
    session->cancelRequested = true;
    return true;
}

std::string LibBurnLayer::GetDriveName(BurnHandle handle)
{
    LibBurnSession* session = SessionOf(handle);
    if (!session || !session->drive)
        return std::string();
    if (!session->imageFile.empty())
        return session->imageFile;
    if (!session->pseudoDrive.empty())
        return session->pseudoDrive.substr(std::strlen(kPseudoDrivePrefix));
    std::string name;
    if (session->driveInfo) {
        for (const char* part : {session->driveInfo->vendor, session->driveInfo->product}) {
            std::string text(part);
            while (!text.empty() && text.back() == ' ')
                text.pop_back();
            if (!text.empty())
                name += (name.empty() ? "" : " ") + text;
        }
    }
    char address[BURN_DRIVE_ADR_LEN] = {};
    if (burn::burn_drive_d_get_adr(session->drive, address) > 0)
        name += name.empty() ? std::string(address) : " (" + std::string(address) + ")";
    return name;
}
