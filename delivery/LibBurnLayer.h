// The burning layer over libburn and libisofs. Each handle holds one ISO
// image (Rock Ridge and Joliet carry the file names) and at most one grabbed
// drive. Both libraries are set up with the first handle and finished with
// the last; their messages are kept off the terminal.
//
// Drives: those libburn's scan finds, or, when VELLORA_BURN_DRIVE names a
// "stdio:" address, that file as the only drive (tests and demos burn to an
// image file that way; scans never list it).
//
// An image file is written under a hidden work file name beside it
// (WorkFileNames.h, ".part", locked while its run lives) and takes its own
// name only once the run has ended well, so that a burn killed at any
// point leaves nothing under the image's name: the next burn to that place,
// or the next start (RemoveAbandonedImages), removes what it left. An image
// of that name that is there already counts as a disc that is not blank.
//
// A run: WriteDisc checks the image's size against the disc's free space,
// starts libburn's writing thread and a watcher thread that calls the
// completion once that thread has ended and the drive is idle again (0 when
// libburn wrote well, otherwise kBurnWroteBadly, and then an image's work
// file is removed first). Close waits for the watcher. Drives are released
// by EjectDisc, by selecting another drive and by Close.
//
// Every wait has an end. A burner that writes nothing more (no sector, no
// step of its last sync) for kStallBound (120 s) is stopped, and the run
// ends with kBurnStalled; CancelWrite stops a run the same way and it ends
// with kBurnCancelled. The end of libburn's thread is told only by its last
// message, which a failed run sends a while after the drive went idle. Once
// one of the two signs came, or once the run was stopped, the end must
// follow within kWriterEndBound (60 s); a burner that never gives it ends
// the run with kBurnUnfinished (the image file removed as for any failure).
// Its drive and the libraries are then never let go in this process, since
// libburn's thread may still use them.
#pragma once

#include "delivery/BurnLayer.h"

class LibBurnLayer : public BurnLayer {
public:
    // The one layer of the process; it keeps no state of its own.
    static LibBurnLayer& Instance();

    BurnHandle Init() override;
    void Close(BurnHandle handle) override;
    int GetDeviceCount(BurnHandle handle) override;
    bool SelectDevice(BurnHandle handle, int index) override;
    bool IsBurner(BurnHandle handle) override;
    bool IsUnitReady(BurnHandle handle) override;
    bool IsWritable(BurnHandle handle) override;
    int GetSessionCount(BurnHandle handle) override;
    void EjectDisc(BurnHandle handle) override;
    void SetVolumeId(BurnHandle handle, const char* volumeId) override;
    bool AddFile(BurnHandle handle, const char* path, const char* name,
                 const char* shortName) override;
    int WriteDisc(BurnHandle handle, BurnCompletion completion, void* context) override;
    bool CancelWrite(BurnHandle handle) override;
    std::string GetDriveName(BurnHandle handle) override;

    // Removes what burns into the image file VELLORA_BURN_DRIVE names left
    // beside it when they were killed: work files of that image whose run
    // is gone. Nothing else is touched.
    static void RemoveAbandonedImages();

    // How long the second sign of a run's end, or the end of a stopped run,
    // may keep the first waiting.
    static constexpr unsigned kWriterEndBoundSeconds = 60;
    // How long a burner may write nothing before its run is stopped.
    static constexpr unsigned kStallBoundSeconds = 120;
    // Tests: the end's bound in milliseconds instead (0 brings it back), and
    // libburn's last message of a run taken as never sent.
    static void SetWriterEndWaitForTesting(unsigned milliseconds, bool dropEndMessage);
    // Tests: the stall's bound in milliseconds instead (0 brings it back).
    static void SetStallBoundForTesting(unsigned milliseconds);
};
