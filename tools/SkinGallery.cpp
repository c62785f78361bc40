// Shows the skinned controls in the skin of a client archive, for review.
// Usage: skin-gallery <folder>/resource.db [--controls | --dialog enter|escape]
//                     [--screenshot <file.png>]
// Without a mode: every skinned panel, frame decorator, the item chooser and
// the flow sizer in one window framed like a skinned dialog of the archive's
// variant. --controls: every button kind, the check and radio pairs, text,
// combo and spin controls and a notebook. --dialog: a skinned dialog built
// the way the program's dialogs are, shown modally; after its screenshot
// the key given is typed over it, and the exit code is 0 only when Enter
// ended it with OK or Escape with Cancel.
// With --screenshot the window's pixels are saved as PNG once they show and
// the program ends (exit code 0 when the file was written).

#include "controls/BackgroundButton.h"
#include "controls/BitmapPanel.h"
#include "controls/ControlDecorator1.h"
#include "controls/ControlDecorator2.h"
#include "controls/ControlDecorator3.h"
#include "controls/ControlDecorator4.h"
#include "controls/ControlDecorator5.h"
#include "controls/CustomButton1.h"
#include "controls/CustomButton2.h"
#include "controls/CustomButton3.h"
#include "controls/CustomButton4.h"
#include "controls/CustomCheckBox.h"
#include "controls/CustomComboBox.h"
#include "controls/CustomNotebook.h"
#include "controls/CustomPanel.h"
#include "controls/CustomRadioButton.h"
#include "controls/CustomRadioGroup.h"
#include "controls/CustomSpinCtrl.h"
#include "controls/CustomText.h"
#include "controls/CustomTextCtrl.h"
#include "controls/FlowSizer.h"
#include "controls/GuiStyle.h"
#include "controls/InfoPanel.h"
#include "controls/ItemChooser.h"
#include "controls/LargeCustomButton.h"
#include "controls/LargeVCustomButton.h"
#include "controls/OverlayPanel.h"
#include "controls/SkinnedDialogBuilder.h"
#include "render/FontRegistry.h"
#include "render/ImageLoading.h"
#include "resources/ResourceStore.h"
#include "tools/WindowScreenshot.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// The exit code: 1 when the screenshot could not be written.
int g_exitCode = 0;

// Makes a text label as a child of `parent`. It is not placed here: the caller has to put it into
// a sizer that lays out the same parent. With `bold` it serves as a section heading.
wxStaticText* Caption(wxWindow* parent, const wxString& text, bool bold = false)
{
    auto* caption = new wxStaticText(parent, wxID_ANY, text);
    // Bold() and Larger() return new fonts and leave the one they are called on alone, so the
    // result has to be handed back through SetFont.
    if (bold)
        caption->SetFont(caption->GetFont().Bold().Larger());
    return caption;
}

// A control with its caption below it.
wxSizer* Captioned(wxWindow* parent, wxWindow* control, const wxString& text)
{
    // `control` has to be a child of `parent` already: the column places it and the new caption in
    // the coordinates of one window. The column belongs to nobody until the caller adds it to
    // another sizer.
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(control, 0, wxALIGN_CENTRE_HORIZONTAL);
    column->Add(Caption(parent, text), 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP, 2);
    return column;
}

// The content of a demonstrated decorator: a panel with one line of text.
CustomPanel* FramedText(GuiStyle* style, ControlDecorator* decorator, const wxString& text)
{
    // The panel is created as a child of the decorator, while the decorator is a child of the
    // page. The caller therefore adds the decorator to its own sizer, not the panel returned here.
    auto* content = new CustomPanel(style, decorator);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(content, wxID_ANY, text), 0, wxALL, 4);
    // A floor for the content's size, so that a short text still leaves enough of the frame to
    // look at. A longer text makes the panel wider than 170.
    sizer->SetMinSize(wxSize(170, 44));
    content->SetSizer(sizer);
    // Handed over last, when the panel has its sizer and can already tell its size.
    decorator->SetContent(content);
    return content;
}

// The frame a skinned dialog of this variant gets, as in the gallery.
ControlDecorator* MakeDialogFrame(GuiStyle* style, wxWindow* parent)
{
    // Picks the decorator class by the archive's variant. A variant without a case of its own gets
    // ControlDecorator1, so the result is never null. The decorator becomes a child of `parent`,
    // which destroys it.
    switch (style->GetVariant()) {
    case GuiStyle::kCorvaneVariant:
        return new ControlDecorator3(26, 2, 4, 4, style, parent);
    case GuiStyle::kKestreviaVariant:
        return new ControlDecorator5(ResourceStore::GetBitmap(L"dialog-top"),
                                     ResourceStore::GetBitmap(L"dialog-bottom"),
                                     ResourceStore::GetBitmap(L"dialog-left"), 4, style, parent);
    default:
        return new ControlDecorator1(16, 26, 2, 16, 8, style, parent);
    }
}

