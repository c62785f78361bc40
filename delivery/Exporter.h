// Turns products into files for the lab in numbered steps, so that a
// ProgressMonitor can show the progress and stop the work. PackageExporter
// writes the package of one product; MultiExporter runs several exporters
// as one. Failures are collected as numbered messages ("1002 Kann
// Ausgabedatei nicht öffnen.") in GetErrors().
//
// Use: Run(monitor) does everything; or step by step: Prepare (may be
// tried again after a failure), Begin, ExportNext once per step
// (GetStepCount), then Finish, or Abort to stop. The output files outlive
// the exporter until the owner calls DeleteOutputFiles; a failed or
// cancelled run keeps its partial files listed for that. GUI thread only.
#pragma once

#include "foundation/ErrorList.h"

#include <wx/string.h>

#include <memory>
#include <vector>

class Book;
class ProgressMonitor;

class Exporter {
public:
    virtual ~Exporter();
    Exporter(const Exporter&) = delete;
    Exporter& operator=(const Exporter&) = delete;

    // True at once when prepared before; otherwise the result of the
    // preparation, remembered.
    bool Prepare(ProgressMonitor* monitor);
    // "0001 Bereits initialisiert." when begun already.
    bool Begin();
    // The next step; "0002 Nicht initialisiert." unless prepared and begun.
    bool ExportNext();
    // "0003 Nicht initialisiert." unless begun; ends the run either way.
    bool Finish();
    // Stops a begun run; nothing otherwise.
    void Abort();

    // The whole export: prepare unless prepared (a failed preparation lets
    // the first step fail), SetRange(steps), begin, each step followed by
    // SetPosition(step) (false from the monitor cancels), finish; a failed
    // step or a cancel aborts. SetPosition(steps) comes last in every case.
    // A null monitor reports nowhere.
    bool Run(ProgressMonitor* monitor);

    virtual int GetStepCount() = 0;
    virtual int GetOutputFileCount() const;
    // "" outside the range.
    virtual wxString GetOutputFile(int index) const;
    // Removes every listed file (one that cannot be removed is skipped) and
    // empties the list.
    virtual void DeleteOutputFiles();

    const ErrorList& GetErrors() const { return errors_; }
    Book* GetBook() const { return book_; }

protected:
    // The book is borrowed; null for an exporter of exporters.
    explicit Exporter(Book* book);

    virtual bool DoBegin() { return true; }
    virtual bool DoFinish() { return true; }
    virtual void DoAbort() {}
    virtual bool DoPrepare(ProgressMonitor* monitor) = 0;
    // Step GetState() of the run.
    virtual bool ExportStep() = 0;

    void AddOutputFile(const wxString& path) { outputFiles_.push_back(path); }
    void AddError(const wxString& message) { errors_.Add(message); }
    // Appends the messages `other` collected from `since` on.
    void AppendErrors(const Exporter& other, unsigned since);
    // -1 while not begun, else the index of the next step.
    int GetState() const { return state_; }

private:
    Book* book_;
    std::vector<wxString> outputFiles_;
    ErrorList errors_;
    int state_ = -1;
    bool prepared_ = false;
};

using ExporterList = std::vector<std::unique_ptr<Exporter>>;
