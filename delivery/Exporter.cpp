/*
 * Implements the step sequence shared by the exporters, while derived classes supply the work
 * through the Do hooks and ExportStep. Run prepares, begins, repeats ExportNext and then finishes
 * or aborts. state_ is -1 outside a run and otherwise the index of the next step; prepared_
 * outlives the run.
 */
#include "delivery/Exporter.h"

#include "foundation/ProgressMonitor.h"
#include "foundation/UTF8.h"
#include "foundation/platform/FileSystem.h"

Exporter::Exporter(Book* book) : book_(book) {}

Exporter::~Exporter() = default;

bool Exporter::Prepare(ProgressMonitor* monitor)
{
    // A failed preparation leaves prepared_ false, so the next call tries again.
    if (!prepared_)
        prepared_ = DoPrepare(monitor);
    return prepared_;
}

bool Exporter::Begin()
{
    if (state_ >= 0) {
        errors_.Add(L"0001 Bereits initialisiert.");
        return false;
    }
    if (!DoBegin())
        return false;
    state_ = 0;
    return true;
}

bool Exporter::ExportNext()
{
    if (!prepared_ || state_ < 0) {
        errors_.Add(L"0002 Nicht initialisiert.");
        return false;
    }
    if (!ExportStep())
        return false;
    // Advances after a successful step only, so ExportStep sees its own index in GetState and a
    // failed step leaves it unchanged.
    ++state_;
    return true;
}

bool Exporter::Finish()
{
    if (state_ < 0) {
        errors_.Add(L"0003 Nicht initialisiert.");
        return false;
    }
    const bool finished = DoFinish();
    state_ = -1;
    return finished;
}

void Exporter::Abort()
{
    if (state_ < 0)
        return;
    DoAbort();
    // Reset after the hook, which can still read from GetState how far the run came.
    state_ = -1;
}

bool Exporter::Run(ProgressMonitor* monitor)
{
    ProgressMonitor nowhere;
    if (monitor == nullptr)
        monitor = &nowhere;
    Prepare(monitor);
    const int steps = GetStepCount();
    monitor->SetRange(uint32_t(steps));
    // If Begin fails, the loop and Finish are skipped and Abort is not called, so a run begun
    // earlier keeps its state.
    bool result = Begin();
    for (int i = 0; result && i < steps; ++i) {
        // With 3 steps the monitor gets 0, 1 and 2 here and 3 at the end. A failed step skips its
        // SetPosition, and a cancel after the last step still aborts because Finish has not run
        // yet.
        if (!ExportNext() || !monitor->SetPosition(uint32_t(i))) {
            Abort();
            result = false;
        }
    }
    if (result)
        result = Finish();
    monitor->SetPosition(uint32_t(steps));
    return result;
}

int Exporter::GetOutputFileCount() const
{
    return int(outputFiles_.size());
}

wxString Exporter::GetOutputFile(int index) const
{
    if (index < 0 || size_t(index) >= outputFiles_.size())
        return wxString();
    return outputFiles_[size_t(index)];
}

void Exporter::DeleteOutputFiles()
{
    for (const wxString& path : outputFiles_)
        RemoveFile(ToUTF8(path));
    outputFiles_.clear();
}

void Exporter::AppendErrors(const Exporter& other, unsigned since)
{
    // Passing the count taken before a piece of work copies just the messages added since; a
    // `since` at or past the end copies nothing.
    for (unsigned i = since; i < other.errors_.GetCount(); ++i)
        errors_.Add(other.errors_[i]);
}
