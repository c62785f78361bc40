// Writes the files of one order onto a blank CD/DVD in a single run. The
// disc strategy (CDStrategy) owns one writer and drives it on the GUI thread.
//
// Use: AddFile for every file; SetVolumeId; Prepare until it answers 0
// (Eject between tries so the user can change the disc); Write, then wait
// for the one event of the given type that ends the run (int 0 success,
// anything else the layer's failure bits, BurnLayer.h), Cancel meanwhile
// when the user asks; Eject.
#pragma once

#include <wx/event.h>
#include <wx/string.h>

// Results of CDWriter::Prepare.
enum CDPrepareResult : int {
    kCDReady = 0,
    kCDNoBurner = 1,
    kCDNotReady = 2,    // no disc in the drive
    kCDNotWritable = 3,
    kCDNotBlank = 4,
};

// Results of CDWriter::Write.
enum CDWriteResult : int {
    kCDWriteStarted = 0,
    kCDWriteNotPrepared = 1,
    kCDWriteNoSpace = 2,
    kCDWriteFailed = 3,
};

class CDWriter {
public:
    CDWriter() = default;
    virtual ~CDWriter() = default;
    CDWriter(const CDWriter&) = delete;
    CDWriter& operator=(const CDWriter&) = delete;

    // Finds the first burner and checks that it holds a blank, writable disc.
    virtual int Prepare() = 0;
    // Opens the drive; also lets go of it, so a later Prepare can take it again.
    virtual void Eject() = 0;
    virtual void SetVolumeId(const wxString& label) = 0;
    // Queues a local file for the next run under `name` on the disc; the
    // answer is the burning library's.
    virtual bool AddFile(const wxString& path, const wxString& name) = 0;
    // Starts the run. With kCDWriteStarted exactly one wxCommandEvent of
    // `eventType` (id 0, int = the library's result) is queued to `sink`
    // later, possibly from another thread; otherwise none.
    virtual int Write(wxEvtHandler* sink, wxEventType eventType) = 0;
    // Asks the running Write to stop; its event then follows as for any end.
    // False when nothing is being written.
    virtual bool Cancel() = 0;
    // The burner Prepare found, as the customer knows it; "" before.
    virtual wxString GetDriveName() = 0;
};
