#include "products/PreloadThread.h"

#include "app/shell/Application.h"
#include "foundation/ProgramEvents.h"

PreloadThread::PreloadThread(wxEvtHandler* handler, ProxySource source)
    : wxThread(wxTHREAD_JOINABLE), handler(handler), source(std::move(source))
{
    if (!this->source) {
        Application* app = GetApplication();
        this->source = [app](const wxString& path) {
            return app ? app->GetImageProxy(path, wxBITMAP_TYPE_ANY) : RefPtr<ImageProxy>();
        };
    }
}

wxThread::ExitCode PreloadThread::Entry()
{
    for (const wxString& path : paths) {
        RefPtr<ImageProxy> proxy = source(path);
        if (proxy)
            proxy->GetSize(); // reads the picture here, not on the GUI thread
        auto* event = new wxCommandEvent(EVT_TASK_PROGRESS, 0);
        event->SetClientData(proxy.release());
        wxQueueEvent(handler, event);
    }
    wxQueueEvent(handler, new wxCommandEvent(EVT_TASK_FINISHED, 0));
    return 0;
}
