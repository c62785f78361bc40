/*
 * Completes an empty caption, then passes the box to the installed sink or, without one, to
 * wxMessageBox. The sink lives in one function-local static, which SetMessageBoxSink swaps.
 */
#include "foundation/MessageBox.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

#include <utility>

namespace {

MessageBoxSink& Sink()
{
    static MessageBoxSink sink;
    return sink;
}

} // namespace

int ShowMessageBox(const wxString& text, const wxString& caption, long style, wxWindow* parent)
{
    wxString title = caption;
    // Without an application object the caption stays empty.
    if (title.empty() && wxAppConsole::GetInstance() != nullptr)
        title = wxAppConsole::GetInstance()->GetAppDisplayName();
    if (const MessageBoxSink& sink = Sink())
        return sink(text, title, style, parent);
    return wxMessageBox(text, title, style, parent);
}

MessageBoxSink SetMessageBoxSink(MessageBoxSink sink)
{
    return std::exchange(Sink(), std::move(sink));
}
