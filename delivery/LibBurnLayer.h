// The burning layer over libburn and libisofs. Each handle holds one ISO
// image (Rock Ridge and Joliet carry the file names) and at most one grabbed
// drive. Both libraries are set up with the first handle and finished with
// the last; their messages are kept off the terminal.
//
// Drives: those libburn's scan finds, or, when VELLORA_BURN_DRIVE names a
// "stdio:" address, that file as the only drive (tests and demos burn to an
// image file that way; scans never list it).
//
// A run: WriteDisc checks the image's size against the disc's free space,
// starts libburn's writing thread and a watcher thread that calls the
// completion once that thread has ended and the drive is idle again (0 when
// libburn wrote well, otherwise kBurnWroteBadly, and then a "stdio:" image
// file is removed first). Close waits for the watcher. Drives are released
// by EjectDisc, by selecting another drive and by Close.
//
// The end of libburn's thread is told only by its last message, which a
// failed run sends a while after the drive went idle. Once one of the two
// signs came, the other must follow within kWriterEndBound (60 s); a burner
// that never gives it ends the run with kBurnUnfinished (the image file
// removed as for any failure). Its drive and the libraries are then never
// let go in this process, since libburn's thread may still use them.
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

    // How long the second sign of a run's end may keep the first waiting.
    static constexpr unsigned kWriterEndBoundSeconds = 60;
    // Tests: the bound in milliseconds instead (0 brings it back), and
    // libburn's last message of a run taken as never sent.
    static void SetWriterEndWaitForTesting(unsigned milliseconds, bool dropEndMessage);
};