// A top-level window framed like a skinned dialog of the archive's
// variant. Use: the derived frame's constructor builds its content on a
// panel of GetDecorator() and hands it to SetFramedContent. With a
// screenshot file the window saves its pixels once they show, then closes.
class SkinnedFrame : public wxFrame {
protected:
    // Creates the window without a border of the system's, as the decorator draws the frame. The
    // decorator exists once this constructor is done, so a derived constructor can use
    // GetDecorator() at once; the window has no sizer until SetFramedContent is called.
    SkinnedFrame(GuiStyle* style, const wxString& screenshot, const wxString& title,
                 const wxSize& size, const wxString& label)
        : wxFrame(nullptr, wxID_ANY, title, wxPoint(0, 0), size, wxBORDER_NONE | wxCLIP_CHILDREN)
        , style_(style)
        , screenshot_(screenshot)
    {
        // The style is applied to the window before the decorator is created as its child.
        style_->ApplyToFrame(this);
        frame_ = MakeDialogFrame(style_, this);
        // The title names the variant: the label "Skin-Galerie" with variant 2 gives "Skin-Galerie
        // – Variante 2".
        frame_->SetLabel(wxString::Format(L"%s – Variante %d", label, style_->GetVariant()));
    }

    // The parent for the content panel. A panel made as a child of the frame itself would not sit
    // inside the decorator.
    ControlDecorator* GetDecorator() const { return frame_; }

    // Call it once, at the end of the derived constructor, with a panel that has its sizer and all
    // its controls: the layout done here measures what is there.
    void SetFramedContent(CustomPanel* content)
    {
        frame_->SetContent(content);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(frame_, 1, wxEXPAND);
        SetSizer(sizer);
        // The flow sizers know their width only after a first layout.
        Layout();
        // The first pass gives the flow sizers their width and so their line breaks. The second
        // one works with the heights that follow from them; without it the rows below a wrapped
        // flow could be placed by the old height.
        Layout();
        // Bound to the decorator and not to the frame, because the decorator fills the whole
        // client area and its paint event is the one that brings the content to the screen.
        // Without a file the window simply stays open.
        if (!screenshot_.empty())
            frame_->Bind(wxEVT_PAINT, &SkinnedFrame::OnFirstPaint, this);
    }

    // Not owned: the application holds the style and has to keep it for as long as the window
    // lives.
    GuiStyle* style_;

private:
    // Runs for the first paint event of the decorator and starts the screenshot from there.
    void OnFirstPaint(wxPaintEvent& event)
    {
        // A handler bound later is asked first. Without Skip the decorator's own paint handling
        // would not get this event and the frame would stay undrawn.
        event.Skip();
        // Unbound at once, as a second paint event would replace the running screenshot with a new
        // one.
        frame_->Unbind(wxEVT_PAINT, &SkinnedFrame::OnFirstPaint, this);
        // Kept in a member because the screenshot may finish after this handler has returned; a
        // local object would be gone before it could call back.
        screenshotTaker_ = std::make_unique<WindowScreenshot>(this, screenshot_,
                                                              [this](bool written) {
                                                                  if (!written)
                                                                      g_exitCode = 1;
                                                                  // Closes by force, so the close cannot be vetoed.
                                                                  // wxWidgets deletes a top-level window later, from
                                                                  // the event loop, so the screenshot object is still
                                                                  // there while its callback runs. With the last
                                                                  // window gone the main loop ends, and OnRun picks up
                                                                  // the exit code.
                                                                  Close(true);
                                                              });
    }

    wxString screenshot_;
    // A child window of this frame, which destroys it; the pointer must not be deleted.
    ControlDecorator* frame_ = nullptr;
    std::unique_ptr<WindowScreenshot> screenshotTaker_;
};

// The window of the default mode. Its constructor makes the content panel inside the decorator,
// fills it section by section and then hands it over for layout and, if wanted, the screenshot.
class GalleryFrame : public SkinnedFrame {
public:
    GalleryFrame(GuiStyle* style, const wxString& screenshot)
        : SkinnedFrame(style, screenshot, L"Skin-Galerie", wxSize(1240, 980), L"Skin-Galerie")
    {
        auto* content = new CustomPanel(style_, GetDecorator());
        BuildContent(content);
        SetFramedContent(content);
    }

private:
    // Stacks three sections, each a heading and a block below it. The blocks are expanded to the
    // full width because the flow sizers in them break their lines by the width they are given.
    void BuildContent(CustomPanel* content)
    {
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(Caption(content, L"Panels", true), 0, wxBOTTOM, 4);
        column->Add(BuildPanels(content), 0, wxEXPAND | wxBOTTOM, 12);
        column->Add(Caption(content, L"Rahmen", true), 0, wxBOTTOM, 4);
        column->Add(BuildDecorators(content), 0, wxEXPAND | wxBOTTOM, 12);
        column->Add(Caption(content, L"Auswahl und Fließlayout", true), 0, wxBOTTOM, 4);
        column->Add(BuildChooserAndFlow(content), 0, wxEXPAND);
        content->SetSizer(column);
    }

