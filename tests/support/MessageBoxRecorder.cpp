/*
 * Replaces the message box sink with one that records and answers, and puts the former sink back
 * at the end, so nested recorders must go in the reverse order of their making.
 */
#include "tests/support/MessageBoxRecorder.h"

#include <wx/defs.h>

MessageBoxRecorder::MessageBoxRecorder()
{
    previous_ = SetMessageBoxSink(
        [this](const wxString& text, const wxString& caption, long style, wxWindow* parent) {
            return Show(text, caption, style, parent);
        });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    SetMessageBoxSink(std::move(previous_));
}

const MessageBoxRecorder::Box& MessageBoxRecorder::Last() const
{
    static const Box none;
    return boxes_.empty() ? none : boxes_.back();
}

int MessageBoxRecorder::Show(const wxString& text, const wxString& caption, long style,
                             wxWindow* parent)
{
    boxes_.push_back(Box{text, caption, style, parent});
    if (!answers_.empty()) {
        const int answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    // Tested before wxCANCEL, so a Yes/No box that also has Cancel gets wxNO.
    if (style & wxYES_NO)
        return wxNO;
    return (style & wxCANCEL) ? wxCANCEL : wxOK;
}
