/*
 * Stands in for the main window by appending a text to one call list per notification, and tracks
 * the attached document beside it. The frame is created but not shown here.
 */
#include "tests/support/RecordingMainWindow.h"

#include <wx/frame.h>

#include <algorithm>

RecordingMainWindow::RecordingMainWindow() : frame_(new wxFrame(nullptr, wxID_ANY, "Vellora")) {}

RecordingMainWindow::~RecordingMainWindow()
{
    // Top-level windows are closed through Destroy, which lets wxWidgets delete them once pending
    // events are done.
    frame_->Destroy();
}

void RecordingMainWindow::AttachDocument(BookDocument* document)
{
    attached_ = document;
    calls_.push_back("AttachDocument");
}

void RecordingMainWindow::DetachDocument(BookDocument* document)
{
    // Detaching another document is recorded but leaves the attached one in place.
    if (attached_ == document)
        attached_ = nullptr;
    calls_.push_back("DetachDocument");
}

void RecordingMainWindow::UpdateTitle()
{
    calls_.push_back("UpdateTitle");
}

void RecordingMainWindow::UpdateUsedImageMarks(BookDocument*)
{
    calls_.push_back("UpdateUsedImageMarks");
}

void RecordingMainWindow::ShowProductInfo(BookDocument*)
{
    calls_.push_back("ShowProductInfo");
}

void RecordingMainWindow::EditPage(int page)
{
    // The page is part of the text, so Count needs "EditPage 3", not "EditPage".
    calls_.push_back(wxString::Format("EditPage %d", page));
}

size_t RecordingMainWindow::Count(const wxString& name) const
{
    return size_t(std::count(calls_.begin(), calls_.end(), name));
}