    // One captioned sample for each panel setting. The samples are children of `parent`, not of
    // each other, and the flow wraps them into lines.
    wxSizer* BuildPanels(CustomPanel* parent)
    {
        auto* flow = new FlowSizer(10, 8, 0);

        auto* plain = new CustomPanel(style_, parent);
        plain->SetBackgroundColour(style_->GetTabBackgroundColour());
        plain->SetMinSize(wxSize(100, 50));
        // Placed by hand at (6, 16), as this panel has no sizer. The panel therefore needs the
        // minimum size set above: nothing else would give it room for the text.
        new wxStaticText(plain, wxID_ANY, L"CustomPanel", wxPoint(6, 16));
        flow->Add(Captioned(parent, plain, L"CustomPanel"));

        const wxBitmap& face = ResourceStore::GetBitmap(L"button-color");
        const wchar_t* drawNames[] = {L"Ursprung", L"oben rechts", L"zentriert", L"gekachelt",
                                      L"Ursprung (4)"};
        // The mode number is also the index into `drawNames`, so the two have to grow together.
        // Modes 0 and 4 carry the same name on purpose of comparison, the latter marked with its
        // number.
        for (int mode = 0; mode <= 4; ++mode) {
            auto* panel = new BitmapPanel(style_, parent);
            panel->SetBackgroundColour(style_->GetLeftBackgroundColour());
            panel->drawMode = mode;
            panel->SetBitmap(face);
            panel->SetMinSize(wxSize(110, 50));
            flow->Add(Captioned(parent, panel, wxString::Format(L"Zeichnen %d: %s", mode,
                                                                drawNames[mode])));
        }
        const wchar_t* sizeNames[] = {L"frei", L"genau", L"mindestens", L"höchstens"};
        // All four size modes get the same picture and the same limits, 40 x 20 and 90 x 40, so
        // that differences between the samples come from `sizeMode` alone. Mode and limits are set
        // before the picture, so they are in place when SetBitmap runs.
        for (int mode = 0; mode <= 3; ++mode) {
            auto* panel = new BitmapPanel(style_, parent);
            panel->SetBackgroundColour(style_->GetRightBackgroundColour());
            panel->sizeMode = mode;
            panel->drawMode = BitmapPanel::kDrawCentred;
            panel->SetMinSize(wxSize(40, 20));
            panel->SetMaxSize(wxSize(90, 40));
            panel->SetBitmap(face);
            flow->Add(Captioned(parent, panel, wxString::Format(L"Größe %d: %s", mode,
                                                                sizeNames[mode])));
        }

        auto* overlay = new OverlayPanel(style_, parent);
        // The panel takes the size of its main picture; the second picture is laid over it with
        // its offset at (60, 45).
        overlay->sizeMode = BitmapPanel::kSizeExact;
        overlay->SetBitmap(ResourceStore::GetBitmap(L"chooser-a1"));
        overlay->SetOverlay(ResourceStore::GetBitmap(L"button-act-color"), wxPoint(60, 45));
        flow->Add(Captioned(parent, overlay, L"OverlayPanel"));

        auto* info = new InfoPanel(style_, parent);
        info->SetBackgroundColour(style_->GetDialogBackgroundColour());
        info->SetForegroundColour(style_->GetDialogTextColour());
        // Margin, line count and greatest width are set before the text, so that they are known
        // when SetText runs. The width is held at 280 pixels and the height left open (-1), which
        // makes this long text wrap.
        info->margin = 4;
        info->minLines = 3;
        info->SetMaxSize(wxSize(280, -1));
        // The literal is a narrow one with umlauts in UTF-8. A plain conversion to wxString would
        // read it in the current locale's encoding and could garble them.
        info->SetText(wxString::FromUTF8(
            "Wählen Sie hier das Format Ihres Fotobuchs. Größe, Seitenzahl und Einband "
            "können Sie später noch ändern, ohne dass Ihre Bilder verloren gehen."));
        flow->Add(Captioned(parent, info, L"InfoPanel"));
        return flow;
    }

