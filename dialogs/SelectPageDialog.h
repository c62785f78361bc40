// Asks which side of the current spread an editing step applies to: left or
// right page, or back cover, spine or front cover. Changes nothing; the
// editor views act on the answer.
//
// Use: make it on the stack, ShowModal (wxID_OK or wxID_CANCEL), and after
// OK read GetSelection, which looks at the radio buttons when called.
#pragma once

#include <wx/dialog.h>

class GuiStyle;

class SelectPageDialog : public wxDialog {
public:
    enum { kBackOrLeftId = 6000, kSpineId = 6001, kFrontOrRightId = 6002 };

    // withSpine: the back cover, the spine and the front cover are offered;
    // otherwise the left and the right page.
    SelectPageDialog(bool withSpine, GuiStyle* style, wxWindow* parent, const wxString& title);

    // 0 back cover or left page, 1 front cover or right page, 2 the spine.
    int GetSelection() const;

private:
    bool withSpine_;
};
