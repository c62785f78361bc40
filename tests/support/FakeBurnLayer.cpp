/*
 * Stands in for a disc burner by answering from drives and flags the test sets, while logging
 * calls as text. SelectDevice decides which drive the later queries look at. A WriteDisc that
 * answers 0 stores the completion and its context, and the run stays open until the test calls
 * Complete or CompleteOnOtherThread.
 */
#include "tests/support/FakeBurnLayer.h"

#include <gtest/gtest.h>

#include <thread>

void FakeBurnLayer::Record(BurnHandle handle, const std::string& call)
{
    // The check is non-fatal, so a call with a wrong handle is still logged and answered.
    EXPECT_EQ(handle, this) << call << ": not the handle Init gave";
    calls.push_back(call);
}

const FakeDrive* FakeBurnLayer::Selected() const
{
    if (selected < 0 || selected >= static_cast<int>(drives.size()))
        return nullptr;
    return &drives[selected];
}

void FakeBurnLayer::Complete(int result)
{
    // Copied and cleared before the call, so Writing() is already false inside the completion, and
    // a new WriteDisc started from there is not wiped afterwards.
    BurnCompletion done = completion;
    void* doneContext = context;
    completion = nullptr;
    context = nullptr;
    ASSERT_NE(done, nullptr) << "no run to end";
    done(result, doneContext);
}

void FakeBurnLayer::CompleteOnOtherThread(int result)
{
    BurnCompletion done = completion;
    void* doneContext = context;
    completion = nullptr;
    context = nullptr;
    ASSERT_NE(done, nullptr) << "no run to end";
    // The members were cleared on the calling thread; the new thread uses only its copies, and
    // join makes the completion's effects visible to the test.
    std::thread([done, doneContext, result] { done(result, doneContext); }).join();
}

std::vector<std::string> FakeBurnLayer::CallsNamed(const std::string& name) const
{
    std::vector<std::string> named;
    for (const std::string& call : calls) {
        // The space ends the name: "SelectDevice" finds "SelectDevice 1", but "Select" does not.
        if (call == name || call.compare(0, name.size() + 1, name + " ") == 0)
            named.push_back(call);
    }
    return named;
}

BurnHandle FakeBurnLayer::Init()
{
    // Logged directly, since no handle exists yet for Record to check.
    calls.push_back("Init");
    return this;
}

void FakeBurnLayer::Close(BurnHandle handle)
{
    Record(handle, "Close");
    selected = -1;
}

int FakeBurnLayer::GetDeviceCount(BurnHandle handle)
{
    Record(handle, "GetDeviceCount");
    return static_cast<int>(drives.size());
}

bool FakeBurnLayer::SelectDevice(BurnHandle handle, int index)
{
    Record(handle, "SelectDevice " + std::to_string(index));
    // Stored even when out of range: with one drive, index 1 returns false here, and later queries
    // answer false or 0.
    selected = index;
    return Selected() != nullptr;
}

bool FakeBurnLayer::IsBurner(BurnHandle handle)
{
    Record(handle, "IsBurner");
    return Selected() && Selected()->burner;
}

bool FakeBurnLayer::IsUnitReady(BurnHandle handle)
{
    Record(handle, "IsUnitReady");
    return Selected() && Selected()->ready;
}

bool FakeBurnLayer::IsWritable(BurnHandle handle)
{
    Record(handle, "IsWritable");
    return Selected() && Selected()->writable;
}

int FakeBurnLayer::GetSessionCount(BurnHandle handle)
{
    Record(handle, "GetSessionCount");
    return Selected() ? Selected()->sessions : 0;
}

void FakeBurnLayer::EjectDisc(BurnHandle handle)
{
    Record(handle, "EjectDisc");
}

void FakeBurnLayer::SetVolumeId(BurnHandle handle, const char* volumeId)
{
    Record(handle, std::string("SetVolumeId ") + volumeId);
}

bool FakeBurnLayer::AddFile(BurnHandle handle, const char* path, const char* name,
                            const char* shortName)
{
    Record(handle, std::string("AddFile ") + path + "|" + name + "|" + shortName);
    return addFileAnswer;
}

int FakeBurnLayer::WriteDisc(BurnHandle handle, BurnCompletion done, void* doneContext)
{
    Record(handle, "WriteDisc");
    // A refused start stores nothing, so its completion is never called.
    if (writeAnswer == 0) {
        completion = done;
        context = doneContext;
    }
    return writeAnswer;
}

bool FakeBurnLayer::CancelWrite(BurnHandle handle)
{
    Record(handle, "CancelWrite");
    // The run stays open after a cancel; the completion still has to be triggered.
    return Writing();
}

std::string FakeBurnLayer::GetDriveName(BurnHandle)
{
    return Selected() ? driveName : std::string();
}
