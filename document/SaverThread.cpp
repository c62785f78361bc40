#include "document/SaverThread.h"

#include "model/PersistenceStrategy.h"

#include <wx/log.h>

SaverThread::SaverThread(Book* book, PersistenceStrategy* strategy, wxSemaphore* done)
    : wxThread(wxTHREAD_JOINABLE), book_(book), strategy_(strategy), done_(done)
{
}

wxThread::ExitCode SaverThread::Entry()
{
    // The strategy's own texts report every failure; the toolkit's file
    // messages of this thread would follow as a second box.
    const wxLogNull quiet;
    success_ = strategy_->SaveBook(*book_);
    errors_.Append(strategy_->GetPackager().GetErrors());
    done_->Post();
    return nullptr;
}
