#include "document/LoaderThread.h"

#include "model/PersistenceStrategy.h"

#include <wx/log.h>

LoaderThread::LoaderThread(PersistenceStrategy* strategy, wxSemaphore* done)
    : wxThread(wxTHREAD_JOINABLE), strategy_(strategy), done_(done)
{
}

wxThread::ExitCode LoaderThread::Entry()
{
    // The strategy's own texts report every failure; the toolkit's file
    // messages of this thread would follow as a second box.
    const wxLogNull quiet;
    result_ = strategy_->LoadBook();
    errors_.Append(strategy_->GetPackager().GetErrors());
    done_->Post();
    return nullptr;
}
