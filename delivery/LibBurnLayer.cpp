#include "delivery/LibBurnLayer.h"

#include "foundation/platform/FileSystem.h"

#include <stdint.h> // libisofs.h needs it first

#include <libburn/libburn.h>
#include <libisofs/libisofs.h>

#include <atomic>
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

std::chrono::milliseconds WriterEndBound()
{
    const unsigned testing = writerEndBoundForTesting.load();
    return testing != 0 ? std::chrono::milliseconds(testing)
                        : std::chrono::seconds(LibBurnLayer::kWriterEndBoundSeconds);
}

constexpr const char* kDriveVariable = "VELLORA_BURN_DRIVE";
constexpr const char* kPseudoDrivePrefix = "stdio:";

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
    std::thread watcher;
    // Set by the watcher of a run whose end never came. The drive then stays
    // taken, and nothing addresses it any more.
    std::atomic<bool> unfinished{false};

    void JoinWatcher()
    {
        if (watcher.joinable())
            watcher.join();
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
        }
        if (!drive)
            return;
        const bool pseudo = !pseudoDrive.empty();
        burn::burn_drive_release(drive, eject && !pseudo ? 1 : 0);
        drive = nullptr;
        driveInfo = nullptr;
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
        std::vector<char> address = Writable(session->pseudoDrive.c_str());
        if (burn::burn_drive_scan_and_grab(&session->drives, address.data(), 1) != 1) {
            session->FreeDrives();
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
    const std::string imageFile = session->pseudoDrive.empty()
                                      ? std::string()
                                      : session->pseudoDrive.substr(std::strlen(kPseudoDrivePrefix));
    job->started = true;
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
    // A burner that gives one sign of the end but never the other must not
    // hold the export page: after the bound the run ends as unfinished.
    session->watcher = std::thread([session, drive, job = std::move(job), imageFile, completion,
                                    context, threadStarted]() mutable {
        using Clock = std::chrono::steady_clock;
        const std::chrono::milliseconds bound = WriterEndBound();
        bool ended = !threadStarted;
        bool signSeen = false;
        Clock::time_point firstSign;
        for (;;) {
            ended = ended || WriterEnded();
            const bool idle = burn::burn_drive_get_status(drive, nullptr) == burn::BURN_DRIVE_IDLE;
            if (ended && idle)
                break;
            const Clock::time_point now = Clock::now();
            if ((ended || idle) && !signSeen) {
                signSeen = true;
                firstSign = now;
            }
            if (signSeen && now - firstSign >= bound) {
                session->unfinished = true;
                KeepForever(job.release());
                HoldLibrariesForever();
                RemoveFailedImage(kBurnUnfinished, imageFile);
                completion(kBurnUnfinished, context);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        const int result = burn::burn_drive_wrote_well(drive) == 1 ? 0 : kBurnWroteBadly;
        job.reset();
        RemoveFailedImage(result, imageFile);
        completion(result, context);
    });
    return 0;
}
