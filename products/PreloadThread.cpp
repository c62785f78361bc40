#include "products/PreloadThread.h"

#include "shell/Application.h"
#include "foundation/ProgramEvents.h"

PreloadThread::PreloadThread(wxEvtHandler* handler, ProxySource source)
    : wxThread(wxTHREAD_JOINABLE), handler_(handler), source_(std::move(source))
{
    if (!this->source_) {
        Application* app = GetApplication();
        this->source_ = [app](const wxString& path) {
            return app ? app->GetImageProxy(path, wxBITMAP_TYPE_ANY) : RefPtr<ImageProxy>();
        };
    }
}

wxThread::ExitCode PreloadThread::Entry()
{
    for (const wxString& path : paths_) {
        RefPtr<ImageProxy> proxy = source_(path);
        if (proxy)
            proxy->GetSize(); // reads the picture here, not on the GUI thread
        auto* event = new wxCommandEvent(EVT_TASK_PROGRESS, 0);
        // The path names the file also when it has no proxy.
        event->SetString(path);
        event->SetClientData(proxy.release());
        wxQueueEvent(handler_, event);
    }
    wxQueueEvent(handler_, new wxCommandEvent(EVT_TASK_FINISHED, 0));
    return 0;
}
