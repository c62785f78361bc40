// Runs any number of exporters as one: their steps laid end to end in the
// order they were added (member 0 owns steps 0 to c0-1, member 1 the next
// c1, ...), their output files numbered the same way. OrderExport runs
// one, holding a PackageExporter per order position, so it reads one
// progress range and one error list.
//
// Each phase goes through the members in order and stops at the first that
// fails; the messages that member raised in that phase are appended to
// this exporter's own list. Members begun before a failure stay begun until
// Abort or their deletion.
#pragma once

#include "delivery/Exporter.h"

class MultiExporter : public Exporter {
public:
    MultiExporter();

    // Takes the exporter over and appends it; null is ignored.
    void AddExporter(Exporter* exporter);

    int GetStepCount() override;
    int GetOutputFileCount() const override;
    wxString GetOutputFile(int index) const override;
    void DeleteOutputFiles() override;

protected:
    bool DoPrepare(ProgressMonitor* monitor) override;
    bool DoBegin() override;
    bool DoFinish() override;
    void DoAbort() override;
    bool ExportStep() override;

private:
    // Calls `phase` on each member in order up to the first failure, whose
    // new messages it appends.
    template <typename Phase>
    bool ForEachMember(Phase phase);

    ExporterList exporters_;
};
