/*
 * Passes each export phase on to the members it owns, and turns a combined step or file number
 * into one member and a number within it by walking the members' counts. The counts are asked for
 * again on each call, not stored. A member's step count must therefore stay the same while steps
 * run, or GetState() would fall into the wrong member.
 */
#include "delivery/MultiExporter.h"

MultiExporter::MultiExporter() : Exporter(nullptr) {}

void MultiExporter::AddExporter(Exporter* exporter)
{
    if (exporter != nullptr)
        exporters_.emplace_back(exporter);
}

template <typename Phase>
bool MultiExporter::ForEachMember(Phase phase)
{
    for (const auto& member : exporters_) {
        // Only what this phase raised: a member's list also holds the
        // messages of earlier phases, which were appended then.
        const unsigned before = member->GetErrors().GetCount();
        if (!phase(*member)) {
            AppendErrors(*member, before);
            return false;
        }
    }
    return true;
}

bool MultiExporter::DoPrepare(ProgressMonitor* monitor)
{
    return ForEachMember([monitor](Exporter& member) { return member.Prepare(monitor); });
}

bool MultiExporter::DoBegin()
{
    return ForEachMember([](Exporter& member) { return member.Begin(); });
}

bool MultiExporter::DoFinish()
{
    return ForEachMember([](Exporter& member) { return member.Finish(); });
}

void MultiExporter::DoAbort()
{
    // Unlike the phases run by ForEachMember, this goes on through the whole list, so members
    // behind a failed one are reached too.
    for (const auto& member : exporters_)
        member->Abort();
}

bool MultiExporter::ExportStep()
{
    int first = 0;
    for (const auto& member : exporters_) {
        const int count = member->GetStepCount();
        // With step counts 3 and 2, state 3 passes over the first member and, as 3 < 3 + 2, picks
        // the second. ExportNext takes no number, so the steps must run in order.
        if (GetState() < first + count) {
            const unsigned before = member->GetErrors().GetCount();
            if (member->ExportNext())
                return true;
            AppendErrors(*member, before);
            return false;
        }
        first += count;
    }
    return false;
}

int MultiExporter::GetStepCount()
{
    int steps = 0;
    for (const auto& member : exporters_)
        steps += member->GetStepCount();
    return steps;
}

int MultiExporter::GetOutputFileCount() const
{
    int files = 0;
    for (const auto& member : exporters_)
        files += member->GetOutputFileCount();
    return files;
}

wxString MultiExporter::GetOutputFile(int index) const
{
    if (index < 0)
        return wxString();
    for (const auto& member : exporters_) {
        const int count = member->GetOutputFileCount();
        if (index < count)
            return member->GetOutputFile(index);
        // With file counts 1 and 2, index 2 becomes 1 here and names the second member's last
        // file.
        index -= count;
    }
    return wxString();
}

void MultiExporter::DeleteOutputFiles()
{
    for (const auto& member : exporters_)
        member->DeleteOutputFiles();
}
