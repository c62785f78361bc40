// The burning library as the disc writer sees it: a handle made by Init and
// given back to Close, a drive selected by index, files queued under their
// names, and one writing run that ends with a call of the completion
// function. LibBurnLayer is the real one; tests put a recording fake in its
// place. Texts are UTF-8.
#pragma once

#include <string>

// Called once when a writing run has ended: result 0 for success, anything
// else for failure. It may come on a thread of the layer.
using BurnCompletion = void (*)(int result, void* context);
// The failures a completion tells apart, as bits: the library did not write
// the disc well; the burner did not report the end of its run within the
// layer's bound (the drive then stays taken until the program ends); the
// burner wrote nothing more for the layer's bound, and the run was stopped;
// the run was stopped because CancelWrite asked for it.
inline constexpr int kBurnWroteBadly = 2;
inline constexpr int kBurnUnfinished = 4;
inline constexpr int kBurnStalled = 8;
inline constexpr int kBurnCancelled = 16;

// Opaque to the caller; null when Init failed (every call then answers
// "none" or false).
using BurnHandle = void*;

class BurnLayer {
public:
    virtual ~BurnLayer() = default;

    virtual BurnHandle Init() = 0;
    virtual void Close(BurnHandle handle) = 0;
    // The number of drives; 0 or less: none.
    virtual int GetDeviceCount(BurnHandle handle) = 0;
    // Makes drive `index` (from 0) the one the following calls address.
    virtual bool SelectDevice(BurnHandle handle, int index) = 0;
    virtual bool IsBurner(BurnHandle handle) = 0;
    // A disc is in the selected drive.
    virtual bool IsUnitReady(BurnHandle handle) = 0;
    virtual bool IsWritable(BurnHandle handle) = 0;
    // Sessions on the disc; 0 for a blank one.
    virtual int GetSessionCount(BurnHandle handle) = 0;
    virtual void EjectDisc(BurnHandle handle) = 0;
    virtual void SetVolumeId(BurnHandle handle, const char* volumeId) = 0;
    // Queues the file at `path` for the next run under `name`; `shortName`
    // is the 8.3 name the writer made for it.
    virtual bool AddFile(BurnHandle handle, const char* path, const char* name,
                         const char* shortName) = 0;
    // 0: the run started and `completion` follows once; 1: the queued data
    // does not fit on the disc; anything else: the run did not start.
    virtual int WriteDisc(BurnHandle handle, BurnCompletion completion, void* context) = 0;
    // Asks the running run to stop; its completion then follows as for any
    // end. False when no run is going on.
    virtual bool CancelWrite(BurnHandle handle) = 0;
    // The selected drive as the customer knows it (its maker, model and
    // device, or the image file it writes), for messages; "" when none.
    virtual std::string GetDriveName(BurnHandle handle) = 0;
};