    wxSizer* BuildDecorators(CustomPanel* parent)
    {
        // The numbers given to a decorator are repeated in its sample text, so a change to one has
        // to be made in the other as well.
        auto* flow = new FlowSizer(10, 10, 0);
        // Finishes one sample: label, content, place in the flow. What has to be set on the
        // decorator beforehand is set before `add`; what concerns the content comes after it, as
        // the content is created in here.
        auto add = [&](ControlDecorator* decorator, const wxString& label,
                       const wxString& text) {
            // SetLabel is left out for an empty label, so that the untitled samples show a
            // decorator that was never given a title.
            if (!label.empty())
                decorator->SetLabel(label);
            FramedText(style_, decorator, text);
            flow->Add(decorator);
        };
        add(new ControlDecorator1(16, 26, 2, 16, 8, style_, parent), L"",
            L"Dialograhmen, ohne Titel");
        add(new ControlDecorator1(16, 26, 2, 16, 8, style_, parent), L"Dialograhmen",
            L"ControlDecorator1 (16, 26, 2, 16, 8)");
        add(new ControlDecorator1(8, 26, 2, 0, 8, style_, parent), L"",
            L"Gruppenrahmen, ohne Titel");
        add(new ControlDecorator1(8, 26, 2, 0, 8, style_, parent), L"Gruppe",
            L"ControlDecorator1 (8, 26, 2, 0, 8)");
        add(new ControlDecorator3(26, 2, 4, 4, style_, parent), L"Dialograhmen",
            L"ControlDecorator3 (26, 2, 4, 4)");
        add(new ControlDecorator3(26, 2, 0, 0, style_, parent), L"",
            L"Gruppenrahmen, ohne Titel");
        add(new ControlDecorator3(26, 2, 0, 0, style_, parent), L"Eine lange Gruppenüberschrift",
            L"ControlDecorator3 (26, 2, 0, 0)");

        auto* plate = new ControlDecorator2(10, 8, style_, parent);
        plate->SetBackgroundColour(style_->GetTabBackgroundColour());
        plate->squareTopLeft = true;
        add(plate, L"", L"ControlDecorator2, oben links eckig");

        // The plate's colour is the decorator's foreground: the content gets
        // its own colours from its owner.
        auto* titled = new ControlDecorator4(10, 8, style_, parent);
        titled->SetForegroundColour(style_->GetTabBackgroundColour());
        add(titled, L"Überschrift", L"ControlDecorator4");
        // Possible only after `add`, which creates the content; before that GetContent() has no
        // panel of this sample to return.
        titled->GetContent()->SetBackgroundColour(style_->GetTabBackgroundColour());
        titled->GetContent()->SetForegroundColour(style_->GetDialogTextColour());
        // The text was created before these colours were set, and a window does not pass a later
        // colour on to children it already has. Each child therefore gets the text colour itself.
        for (wxWindow* child : titled->GetContent()->GetChildren())
            child->SetForegroundColour(style_->GetDialogTextColour());

        // The dialog frame's bitmaps are as wide as a whole dialog and never
        // stretched; among the other frames their left part stands in.
        const auto leftPart = [](const wxBitmap& bitmap) {
            const int width = 420;
            // An invalid bitmap is returned as it is, since asking for its width or a part of it
            // would fail an assertion. A picture 1000 pixels wide and 30 high becomes 420 x 30;
            // one 300 pixels wide stays whole.
            return bitmap.IsOk() && bitmap.GetWidth() > width
                ? bitmap.GetSubBitmap(wxRect(0, 0, width, bitmap.GetHeight()))
                : bitmap;
        };
        auto* bitmaps = new ControlDecorator5(
            leftPart(ResourceStore::GetBitmap(L"dialog-top")),
            leftPart(ResourceStore::GetBitmap(L"dialog-bottom")),
            ResourceStore::GetBitmap(L"dialog-left"), 4, style_, parent);
        add(bitmaps, L"",
            L"ControlDecorator5 (dialog-top, -bottom: die linken 420 Pixel; -left; 4)");
        return flow;
    }

    wxSizer* BuildChooserAndFlow(CustomPanel* parent)
    {
        // A vertical sizer despite its name: the chooser with its caption, then the flow, then the
        // flow's caption.
        auto* row = new wxBoxSizer(wxVERTICAL);

        // Both lists hold pointers to the resource store's own bitmaps, not copies, so nothing
        // here may delete them.
        std::vector<const wxBitmap*> filled, empty;
        for (int i = 1; i <= 4; ++i) {
            // Both lists grow in the same step, so one index means the same picture in each: index
            // 0 is "chooser-a1" in `filled` and "chooser-1" in `empty`.
            filled.push_back(&ResourceStore::GetBitmap(wxString::Format(L"chooser-a%d", i)));
            empty.push_back(&ResourceStore::GetBitmap(wxString::Format(L"chooser-%d", i)));
        }
        auto* chooser = new ItemChooser(style_, parent, wxID_ANY,
                                        ResourceStore::GetBitmap(L"chooser-aleft"),
                                        ResourceStore::GetBitmap(L"chooser-aright"),
                                        ResourceStore::GetBitmap(L"chooser-left"),
                                        ResourceStore::GetBitmap(L"chooser-right"), 4, filled,
                                        empty);
        // Nine entries; the caption below the chooser states that number in its text.
        const wchar_t* formats[] = {L"21 × 15", L"30 × 21", L"20 × 20", L"30 × 30", L"15 × 21",
                                    L"21 × 28", L"40 × 30", L"10 × 10", L"A4 hoch"};
        for (const wchar_t* format : formats)
            chooser->AddItem(format, nullptr);
        row->Add(Captioned(parent, chooser, L"ItemChooser mit 9 Einträgen"), 0, wxBOTTOM, 10);

        // The centring shows when the words do not fill a line, so the flow is added with wxEXPAND
        // below: it needs the whole width of the column to centre its lines in.
        auto* flow = new FlowSizer(6, 6, wxALIGN_CENTRE_HORIZONTAL);
        const wchar_t* words[] = {L"Fotobuch", L"Kalender", L"Postkarte", L"Grußkarte",
                                  L"Klappkarte", L"Flipchart", L"Leinwand", L"Poster"};
        for (const wchar_t* word : words) {
            auto* panel = new CustomPanel(style_, parent);
            panel->SetBackgroundColour(style_->GetButtonBackgroundColour());
            panel->SetForegroundColour(style_->GetButtonTextColour());
            auto* text = new wxStaticText(panel, wxID_ANY, word);
            auto* sizer = new wxBoxSizer(wxVERTICAL);
            // The panel has no size of its own; the word plus 8 pixels on every side makes it, so
            // the plates differ in width and the wrapping can be seen.
            sizer->Add(text, 0, wxALL, 8);
            panel->SetSizer(sizer);
            flow->Add(panel);
        }
        row->Add(flow, 0, wxEXPAND);
        row->Add(Caption(parent, L"FlowSizer, zentriert"), 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP, 2);
        return row;
    }
};

