// A burning layer for tests: drives and answers are set by the test, every
// call is recorded in order, and the end of a writing run is triggered by
// the test (on its own thread or another one). The export page's tests use
// it too, through SetCDWriterFactory and a BurnCDWriter over it.
#pragma once

#include "delivery/BurnLayer.h"

#include <string>
#include <vector>

struct FakeDrive {
    bool burner = true;
    bool ready = true;    // a disc is in it
    bool writable = true;
    int sessions = 0;     // 0: blank
};

class FakeBurnLayer : public BurnLayer {
public:
    // What the layer answers; change between calls as the test needs.
    std::vector<FakeDrive> drives{FakeDrive{}};
    bool addFileAnswer = true;
    int writeAnswer = 0; // WriteDisc: 0 started, 1 no space, else failed

    // Every call, e.g. "Init", "SelectDevice 1", "AddFile /tmp/a|vl-a|FILE0001.DAT",
    // "SetVolumeId VELLORA20", "WriteDisc", "Close".
    std::vector<std::string> calls;

    // True after a WriteDisc that answered 0 until Complete.
    bool Writing() const { return completion != nullptr; }
    // Ends the run as the library would: calls the completion once, here.
    void Complete(int result);
    // The same from a thread of its own, which has ended when this returns.
    void CompleteOnOtherThread(int result);

    // The calls, or only those whose name is `name`.
    std::vector<std::string> CallsNamed(const std::string& name) const;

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
    // Records "CancelWrite"; true while a run goes on (the test then ends
    // it with Complete, as the library would).
    bool CancelWrite(BurnHandle handle) override;
    std::string GetDriveName(BurnHandle handle) override;

    // What GetDriveName answers.
    std::string driveName = "Brenner 1";

private:
    void Record(BurnHandle handle, const std::string& call);
    const FakeDrive* Selected() const;

    int selected = -1;
    BurnCompletion completion = nullptr;
    void* context = nullptr;
};
