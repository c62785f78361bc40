// One page of a MainDialog: a skinned panel on the host's content panel
// with two hooks. OnEnter runs every time the page becomes current (first
// shown, and again whenever it is entered going back or forwards), so a page
// refreshes itself from shared state there. OnNext may refuse to leave the
// page forwards; the page then tells the user why itself.
//
// A page drives the host from its own controls with Navigate (1 forwards,
// -1 back, 0 cancel) or ends the run with a code of its own (EndModal).
#pragma once

#include "controls/CustomPanel.h"

class MainDialog;
class wxScrolledWindow;

class MainDialogPlugin : public CustomPanel {
public:
    // A child of the host's content panel, named "CustomPanel", skinned.
    MainDialogPlugin(GuiStyle* style, MainDialog* host);

    virtual void OnEnter() {}
    virtual bool OnNext() { return true; }

    MainDialog* GetHost() const { return host_; }
    // The host's Navigate(step).
    void Navigate(int step);
    // Ends the host's run with `code`.
    void EndModal(int code);

    // The part of the page that scrolls on its own (a child of the page
    // with a sizer; WizardPageFrame gives every framed page its body as
    // one): when the page needs more height than the display gives, the
    // host shrinks this part, so that the rest of the page (its buttons)
    // stays on the screen. Without one the page scrolls as a whole in the
    // host's page area.
    void SetScrollingPart(wxScrolledWindow* part);
    wxScrolledWindow* GetScrollingPart() const { return scrollingPart_; }
    // The page and the content of its scrolling part.
    bool Layout() override;

private:
    void OnScrollingPartSize(wxSizeEvent& event);

    MainDialog* host_;
    wxScrolledWindow* scrollingPart_ = nullptr;
};