// Every button kind idle, active and disabled, the dialog buttons, the
// "button-color" trio, menu and large buttons, the check and radio pairs, a
// radio group, text, combo and spin controls and a notebook with a title.
class ControlsFrame : public SkinnedFrame {
public:
    ControlsFrame(GuiStyle* style, const wxString& screenshot)
        : SkinnedFrame(style, screenshot, L"Skin-Steuerelemente", wxSize(1240, 900),
                       L"Steuerelemente")
    {
        // Follows the same order as the gallery window: panel inside the decorator, sections,
        // sizer, and SetFramedContent last.
        auto* content = new CustomPanel(style_, GetDecorator());
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(Caption(content, L"Knöpfe: normal, aktiv, gesperrt", true), 0, wxBOTTOM, 4);
        column->Add(BuildButtons(content), 0, wxEXPAND | wxBOTTOM, 12);
        column->Add(Caption(content, L"Auswahl und Eingabe", true), 0, wxBOTTOM, 4);
        column->Add(BuildInputs(content), 0, wxEXPAND | wxBOTTOM, 12);
        column->Add(Caption(content, L"Notizbuch", true), 0, wxBOTTOM, 4);
        column->Add(BuildNotebook(content), 0, wxEXPAND);
        content->SetSizer(column);
        SetFramedContent(content);
    }

private:
    // One row: the button idle, active and disabled, with a caption.
    void AddStates(wxWindow* parent, wxSizer* flow, const wxString& caption,
                   const std::function<CustomButton*()>& make)
    {
        // `make` is called three times because one window cannot stand in three places. It has to
        // return a new child of `parent` on each call. The calls happen before this method returns
        // and `make` is not kept, so the callers' lambdas may capture their locals by reference.
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        CustomButton* idle = make();
        CustomButton* active = make();
        active->SetActive(true);
        CustomButton* disabled = make();
        disabled->Enable(false);
        // The list needs one common type, which is why the three are held as CustomButton*
        // whatever kind `make` creates.
        for (CustomButton* button : {idle, active, disabled})
            row->Add(button, 0, wxRIGHT | wxALIGN_CENTRE_VERTICAL, 4);
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(row);
        column->Add(Caption(parent, caption), 0, wxTOP, 2);
        flow->Add(column);
    }

