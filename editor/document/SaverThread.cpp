/*
 * Saves a borrowed book on a joinable thread, storing outcome and errors before the semaphore is
 * posted for whoever waits.
 */
#include "editor/document/SaverThread.h"

#include "model/PersistenceStrategy.h"

SaverThread::SaverThread(Book* book, PersistenceStrategy* strategy, wxSemaphore* done)
    : wxThread(wxTHREAD_JOINABLE), book_(book), strategy_(strategy), done_(done)
{
}

wxThread::ExitCode SaverThread::Entry()
{
    success_ = strategy_->SaveBook(*book_);
    errors_.Append(strategy_->GetPackager().GetErrors());
    done_->Post();
    return nullptr;
}
