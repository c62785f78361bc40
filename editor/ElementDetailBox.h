// A side panel for an editor view: shows the position and size of one box
// in whole millimetres and lets the user type new ones, move the box to the
// front or back, and switch the view between editing boxes and inserting a
// new text or image box. It listens to EVT_ELEMENT_SELECTED (client data:
// the box, or null). Its changes go to the model directly, outside the undo
// history.
//
// Use: make it with the skin, then SetView with the editor view it serves.
#pragma once

#include "controls/CustomPanel.h"

#include <cstdint>

class CustomButton2;
class CustomSpinCtrl;
class EditorView;
class Element;
class wxCheckBox;
class wxSpinEvent;

class ElementDetailBox : public CustomPanel {
public:
    enum {
        kXId = 6199,
        kYId = 6200,
        kWidthId = 6201,
        kHeightId = 6202,
        kToFrontId = 6203,
        kToBackId = 6204,
        kProportionalId = 6205,
        kEditBoxesId = 6206,
        kNewTextBoxId = 6207,
        kNewImageBoxId = 6208,
        kDeleteBoxId = 6209,
    };
    static constexpr int kMinimumSizeMm = 20;

    ElementDetailBox(GuiStyle* style, wxWindow* parent, int id = wxID_ANY,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     const wxString& name = wxASCII_STR(wxPanelNameStr));

    // Forgets the box and registers with the view.
    void SetView(EditorView* view);
    Element* GetElement() const { return element_; }

    void OnElementSelected(wxCommandEvent& event);

private:
    CustomSpinCtrl* AddSpin(wxSizer* grid, int id, const char* label);
    CustomButton2* AddToggle(wxSizer* sizer, int id, const char* label);
    // The ranges for the box where it stands now; a box near the right or
    // bottom edge keeps a maximum no lower than the minimum.
    void UpdateRanges();
    void Clear();
    void EnableControls(bool enable);
    void SetMode(int id);
    int ToMm(int units) const;
    int ToUnits(int mm) const;
    wxSize ToMmSize(const wxSize& units) const;
    // The document is changed and every view repaints.
    void Changed();

    void OnPosition(wxSpinEvent& event);
    void OnBoxSize(wxSpinEvent& event);
    void OnProportional(wxCommandEvent& event);
    void OnFrontOrBack(wxCommandEvent& event);
    void OnMode(wxCommandEvent& event);

    EditorView* view_ = nullptr;
    Element* element_ = nullptr;
    int32_t referenceWidth_ = 0;
    int32_t referenceHeight_ = 0;
    CustomSpinCtrl* x_ = nullptr;
    CustomSpinCtrl* y_ = nullptr;
    CustomSpinCtrl* width_ = nullptr;
    CustomSpinCtrl* height_ = nullptr;
    wxCheckBox* proportional_ = nullptr;
    CustomButton2* modes_[4] = {};
};