    wxSizer* BuildButtons(CustomPanel* parent)
    {
        // Most rows below come from AddStates and differ just in the lambda that makes the button.
        // The trio and the dialog buttons are put together by hand.
        auto* flow = new FlowSizer(14, 10, 0);
        const wxBitmap& color = ResourceStore::GetBitmap(L"button-color");
        const wxBitmap& colorActive = ResourceStore::GetBitmap(L"button-act-color");
        AddStates(parent, flow, L"CustomButton1 (Bild)", [&] {
            return new CustomButton1(style_, parent, wxID_ANY, L"Farbe", color, colorActive,
                                     wxNullBitmap);
        });
        AddStates(parent, flow, L"CustomButton2 (Text)", [&] {
            return new CustomButton2(style_, parent, wxID_ANY, L"Weiter");
        });
        AddStates(parent, flow, L"CustomButton3 (Reiter)", [&] {
            return new CustomButton3(style_, parent, wxID_ANY, L"Seiten", wxNullBitmap,
                                     wxNullBitmap);
        });
        AddStates(parent, flow, L"CustomButton4 (Verweis)", [&] {
            return new CustomButton4(style_, parent, wxID_ANY, L"Mehr erfahren");
        });
        AddStates(parent, flow, L"Menüknopf", [&] {
            return style_->CreateMenuButton(parent, wxID_ANY, L"Bestellen");
        });
        AddStates(parent, flow, L"Großer Knopf", [&] {
            return style_->CreateLargeButton(parent, wxID_ANY, L"Neues Projekt");
        });
        AddStates(parent, flow, L"LargeCustomButton", [&] {
            auto* button = new LargeCustomButton(style_, parent, wxID_ANY, L"Fotobuch",
                                                 ResourceStore::GetBitmap(L"chooser-a1"),
                                                 ResourceStore::GetBitmap(L"chooser-a2"));
            // Its own size is the picture's; the label beside it needs the
            // room an owner gives it.
            button->SetMinSize(wxSize(240, -1));
            return button;
        });
        AddStates(parent, flow, L"LargeVCustomButton", [&] {
            return new LargeVCustomButton(style_, parent, wxID_ANY, L"Kalender",
                                          ResourceStore::GetBitmap(L"chooser-a3"),
                                          ResourceStore::GetBitmap(L"chooser-a4"));
        });

        auto* trio = new wxBoxSizer(wxHORIZONTAL);
        // The three buttons are made from the same three resource names; what tells them apart is
        // the SetActive and Enable calls that follow.
        auto* plain = style_->CreateBitmapButton(parent, wxID_ANY, L"Farbe", L"button-color",
                                                 L"button-act-color", L"button-dis-color");
        auto* pressed = style_->CreateBitmapButton(parent, wxID_ANY, L"Farbe", L"button-color",
                                                   L"button-act-color", L"button-dis-color");
        pressed->SetActive(true);
        auto* off = style_->CreateBitmapButton(parent, wxID_ANY, L"Farbe", L"button-color",
                                               L"button-act-color", L"button-dis-color");
        off->Enable(false);
        for (CustomButton* button : {plain, pressed, off})
            trio->Add(button, 0, wxRIGHT, 4);
        auto* trioColumn = new wxBoxSizer(wxVERTICAL);
        trioColumn->Add(trio);
        trioColumn->Add(Caption(parent, L"button-color, -act-, -dis-"), 0, wxTOP, 2);
        flow->Add(trioColumn);

        // Dialog buttons with their own ids: the gallery is no dialog.
        auto* dialogRow = new wxBoxSizer(wxHORIZONTAL);
        dialogRow->Add(style_->CreateDialogButton(parent, 5900, L"OK"), 0, wxRIGHT, 4);
        CustomButton2* cancel = style_->CreateDialogButton(parent, 5901, L"Abbrechen");
        dialogRow->Add(cancel, 0, wxRIGHT, 4);
        CustomButton2* disabled = style_->CreateDialogButton(parent, 5902, L"Gesperrt");
        // The button is disabled through the window that carries its id, looked up among the
        // parent's descendants, and not through the returned pointer. If no window has the id,
        // nothing is disabled. The lookup relies on 5902 being used once below this parent.
        if (wxWindow* helper = parent->FindWindow(5902))
            helper->Enable(false);
        dialogRow->Add(disabled);
        auto* dialogColumn = new wxBoxSizer(wxVERTICAL);
        dialogColumn->Add(dialogRow);
        dialogColumn->Add(Caption(parent, L"Dialogknöpfe"), 0, wxTOP, 2);
        flow->Add(dialogColumn);
        return flow;
    }

    wxSizer* BuildInputs(CustomPanel* parent)
    {
        // Three blocks side by side: check and radio controls, a radio group, and a grid of
        // labelled fields. They wrap if the window is too narrow.
        auto* flow = new FlowSizer(14, 10, 0);
        auto* checks = new wxBoxSizer(wxVERTICAL);
        auto* on = new CustomCheckBox(parent, 6001, L"Seitenzahlen drucken");
        // The value is set on the check box inside the control, which GetCheckBox() hands out.
        on->GetCheckBox()->SetValue(true);
        checks->Add(on, 0, wxBOTTOM, 4);
        checks->Add(new CustomCheckBox(parent, 6002, L"Automatisch anordnen"), 0, wxBOTTOM, 4);
        checks->Add(new CustomRadioButton(parent, 6003, L"Hochformat", true), 0, wxBOTTOM, 4);
        checks->Add(new CustomRadioButton(parent, 6004, L"Querformat", false));
        flow->Add(checks);

        auto* group = new CustomRadioGroup(style_, parent, 6100, wxVERTICAL);
        group->AddButton(6101, L"Matt");
        group->AddButton(6102, L"Glänzend");
        group->AddButton(6103, L"Seidenmatt");
        // Takes the id of a button, not its position: 6102 selects "Glänzend", the second one. The
        // buttons are added first so that the id is there to be found.
        group->SetSelection(6102);
        flow->Add(Captioned(parent, group, L"CustomRadioGroup"));

        // Two columns with gaps of 6 pixels between rows and 8 between columns. The cells fill
        // from left to right, so label and field must be added in turn; leaving one out would
        // shift all that follow into the wrong column.
        auto* fields = new wxFlexGridSizer(2, 6, 8);
        fields->Add(new CustomText(parent, wxID_ANY, L"Titel:"), 0, wxALIGN_CENTRE_VERTICAL);
        fields->Add(new CustomTextCtrl(style_, parent, wxID_ANY, L"Sommer am Meer",
                                       wxDefaultPosition, wxSize(200, -1)));
        fields->Add(new CustomText(parent, wxID_ANY, L"Papier:"), 0, wxALIGN_CENTRE_VERTICAL);
        auto* combo = new CustomComboBox(parent, wxID_ANY, wxDefaultPosition, wxSize(200, -1));
        combo->Append(L"Fotopapier");
        combo->Append(L"Offsetpapier");
        // An index from 0, valid only after the entries are appended: it shows "Fotopapier".
        combo->SetSelection(0);
        fields->Add(combo);
        fields->Add(new CustomText(parent, wxID_ANY, L"Anzahl:"), 0, wxALIGN_CENTRE_VERTICAL);
        fields->Add(new CustomSpinCtrl(style_, parent, wxID_ANY, L"3"));
        flow->Add(fields);
        return flow;
    }

