// Takes over ShowMessageBox for the life of the object: every box is recorded
// (text, caption, style, parent) and answered from a script instead of shown.
//
// Use:
//   MessageBoxRecorder boxes;
//   boxes.Answer(wxYES);               // the next question gets Yes
//   ... code that shows boxes ...
//   ASSERT_EQ(boxes.Count(), 1u);
//   EXPECT_EQ(boxes.Last().caption, path);
// Without a scripted answer a box gets wxOK when it has an OK button and
// wxNO for a Yes/No question, so a test never hangs on an unexpected box.
// Recorders may nest; the inner one answers until it goes away.
#pragma once

#include "foundation/MessageBox.h"

#include <wx/string.h>

#include <deque>
#include <vector>

class wxWindow;

class MessageBoxRecorder {
public:
    struct Box {
        wxString text;
        wxString caption;
        long style = 0;
        wxWindow* parent = nullptr;
    };

    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    // Queues the answer of the next box (wxYES, wxNO, wxOK, wxCANCEL).
    void Answer(int answer) { answers_.push_back(answer); }

    const std::vector<Box>& Boxes() const { return boxes_; }
    size_t Count() const { return boxes_.size(); }
    // The newest box; a default box when none was shown.
    const Box& Last() const;
    void Clear() { boxes_.clear(); }

private:
    int Show(const wxString& text, const wxString& caption, long style, wxWindow* parent);

    std::vector<Box> boxes_;
    std::deque<int> answers_;
    MessageBoxSink previous_;
};
