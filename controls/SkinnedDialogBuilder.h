// Assembles a skinned dialog in the order the skin needs (see GuiStyle.h):
// the borderless dialog with the skin applied, its decorator frame with the
// title, a content panel in the frame holding a column of controls, framed
// groups of controls, and the OK and Cancel buttons at the bottom right.
//
// Use: make the builder; create the dialog's controls on GetContent() and
// Add them top to bottom; AddGroup gives the panel inside a framed group,
// whose controls go into that panel's vertical sizer. Finish adds the
// buttons (wxID_OK, wxID_CANCEL), sets every frame's content, fits the
// dialog and hands it over: the caller shows it and destroys it. A builder
// gone without Finish destroys the dialog it began.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <utility>
#include <vector>

class ControlDecorator;
class CustomPanel;
class GuiStyle;
class wxBoxSizer;
class wxDialog;
class wxWindow;

class SkinnedDialogBuilder {
public:
    // `parent` may be null (a dialog of its own). The style is borrowed and
    // must outlive the dialog.
    SkinnedDialogBuilder(GuiStyle* style, wxWindow* parent, const wxString& title,
                         const wxPoint& position = wxDefaultPosition);
    ~SkinnedDialogBuilder();
    SkinnedDialogBuilder(const SkinnedDialogBuilder&) = delete;
    SkinnedDialogBuilder& operator=(const SkinnedDialogBuilder&) = delete;

    // The panel that the dialog's controls are made on.
    CustomPanel* GetContent() const { return content_; }
    // Puts a control of the content panel below the previous one.
    void Add(wxWindow* control);
    // Puts a group framed and titled with `label` below the previous control
    // and answers the panel inside it, which has a vertical sizer.
    CustomPanel* AddGroup(const wxString& label);
    wxDialog* Finish();

private:
    GuiStyle* style_;
    wxDialog* dialog_;
    ControlDecorator* frame_;
    CustomPanel* content_;
    wxBoxSizer* column_;
    // Each group's frame with the panel inside it, framed at Finish.
    std::vector<std::pair<ControlDecorator*, CustomPanel*>> groups_;
};