    wxWindow* BuildNotebook(CustomPanel* parent)
    {
        auto* notebook = new CustomNotebook(style_, parent, wxID_ANY, 1, wxDefaultPosition,
                                            wxSize(600, 140));
        const wchar_t* pages[] = {L"Seiten", L"Bilder", L"Texte"};
        for (const wchar_t* name : pages) {
            // A page has to be a child of the notebook it is added to, so the notebook is the
            // parent here and not the panel around it.
            auto* page = new CustomPanel(style_, notebook);
            auto* sizer = new wxBoxSizer(wxVERTICAL);
            // The wxString around the first literal is needed: two plain character pointers cannot
            // be added with +.
            sizer->Add(new CustomText(page, wxID_ANY, wxString(L"Inhalt der Seite ") + name), 0,
                       wxALL, 8);
            page->SetSizer(sizer);
            // No page asks to be selected as it is added; the choice is made once, after the loop.
            notebook->AddPage(page, name, false);
        }
        notebook->SetLabel(L"Werkzeuge");
        // Counted from 0, so this opens "Bilder". It has to follow the AddPage calls, as the page
        // must exist.
        notebook->SetSelection(1);
        // The sizer goes by the minimum size, so the size given at creation is repeated here to
        // hold the notebook at 600 x 140 at least.
        notebook->SetMinSize(wxSize(600, 140));
        return notebook;
    }
};

// A skinned dialog built the way the program builds its dialogs.
wxDialog* MakeSkinnedDialog(GuiStyle* style)
{
    // The builder is a local helper; the dialog it hands out with Finish() outlives it and belongs
    // to the caller. Controls have to be added before that call.
    SkinnedDialogBuilder builder(style, nullptr, L"Einstellungen", wxPoint(40, 40));
    builder.Add(new CustomText(builder.GetContent(), wxID_ANY,
                               L"Wie soll Ihr Buch gedruckt werden?"));
    CustomPanel* group = builder.AddGroup(L"Druck");
    // Controls of a group are children of the group's panel and go into its own sizer, which
    // AddGroup has already set up. Going through builder.Add would place them outside the frame of
    // the group.
    group->GetSizer()->Add(new CustomCheckBox(group, 7001, L"Seitenzahlen drucken"), 0, wxALL, 4);
    group->GetSizer()->Add(new CustomCheckBox(group, 7002, L"Schnittmarken zeigen"), 0, wxALL, 4);
    return builder.Finish();
}

// Shows the dialog modally; once its screenshot is written (or at once
// without one) types `key` over it. The exit code says whether the key ended
// it as expected: Enter with OK, Escape with Cancel.
void RunSkinnedDialog(GuiStyle* style, int key, const wxString& screenshot)
{
    wxDialog* dialog = MakeSkinnedDialog(style);
    std::unique_ptr<WindowScreenshot> taker;
    // Used as the screenshot's callback, or called directly when there is none. It captures the
    // dialog and the key by value, so copies of it stay usable. A failed screenshot sets the exit
    // code, but the key is typed all the same, since otherwise the modal dialog would never end.
    auto typeKey = [dialog, key](bool written) {
        if (!written)
            g_exitCode = 1;
        // Put off to a later turn of the event loop, so that the screenshot's callback has
        // returned before the typed key can end the dialog.
        dialog->CallAfter([dialog, key] {
            wxUIActionSimulator sim;
            // Without a window manager the keyboard follows the pointer.
            sim.MouseMove(dialog->GetScreenRect().GetPosition() + wxPoint(30, 60));
            // Lets the pointer's move be handled first, so that the keyboard already goes to the
            // dialog when the key is sent.
            wxYield();
            sim.Char(key);
        });
    };
    // Queued before ShowModal, which blocks, and carried out by the dialog's own event loop.
    // Capturing the locals by reference works because this function does not return until that
    // loop is over.
    dialog->CallAfter([&] {
        if (screenshot.empty())
            typeKey(true);
        else
            taker = std::make_unique<WindowScreenshot>(dialog, screenshot, typeKey);
    });
    const int result = dialog->ShowModal();
    // For the two keys in use: WXK_RETURN expects wxID_OK, WXK_ESCAPE expects wxID_CANCEL. Any
    // other way out of the dialog, such as a different button id, counts as a failure below.
    const int expected = key == WXK_RETURN ? wxID_OK : wxID_CANCEL;
    std::printf("skin-gallery: the dialog ended with %s\n",
                result == wxID_OK ? "OK" : result == wxID_CANCEL ? "Cancel" : "another id");
    if (result != expected)
        g_exitCode = 1;
    // The screenshot object was made for the dialog, so it goes first, while the dialog still
    // exists.
    taker.reset();
    dialog->Destroy();
}

} // namespace

