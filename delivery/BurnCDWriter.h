// The disc writer over a burning layer (LibBurnLayer in the program, a fake
// in tests). It opens the layer's handle when constructed and closes it when
// destroyed, waiting there for a run that is still going.
//
// Every file gets a short 8.3 name "FILE%04u.DAT" from a counter that runs
// from 1 over the writer's life, handed to the layer with the file's name.
#pragma once

#include "delivery/BurnLayer.h"
#include "delivery/CDWriter.h"

class BurnCDWriter : public CDWriter {
public:
    // `layer` must outlive the writer.
    explicit BurnCDWriter(BurnLayer& layer);
    ~BurnCDWriter() override;

    int Prepare() override;
    void Eject() override;
    void SetVolumeId(const wxString& label) override;
    bool AddFile(const wxString& path, const wxString& name) override;
    int Write(wxEvtHandler* sink, wxEventType eventType) override;
    bool Cancel() override;
    wxString GetDriveName() override;

private:
    // Queues the end of a run to the stored sink; `context` is the writer.
    static void OnWriteDone(int result, void* context);

    BurnLayer& layer_;
    BurnHandle handle_ = nullptr;
    int device_ = -1;
    bool prepared_ = false;
    unsigned fileCounter_ = 0;
    // Stored before the run starts and only read by its completion.
    wxEvtHandler* sink_ = nullptr;
    wxEventType eventType_ = wxEVT_NULL;
};
