/*
 * Loads a book on a joinable thread, storing result and errors before posting the semaphore, so a
 * waiter finds both.
 */
#include "editor/document/LoaderThread.h"

#include "model/PersistenceStrategy.h"

LoaderThread::LoaderThread(PersistenceStrategy* strategy, wxSemaphore* done)
    : wxThread(wxTHREAD_JOINABLE), strategy_(strategy), done_(done)
{
}

wxThread::ExitCode LoaderThread::Entry()
{
    result_ = strategy_->LoadBook();
    errors_.Append(strategy_->GetPackager().GetErrors());
    done_->Post();
    return nullptr;
}