// Reads the command line, opens the archive and starts one of the modes. Returning false from
// OnInit ends the program before the main loop; after a successful start the result travels
// through g_exitCode to OnRun.
class GalleryApp : public wxApp {
public:
    // The base class's OnInit is not called: it would check the arguments against wxWidgets' own
    // options and reject the ones used here. The order below matters, as the archive is checked
    // before the style is made and the style before any window.
    bool OnInit() override
    {
        wxString archive;
        // An option that needs a value takes the next argument with ++i. If the value is missing,
        // the option falls through to the last branch and the usage is shown. A repeated
        // --screenshot replaces the earlier file name.
        for (int i = 1; i < argc; ++i) {
            const wxString arg = argv[i];
            if (arg == L"--screenshot" && i + 1 < argc)
                screenshot_ = argv[++i];
            else if (arg == L"--controls" && mode_ == kGallery)
                mode_ = kControls;
            else if (arg == L"--dialog" && mode_ == kGallery && i + 1 < argc) {
                const wxString key = argv[++i];
                if (key != L"enter" && key != L"escape")
                    return Usage();
                mode_ = key == L"enter" ? kDialogEnter : kDialogEscape;
            }
            else if (archive.empty() && !arg.StartsWith(L"--"))
                archive = arg;
            else
                return Usage();
        }
        if (archive.empty())
            return Usage();

        const wxFileName file(archive);
        // The name is compared exactly, capitals included, and the file has to exist. The store is
        // then given the folder, not the file.
        if (file.GetFullName() != L"resource.db" || !file.FileExists()) {
            std::fprintf(stderr, "skin-gallery: %s is no resource.db\n",
                         static_cast<const char*>(archive.utf8_str()));
            return false;
        }
        InstallImageHandlers();
        // The folder is passed with its trailing separator. It has to be set before IsValid() is
        // asked, and before the first GetBitmap call.
        ResourceStore::SetInstallDirectory(file.GetPathWithSep());
        if (!ResourceStore::IsValid()) {
            std::fprintf(stderr, "skin-gallery: the archive is not a usable client configuration\n");
            return false;
        }
        // The designer knows its fonts before it makes the skin; the
        // registry of the installed faces is all the gallery needs.
        GetFontFaceNames();
        style_ = std::make_unique<GuiStyle>();
        switch (mode_) {
        // The window is not stored or deleted here: a wxWidgets top-level window deletes itself
        // after it is closed.
        case kGallery:
            (new GalleryFrame(style_.get(), screenshot_))->Show();
            break;
        case kControls:
            (new ControlsFrame(style_.get(), screenshot_))->Show();
            break;
        case kDialogEnter:
        case kDialogEscape:
            // OnInit runs before the main loop, where ExitMainLoop would have no effect. Put off
            // like this, the dialog runs from inside the loop, which can then be ended; no other
            // window exists whose closing would do it.
            CallAfter([this] {
                RunSkinnedDialog(style_.get(), mode_ == kDialogEnter ? WXK_RETURN : WXK_ESCAPE,
                                 screenshot_);
                ExitMainLoop();
            });
            break;
        }
        return true;
    }

    int OnRun() override
    {
        // An error of the main loop itself takes precedence. If it returns 0, the exit code is
        // g_exitCode, which is 1 after a failed screenshot or a dialog that ended the wrong way.
        const int result = wxApp::OnRun();
        return result != 0 ? result : g_exitCode;
    }

private:
    // Returns false so that OnInit can print the usage and give up in a single return statement.
    bool Usage()
    {
        std::fprintf(stderr, "Usage: skin-gallery <folder>/resource.db "
                             "[--controls | --dialog enter|escape] [--screenshot <file.png>]\n");
        return false;
    }

    // kGallery is the default and at the same time means that no mode has been chosen yet, which
    // the argument loop relies on.
    enum Mode { kGallery, kControls, kDialogEnter, kDialogEscape };

    // Owned here because the windows keep plain pointers to it; it must not be reset while one of
    // them is open.
    std::unique_ptr<GuiStyle> style_;
    wxString screenshot_;
    Mode mode_ = kGallery;
};

wxIMPLEMENT_APP(GalleryApp);
