/*
 * Runs the dialog that edits the picture of an image box or, when given a spread, the background
 * of its pages. Each handler switches its own buttons where needed and then calls an Update
 * method, which pushes the state of the controls into the crop box. The crop box holds rotation,
 * mirror, effect, shape, fade and crop, while border colour, border width and opacity are kept by
 * the dialog and its fields. CreateCommand reads both back and writes them to clones of the
 * elements, so the book stays as it is until the returned command runs.
 */
#include "dialogs/CropDialog.h"

#include "controls/ControlDecorator.h"
#include "controls/CustomButton1.h"
#include "controls/CustomButton2.h"
#include "controls/CustomPanel.h"
#include "controls/CustomSpinCtrl.h"
#include "controls/GuiStyle.h"
#include "dialogs/ColourPick.h"
#include "dialogs/CropBox.h"
#include "dialogs/CropDialogHelpers.h"
#include "document/CommonBGCommand.h"
#include "document/CompoundCommand.h"
#include "document/PropertiesCommand.h"
#include "foundation/Arithmetic.h"
#include "foundation/MessageBox.h"
#include "foundation/ObjectDirectory.h"
#include "foundation/ProgramEvents.h"
#include "model/BookRoot.h"
#include "model/ElementContainer.h"
#include "model/FacingCoverPages.h"
#include "model/FacingPages.h"
#include "model/ImageElement.h"
#include "model/Spine.h"
#include "render/BuiltinObjects.h"
#include "render/ColorEffect.h"
#include "render/Gradient.h"
#include "render/RotatedImageProxy.h"
#include "render/Shape.h"
#include "resources/Cover.h"
#include "resources/PageLayout.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

// The label with this text is there from the start; UpdateScalingIndicator shows or hides it by
// colour alone.
const wchar_t kWarning[] =
    L"Das gewählte Bild hat nicht die erforderliche Auflösung für die Größe der Bildbox.\r\n"
    L"Verkleinern Sie die Box oder wählen Sie ein anderes Bild.";
// Wide literals carry the umlauts directly; the narrow texts with umlauts further down have to go
// through wxString::FromUTF8.
const wchar_t kHint[] =
    L"Sie können den Ausschnitt mit gedrückter Maus verschieben. Außerdem können Sie die "
    L"Ausschnittgröße verändern,\r\nindem Sie den Rand mit gedrückter Maus ziehen. Sie können "
    L"das Bild auch nach rechts oder links drehen.";

// The background element of a page of the spread, or null without the page.
ImageElement* BackgroundOf(PrintableArea* area)
{
    return area ? area->GetBackgroundElement() : nullptr;
}

// True when the pages lie one above the other, so that a spread background is split along the
// height instead of the width. A missing root or cover counts as side by side.
bool IsVertical(BookRoot* root)
{
    const Cover* cover = root ? root->GetCover() : nullptr;
    return cover && (cover->GetType() == kCoverVertical || cover->GetType() == kCoverDuplex);
}

wxColour AskWithColourDialog(wxWindow* parent, const wxColour& initial)
{
    return PickColour(parent, initial);
}

// Shared by all dialogs of the program, not a member: a chooser set through SetColourChooser stays
// in force until it is replaced.
CropDialog::ColourChooser colourChooser = AskWithColourDialog;

// The caller owns the copy. Clone hands back a pointer to a more general type, so ownership is
// released from it and taken up again after the cast. Null stays null, meaning no effect.
std::unique_ptr<ColorEffect> CloneEffect(const ColorEffect* effect)
{
    if (!effect)
        return nullptr;
    return std::unique_ptr<ColorEffect>(static_cast<ColorEffect*>(effect->Clone().release()));
}

} // namespace

// Buttons that exclude or complement each other share one handler, which tells them apart by the
// event id. The crop box is created with wxID_ANY and so has no fixed id; its event is therefore
// accepted from any id.
wxBEGIN_EVENT_TABLE(CropDialog, wxDialog)
    EVT_BUTTON(CropDialog::kRotateLeftId, CropDialog::OnRotate)
    EVT_BUTTON(CropDialog::kNoRotationId, CropDialog::OnRotate)
    EVT_BUTTON(CropDialog::kRotateRightId, CropDialog::OnRotate)
    EVT_BUTTON(CropDialog::kMirrorHId, CropDialog::OnMirror)
    EVT_BUTTON(CropDialog::kMirrorVId, CropDialog::OnMirror)
    EVT_BUTTON(CropDialog::kOriginalColoursId, CropDialog::OnColourMode)
    EVT_BUTTON(CropDialog::kGreyscaleId, CropDialog::OnColourMode)
    EVT_BUTTON(CropDialog::kSepiaId, CropDialog::OnColourMode)
    EVT_SPINCTRL(CropDialog::kBrightnessId, CropDialog::OnEffectValue)
    EVT_SPINCTRL(CropDialog::kContrastId, CropDialog::OnEffectValue)
    EVT_SPINCTRL(CropDialog::kOpacityId, CropDialog::OnOpacityChanged)
    EVT_SPINCTRL(CropDialog::kBorderWidthId, CropDialog::OnBorderChanged)
    EVT_CHECKBOX(CropDialog::kSpanId, CropDialog::OnSpanChanged)
    EVT_CHECKBOX(CropDialog::kFadeLeftId, CropDialog::OnFadeSide)
    EVT_CHECKBOX(CropDialog::kFadeTopId, CropDialog::OnFadeSide)
    EVT_CHECKBOX(CropDialog::kFadeRightId, CropDialog::OnFadeSide)
    EVT_CHECKBOX(CropDialog::kFadeBottomId, CropDialog::OnFadeSide)
    EVT_CHECKBOX(CropDialog::kFadeAroundId, CropDialog::OnFadeAround)
    EVT_COMBOBOX(CropDialog::kShapeId, CropDialog::OnShapeChanged)
    EVT_BUTTON(CropDialog::kColourId, CropDialog::OnChooseColour)
    EVT_BUTTON(CropDialog::kRemoveId, CropDialog::OnToggleRemove)
    EVT_COMMAND(wxID_ANY, EVT_CROP_CHANGED, CropDialog::OnCropChanged)
wxEND_EVENT_TABLE()

CropDialog::CropDialog(ImageElement* element, int maxScaling, GuiStyle* style, wxWindow* parent,
                       const wxString& title)
    : CropDialog(nullptr, element, maxScaling, style, parent, title)
{
}

// A spread makes this a background dialog; the other constructor passes null for a single image
// box. The members must be set before BuildControls, which reads all three.
CropDialog::CropDialog(FacingPages* spread, ImageElement* element, int maxScaling,
                       GuiStyle* style, wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxCLIP_CHILDREN | wxBORDER_NONE, "cropBox"),
      element_(element),
      spread_(spread),
      style_(style)
{
    BuildControls(maxScaling);
}

CropDialog::~CropDialog() = default;

// Returns the chooser in force so far, so that a caller can put it back afterwards. Null restores
// the normal colour dialog.
CropDialog::ColourChooser CropDialog::SetColourChooser(ColourChooser chooser)
{
    const ColourChooser old = colourChooser;
    colourChooser = chooser ? chooser : AskWithColourDialog;
    return old;
}

// Creates all controls first and fills them afterwards, because the Decode and Update methods at
// the end reach across the groups: UpdateShape, for example, needs the fade boxes of one group and
// the border field of another.
void CropDialog::BuildControls(int maxScaling)
{
    style_->ApplyToDialog(this);
    // Spanning needs a book with facing pages and both pages present. The root is tested here as
    // well, and CreateBackgroundCommand relies on that when it spans.
    canSpan_ = spread_ && spread_->GetRoot() && spread_->GetRoot()->HasFacingPages() &&
               spread_->GetLeftPage() && spread_->GetRightPage();

    ControlDecorator* pictureGroup = style_->CreateGroupDecorator(this);
    pictureGroup->SetLabel("Bild");
    auto* picturePanel = new CustomPanel(style_, pictureGroup, wxID_ANY, wxDefaultPosition,
                                         wxDefaultSize, "CustomPanel");

    RotatedImageProxy* source = element_->GetReference().GetSource();
    // A box without picture gets no dialog; should one come, the crop box
    // shows the placeholder and the command keeps the box without picture.
    RefPtr<RotatedImageProxy> stand;
    // The local reference keeps the placeholder picture alive until the end of this method, which
    // is long enough because the crop box copies the picture in its constructor.
    if (!source) {
        stand = MakeRef<RotatedImageProxy>(RefPtr<ImageProxy>::Share(ImageElement::GetPlaceholder()));
        source = stand.get();
    }
    // Shows the file name without its folder: a title "Bild" and a source "fotos/see.jpg" give
    // "Bild - see.jpg".
    SetTitle(wxString::Format("%s - %s", GetTitle(),
                              wxFileName(source->GetName()).GetFullName()));
    // The colour the command writes back. It is kept here because the crop box takes a frame
    // colour but offers no way to read it.
    borderColour_ = element_->GetBorderColour();

    warning_ = new wxStaticText(picturePanel, wxID_ANY, kWarning, wxDefaultPosition,
                                wxDefaultSize, 0, "staticText");
    // Text in the background colour is invisible but keeps its room in the sizer, so the picture
    // does not jump when the warning appears.
    warning_->SetForegroundColour(style_->GetDialogBackgroundColour());

    // The inner size is a first value only; UpdateBoxSize below sets the final one, which for a
    // background is the page or the spread.
    cropBox_ = new CropBox(source, element_->GetInnerSize(), style_, picturePanel, wxID_ANY,
                           wxDefaultPosition, wxDefaultSize, "TestPanel");
    cropBox_->SetMaxScaling(maxScaling);
    cropBox_->SetFrameColour(element_->GetBorderColour());
    cropBox_->SetShape(element_->GetReference().GetShape());
    cropBox_->SetGradient(element_->GetReference().GetGradient());

    auto* pictureColumn = new wxBoxSizer(wxVERTICAL);
    pictureColumn->Add(new wxStaticText(picturePanel, wxID_ANY, kHint), 0, wxEXPAND);
    pictureColumn->AddSpacer(4);
    pictureColumn->Add(warning_, 0, wxEXPAND);
    pictureColumn->AddSpacer(4);
    pictureColumn->Add(cropBox_, 1, wxEXPAND);
    // Without the possibility to span, span_ is never created, which is why IsSpanning tests the
    // pointer.
    if (canSpan_) {
        span_ = new wxCheckBox(picturePanel, kSpanId, "Hintergrund auf beide Seiten ausdehnen",
                               wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
        span_->SetValue(spread_->GetSpreadBackground());
        pictureColumn->AddSpacer(4);
        pictureColumn->Add(span_, 0, wxALIGN_RIGHT);
    }
    picturePanel->SetSizer(pictureColumn);
    pictureGroup->SetContent(picturePanel);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(20);
    column->Add(pictureGroup, 1, wxEXPAND);
    column->AddSpacer(20);

    ControlDecorator* effectsGroup = style_->CreateGroupDecorator(this);
    effectsGroup->SetLabel("Effekte");
    auto* effectsPanel = new CustomPanel(style_, effectsGroup);
    BuildEffects(effectsPanel);
    effectsGroup->SetContent(effectsPanel);
    column->Add(effectsGroup, 0, wxEXPAND);

    ControlDecorator* cutOutGroup = style_->CreateGroupDecorator(this);
    cutOutGroup->SetLabel("Ausschnitt");
    auto* cutOutPanel = new CustomPanel(style_, cutOutGroup);
    BuildCutOut(cutOutPanel);
    cutOutGroup->SetContent(cutOutPanel);
    column->AddSpacer(20);
    column->Add(cutOutGroup, 0, wxEXPAND);
    if (spread_) {
        // A background has no shape or border of its own to choose.
        column->Hide(cutOutGroup);
        // Also hides the gap above the group. The column now holds six items, the group being the
        // last at index 5, so count minus 2 gives index 4, the spacer added just before it. Adding
        // an item in between would hide the wrong one. The hidden controls still exist and are
        // still read, for example by GetBorderPixels.
        column->Hide(column->GetItemCount() - 2);
    }

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    // wxID_CANCEL and wxID_OK are standard ids that wxDialog handles itself, so the event table
    // has no entries for them.
    buttons->Add(style_->CreateDialogButton(this, wxID_CANCEL, "Abbrechen"));
    buttons->AddSpacer(20);
    buttons->Add(style_->CreateDialogButton(this, wxID_OK, "OK"));
    column->AddSpacer(20);
    column->Add(buttons, 0, wxEXPAND);
    column->AddSpacer(20);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddSpacer(40);
    row->Add(column, 1, wxEXPAND);
    row->AddSpacer(40);
    SetSizer(row);

    // The order matters from here on. The box size has to be known before the crop is set, because
    // the crop takes its height from the box ratio, and the warning is judged last, from the
    // finished crop.
    DecodeEffect();
    UpdateBoxSize();
    UpdateShape();
    cropBox_->SetCropRect(InitialCrop());
    UpdateScalingIndicator();

    SetClientSize(960, 700);
    Layout();
    // Centring uses the current window size, so it follows SetClientSize.
    Centre(wxBOTH);
}

// Builds the controls for colours, rotation, mirror, removal and fade. The button and fade states
// are read from the element at the end; colour mode, brightness and contrast are left to
// DecodeEffect.
void CropDialog::BuildEffects(CustomPanel* panel)
{
    panel->SetBackgroundColour(style_->GetDialogBackgroundColour());
    panel->SetForegroundColour(style_->GetDialogTextColour());
    const auto label = [panel](const wxString& text) {
        return new wxStaticText(panel, wxID_ANY, text);
    };
    const auto field = [this, panel](int id, int max, int value) {
        auto* spin = new CustomSpinCtrl(style_, panel, id, wxString(), wxDefaultPosition,
                                        wxDefaultSize, wxSP_ARROW_KEYS, 0, max, value,
                                        "CustomSpinCtrl");
        return spin;
    };
    // The 100 is provisional for brightness and contrast, as DecodeEffect replaces it. The opacity
    // below starts with its real value.
    brightness_ = field(kBrightnessId, 200, 100);
    contrast_ = field(kContrastId, 200, 100);
    opacity_ = field(kOpacityId, 100, element_->GetOpacity());

    auto* values = new wxBoxSizer(wxHORIZONTAL);
    const int centred = wxALIGN_CENTER_VERTICAL;
    values->Add(brightness_, 0, centred);
    values->AddSpacer(4);
    values->Add(label("%"), 0, centred);
    values->AddSpacer(12);
    values->Add(label("Kontrast:"), 0, centred);
    values->AddSpacer(12);
    values->Add(contrast_, 0, centred);
    values->AddSpacer(4);
    values->Add(label("%"), 0, centred);
    values->AddSpacer(12);
    values->Add(label("Deckkraft:"), 0, centred);
    values->AddSpacer(12);
    values->Add(opacity_, 0, centred);
    values->AddSpacer(4);
    values->Add(label("%"), 0, centred);

    // Derives both picture names from one key: "img-left" gives "button-img-left" for the normal
    // and "button-act-img-left" for the active state. The empty last name means no picture for a
    // disabled state.
    const auto toggle = [this, panel](int id, const wxString& tip, const wxString& key) {
        return style_->CreateBitmapButton(panel, id, tip, "button-" + key, "button-act-" + key,
                                          wxString());
    };
    rotateLeft_ = toggle(kRotateLeftId, "Nach links drehen", "img-left");
    noRotation_ = toggle(kNoRotationId, "Nicht drehen", "img-normal");
    rotateRight_ = toggle(kRotateRightId, "Nach rechts drehen", "img-right");
    mirrorH_ = toggle(kMirrorHId, "Rechts/links spiegeln", "mirror-h");
    mirrorV_ = toggle(kMirrorVId, "Oben/unten spiegeln", "mirror-v");
    originalColours_ = toggle(kOriginalColoursId, "Originalfarben", "nocolor");
    greyscale_ = toggle(kGreyscaleId, "Graustufen", "img-bw");
    sepia_ = toggle(kSepiaId, "Sepia", "img-sepia");
    remove_ = toggle(kRemoveId, "Bild entfernen (wird nach Klicken auf OK wirksam)", "img-remove");
    const auto check = [panel](int id, const wxString& text) {
        return new wxCheckBox(panel, id, text, wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "check");
    };
    fadeLeft_ = check(kFadeLeftId, "links");
    fadeRight_ = check(kFadeRightId, "rechts");
    fadeTop_ = check(kFadeTopId, "oben");
    fadeBottom_ = check(kFadeBottomId, "unten");
    fadeAround_ = check(kFadeAroundId, "umlaufend");

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    const auto add = [buttons, centred](wxWindow* window, int gapAfter) {
        buttons->Add(window, 0, centred);
        if (gapAfter)
            buttons->AddSpacer(gapAfter);
    };
    add(rotateLeft_, 4);
    add(noRotation_, 4);
    add(rotateRight_, 12);
    add(mirrorH_, 4);
    add(mirrorV_, 12);
    add(originalColours_, 4);
    add(greyscale_, 4);
    add(sepia_, 12);
    add(remove_, 12);
    // Removing is offered for backgrounds only. The gap after the button is the last item at this
    // point, so it is hidden through the last index; this must stay directly behind the line that
    // adds the button.
    if (!spread_) {
        buttons->Hide(remove_);
        buttons->Hide(buttons->GetItemCount() - 1);
    }
    add(label("Auslaufen:"), 12);
    add(fadeLeft_, 12);
    add(fadeRight_, 12);
    add(fadeTop_, 12);
    add(fadeBottom_, 12);
    add(fadeAround_, 0);

    auto* grid = new wxFlexGridSizer(2, 12, 12);
    grid->Add(label("Helligkeit:"), 0, centred);
    grid->Add(values, 0, centred);
    // Fills the label cell of the second row, so that the buttons land in the second column below
    // the values.
    grid->AddSpacer(0);
    grid->Add(buttons, 0, centred);
    panel->SetSizer(grid);

    // Initial states from the picture.
    const ImageReference& picture = element_->GetReference();
    ImageRotation* rotation = picture.GetRotation();
    // Rotations are compared by pointer with the looked-up objects. The null test keeps a picture
    // without rotation from matching a lookup that finds nothing.
    rotateLeft_->SetActive(rotation && rotation == FindRotation("left"));
    noRotation_->SetActive(rotation == FindRotation("none"));
    rotateRight_->SetActive(rotation && rotation == FindRotation("right"));
    ImageMirror* mirror = picture.GetMirror();
    ImageMirror* both = FindMirror("both");
    // The mirror "both" lights both buttons; UpdateMirror does the reverse and joins two active
    // buttons to "both".
    mirrorH_->SetActive(mirror && (mirror == FindMirror("h") || mirror == both));
    mirrorV_->SetActive(mirror && (mirror == FindMirror("v") || mirror == both));
    // A bit mask with one flag per side. Without a gradient it is 0 and all fade boxes start
    // cleared.
    const int sides = picture.GetGradient() ? picture.GetGradient()->GetSides() : 0;
    fadeLeft_->SetValue(sides & Gradient::kLeft);
    fadeRight_->SetValue(sides & Gradient::kRight);
    fadeTop_->SetValue(sides & Gradient::kTop);
    fadeBottom_->SetValue(sides & Gradient::kBottom);
    fadeAround_->SetValue(sides == 15);
}

// Builds the choice of shape, border colour and border width. It also runs for a background, where
// the group is hidden, because other methods use these controls without testing for them.
void CropDialog::BuildCutOut(CustomPanel* panel)
{
    panel->SetBackgroundColour(style_->GetDialogBackgroundColour());
    panel->SetForegroundColour(style_->GetDialogTextColour());
    CreateShapeChoice(panel);
    colour_ = style_->CreateBitmapButton(panel, kColourId, "Farbe", "button-color",
                                         "button-act-color", "button-dis-color");
    // Pixels to whole millimetres: 59 pixels at 300 dpi are 59 * 25.4 / 300 = 4.996, shown as 5.
    openedBorderMm_ = MulDivRound(element_->GetBorderWidth(), 25.4, GetDpi());
    borderWidth_ = new CustomSpinCtrl(style_, panel, kBorderWidthId, wxString(), wxDefaultPosition,
                                      wxDefaultSize, wxSP_ARROW_KEYS, 0, 10, 0, "CustomSpinCtrl");
    // Set after the range: a book's border beyond it shows clamped, and the
    // exact border stays unless the field changes.
    borderWidth_->ChangeValue(openedBorderMm_);
    // Reads back what the field really shows. With a border of 15 mm the field shows 10; were 15
    // remembered, GetBorderPixels would take the field for changed and shrink the border although
    // nobody touched it.
    openedBorderMm_ = borderWidth_->GetValue();

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const int centred = wxALIGN_CENTER_VERTICAL;
    row->Add(new wxStaticText(panel, wxID_ANY, "Form:"), 0, centred);
    row->AddSpacer(12);
    row->Add(shapes_, 0, centred);
    row->AddSpacer(12);
    row->Add(colour_, 0, centred);
    row->AddSpacer(12);
    row->Add(new wxStaticText(panel, wxID_ANY, wxString::FromUTF8("Stärke:")), 0, centred);
    row->AddSpacer(12);
    row->Add(borderWidth_, 0, centred);
    row->AddSpacer(4);
    row->Add(new wxStaticText(panel, wxID_ANY, "mm"), 0, centred);
    panel->SetSizer(row);
}

// Fills the list with the rectangle first and then the shapes by name. Each shape's pointer is
// stored with its item, and UpdateShape gets it back from there.
void CropDialog::CreateShapeChoice(wxWindow* panel)
{
    shapes_ = new wxComboBox(panel, kShapeId, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                             nullptr, wxCB_READONLY | wxCB_DROPDOWN, wxDefaultValidator,
                             "comboBox");
    // Item 0 stands for no shape and carries no pointer. UpdateShape depends on this position, so
    // nothing may be put before it.
    shapes_->Append("Rechteck");
    shapes_->SetSelection(0);
    std::vector<Shape*> shapes;
    // The search is limited to the class Shape, which the cast below relies on.
    for (wxObject* object : GetObjectsByType(wxCLASSINFO(Shape)))
        shapes.push_back(static_cast<Shape*>(object));
    std::sort(shapes.begin(), shapes.end(), [](const Shape* a, const Shape* b) {
        return a->GetDisplayName().Cmp(b->GetDisplayName()) < 0;
    });
    // If the element has no shape, or one that is not in the list, the rectangle stays selected.
    Shape* current = element_->GetReference().GetShape();
    for (Shape* shape : shapes) {
        const int item = shapes_->Append(shape->GetDisplayName(), shape);
        if (shape == current)
            shapes_->SetSelection(item);
    }
}

// Reads the effect from the crop box's copy of the picture and shows it in the three mode buttons
// and two fields. UpdateEffect is the way back.
void CropDialog::DecodeEffect()
{
    const cropdialog::EffectFields fields = cropdialog::DecodeColorEffect(cropBox_->GetColorEffect());
    originalColours_->SetActive(fields.mode == cropdialog::ColourMode::kOriginal);
    greyscale_->SetActive(fields.mode == cropdialog::ColourMode::kGreyscale);
    sepia_->SetActive(fields.mode == cropdialog::ColourMode::kSepia);
    brightness_->ChangeValue(fields.brightness);
    contrast_->ChangeValue(fields.contrast);
}

// The crop to start with, for the box the dialog opens with. The height is left 0 because
// SetCropRect ignores it.
wxRect CropDialog::InitialCrop() const
{
    const ImageElement* from = element_;
    bool doubled = false;
    // With a spread background already in use, the crop comes from the element holding its first
    // part: the spread's own background on a cover, otherwise that of the left page.
    if (canSpan_ && spread_->GetSpreadBackground()) {
        if (dynamic_cast<FacingCoverPages*>(spread_)) {
            from = spread_->GetBackgroundElement();
        } else {
            from = BackgroundOf(spread_->GetLeftPage());
            // The left page holds just its half of a picture spread side by side, so a crop width
            // of 1000 there opens as 2000. Pages one above the other share the full width, and
            // nothing is doubled.
            doubled = !IsVertical(spread_->GetRoot());
        }
    }
    if (!from)
        from = element_;
    const ImageReference& picture = from->GetReference();
    const int width = picture.GetCropWidth();
    return wxRect(picture.GetCropOrigin(), wxSize(doubled ? 2 * width : width, 0));
}

// Builds a new effect from the buttons and fields and hands it over to the crop box. With neither
// greyscale nor sepia active, the mode keeps the default of EffectFields.
void CropDialog::UpdateEffect()
{
    cropdialog::EffectFields fields;
    if (greyscale_->IsActive())
        fields.mode = cropdialog::ColourMode::kGreyscale;
    else if (sepia_->IsActive())
        fields.mode = cropdialog::ColourMode::kSepia;
    fields.brightness = brightness_->GetValue();
    fields.contrast = contrast_->GetValue();
    cropBox_->SetColorEffect(cropdialog::BuildColorEffect(fields));
}

// Turns the two independent buttons into one of four named mirrors: both active give "both", one
// gives "h" or "v", none gives "none".
void CropDialog::UpdateMirror()
{
    const bool h = mirrorH_->IsActive();
    const bool v = mirrorV_->IsActive();
    cropBox_->SetMirror(FindMirror(h && v ? "both" : h ? "h" : v ? "v" : "none"));
}

// Collects the checked sides into a mask and looks up the gradient by its code. An empty code
// means no fade. The box for all sides is not read, as OnFadeAround has already passed its state
// to the four others.
void CropDialog::UpdateGradient()
{
    int sides = 0;
    if (fadeLeft_->IsChecked())
        sides |= Gradient::kLeft;
    if (fadeRight_->IsChecked())
        sides |= Gradient::kRight;
    if (fadeTop_->IsChecked())
        sides |= Gradient::kTop;
    if (fadeBottom_->IsChecked())
        sides |= Gradient::kBottom;
    const wxString code = cropdialog::FadeCode(sides);
    cropBox_->SetGradient(code.empty() ? nullptr : FindGradient(code));
}

// A shape and a fade exclude each other. Choosing a shape takes the gradient from the crop box but
// leaves the check marks, so going back to the rectangle brings the same fade back through
// UpdateGradient.
void CropDialog::UpdateShape()
{
    const int item = shapes_->GetSelection();
    // The test for more than 0 covers both the rectangle at 0 and no selection, which is -1.
    Shape* shape = item > 0 ? static_cast<Shape*>(shapes_->GetClientData(item)) : nullptr;
    cropBox_->SetShape(shape);
    for (wxCheckBox* box : {fadeLeft_, fadeRight_, fadeTop_, fadeBottom_, fadeAround_})
        box->Enable(!shape);
    if (!shape) {
        colour_->Enable();
        borderWidth_->Enable();
        UpdateGradient();
        return;
    }
    // The colour can be chosen only for a shape that does not bring its own.
    colour_->Enable(!shape->IsColored());
    if (shape->IsOutlineShape()) {
        borderWidth_->Enable();
    } else {
        // A shape with its own border picture has a border of 1 mm.
        borderWidth_->Disable();
        borderWidth_->ChangeValue(1);
        // The crop box wants pixels: 1 mm at 300 dpi is 300 / 25.4 = 11.8, rounded to 12.
        cropBox_->SetBorderWidth(MulDivRound(1, GetDpi(), 25.4));
    }
    cropBox_->SetGradient(nullptr);
}

// Passes border, box size and opacity to the crop box. The box is the inner size for an image box,
// the whole spread when spanning, otherwise the page whose background is edited; the element's own
// size is the fallback if neither page owns it.
void CropDialog::UpdateBoxSize()
{
    cropBox_->SetBorderWidth(GetBorderPixels());
    wxSize box = element_->GetInnerSize();
    if (spread_) {
        box = element_->GetSize();
        if (IsSpanning())
            box = spread_->GetOuterSize();
        else if (BackgroundOf(spread_->GetLeftPage()) == element_)
            box = spread_->GetLeftPage()->GetOuterSize();
        else if (BackgroundOf(spread_->GetRightPage()) == element_)
            box = spread_->GetRightPage()->GetOuterSize();
    }
    cropBox_->SetBoxSize(box);
    cropBox_->SetOpacity(opacity_->GetValue());
    // Needed because a new border width or opacity shows only at the next repaint.
    cropBox_->Refresh();
}

// Has to run after each change of the crop or the border, since both decide whether the resolution
// is enough.
void CropDialog::UpdateScalingIndicator()
{
    const bool acceptable =
        element_->IsScalingAcceptable(cropBox_->GetCropRect().GetSize(), GetBorderPixels());
    warning_->SetForegroundColour(acceptable ? style_->GetDialogBackgroundColour()
                                             : style_->GetWarningColour());
    warning_->Refresh();
}

// The three buttons work as a group with exactly one active. Turning resets the crop in the crop
// box, so the warning is judged anew.
void CropDialog::OnRotate(wxCommandEvent& event)
{
    const int id = event.GetId();
    rotateLeft_->SetActive(id == kRotateLeftId);
    noRotation_->SetActive(id == kNoRotationId);
    rotateRight_->SetActive(id == kRotateRightId);
    cropBox_->SetRotation(FindRotation(id == kRotateLeftId    ? "left"
                                       : id == kRotateRightId ? "right"
                                                              : "none"));
    UpdateScalingIndicator();
}

// Unlike the rotation buttons these two switch independently. Mirroring keeps the crop numbers, so
// the warning needs no update.
void CropDialog::OnMirror(wxCommandEvent& event)
{
    (event.GetId() == kMirrorHId ? mirrorH_ : mirrorV_)->ToggleActive();
    UpdateMirror();
}

void CropDialog::OnColourMode(wxCommandEvent& event)
{
    const int id = event.GetId();
    originalColours_->SetActive(id == kOriginalColoursId);
    greyscale_->SetActive(id == kGreyscaleId);
    sepia_->SetActive(id == kSepiaId);
    UpdateEffect();
}

void CropDialog::OnEffectValue(wxSpinEvent&)
{
    UpdateEffect();
}

// UpdateBoxSize is used here because it also passes on the opacity and repaints.
void CropDialog::OnOpacityChanged(wxSpinEvent&)
{
    UpdateBoxSize();
}

void CropDialog::OnBorderChanged(wxSpinEvent&)
{
    UpdateBoxSize();
    UpdateScalingIndicator();
}

void CropDialog::OnSpanChanged(wxCommandEvent&)
{
    // Spanning changes the box ratio and with it the crop, so the warning follows.
    UpdateBoxSize();
    UpdateScalingIndicator();
}

void CropDialog::OnFadeSide(wxCommandEvent&)
{
    UpdateGradient();
}

void CropDialog::OnFadeAround(wxCommandEvent&)
{
    const bool around = fadeAround_->IsChecked();
    // SetValue of a wxCheckBox sends no event, so OnFadeSide does not run for these boxes and the
    // gradient is updated once below.
    for (wxCheckBox* box : {fadeLeft_, fadeRight_, fadeTop_, fadeBottom_})
        box->SetValue(around);
    UpdateGradient();
}

void CropDialog::OnShapeChanged(wxCommandEvent&)
{
    UpdateShape();
}

void CropDialog::OnChooseColour(wxCommandEvent&)
{
    const wxColour chosen = colourChooser(this, borderColour_);
    // An invalid colour means that the choice was cancelled; the old colour stays in the preview
    // and in the command.
    if (!chosen.IsOk())
        return;
    borderColour_ = chosen;
    cropBox_->SetFrameColour(chosen);
    cropBox_->Refresh();
}

// Only marks the picture for removal. CreateBackgroundCommand acts on it, and a second click takes
// it back.
void CropDialog::OnToggleRemove(wxCommandEvent&)
{
    remove_->ToggleActive();
}

void CropDialog::OnCropChanged(wxCommandEvent&)
{
    UpdateScalingIndicator();
}

// Returns 0 for an element without root or page layout. Larger values are capped before the cast,
// which keeps the result from turning negative.
int CropDialog::GetDpi() const
{
    BookRoot* root = element_->GetRoot();
    const PageLayout* layout = root ? root->GetPageLayout() : nullptr;
    return layout ? int(std::min<uint32_t>(layout->GetDpi(), INT32_MAX)) : 0;
}

// The border for the command and the preview. A field set back to the value it opened with also
// yields the exact border again.
int CropDialog::GetBorderPixels() const
{
    // Whole millimetres would round a 5-pixel border at 300 dpi to nothing:
    // an untouched field keeps the element's exact border.
    const int mm = borderWidth_->GetValue();
    if (mm == openedBorderMm_)
        return element_->GetBorderWidth();
    // For example, 3 mm at 300 dpi are 3 * 300 / 25.4 = 35.4, so 35 pixels.
    return MulDivRound(mm, GetDpi(), 25.4);
}

bool CropDialog::IsSpanning() const
{
    return canSpan_ && span_ && span_->IsChecked();
}

bool CropDialog::IsRemoving() const
{
    return spread_ && remove_->IsActive();
}

// Reads the controls and the crop box, so the dialog window must still exist. The caller owns the
// command.
std::unique_ptr<Command> CropDialog::CreateCommand(BookDocument* document)
{
    return spread_ ? CreateBackgroundCommand(document) : CreateImageBoxCommand(document);
}

// Writes the dialog's state into a clone, never into an element of the book. Origin and width are
// parameters because each piece of a spanned background shows a different part of the crop.
void CropDialog::CopyPictureValues(ImageElement& copy, const wxPoint& origin, int width,
                                   bool withShape)
{
    ImageReference& picture = copy.GetReference();
    picture.SetRotation(cropBox_->GetRotation());
    picture.SetMirror(cropBox_->GetMirror());
    // The crop box keeps its effect, so the element gets a copy of its own.
    picture.SetColorEffect(CloneEffect(cropBox_->GetColorEffect()));
    if (withShape)
        picture.SetShape(cropBox_->GetShape());
    picture.SetGradient(cropBox_->GetGradient());
    // Setting the rotation resets the crop: the crop comes last.
    picture.SetCropOrigin(origin);
    // There is no height to set; as in the crop box, it follows from the width and the box ratio.
    picture.SetCropWidth(width);
    if (RotatedImageProxy* source = picture.GetSource())
        source->UpdateModificationTime();
    copy.SetBorderWidth(GetBorderPixels());
    copy.SetBorderColour(borderColour_);
    copy.SetOpacity(opacity_->GetValue());
}

// Puts the new values into a clone and, if the picture is too small for the box, offers to shrink
// the box. Answering no still returns the command, with the size unchanged.
std::unique_ptr<Command> CropDialog::CreateImageBoxCommand(BookDocument* document)
{
    std::unique_ptr<Element> clone = element_->Clone(nullptr);
    auto* copy = static_cast<ImageElement*>(clone.get());
    const wxRect crop = cropBox_->GetCropRect();
    CopyPictureValues(*copy, crop.GetPosition(), crop.width, true);
    // Asked after the values are copied, so that the new crop and border are judged, not the old
    // ones.
    if (!copy->CheckQuality()) {
        const int answer = ShowMessageBox(
            wxString::FromUTF8("Das Bild ist zu klein für die Bildbox. Soll die Größe der Box "
                               "automatisch angepasst werden?"),
            "Bild zu klein", wxYES_NO | wxICON_QUESTION, GetParent());
        if (answer == wxYES) {
            PrintableArea* container = element_->GetContainer();
            wxSize page = container ? container->GetSize() : element_->GetSize();
            auto* holder = dynamic_cast<ElementContainer*>(container);
            // On a spread of several pages the box may lie on either one, so the limit is twice
            // the width: a page of 2000 by 1500 allows 4000 by 1500.
            if (holder && holder->GetSpread() && holder->GetSpread()->GetPageCount() > 1)
                page.x *= 2;
            const wxRect shrunk =
                cropdialog::ShrinkToFit(wxRect(copy->GetPosition(), copy->GetSize()),
                                        copy->GetFittingSize(), page);
            copy->SetSize(shrunk.GetSize());
            copy->SetPosition(shrunk.GetPosition());
        }
    }
    return std::make_unique<PropertiesCommand>(document, element_, std::move(clone));
}

// Gives one background element its part of the picture. Without a target nothing is added, so
// callers need not test for a missing page background.
void CropDialog::AddBackgroundPieceCommand(BookDocument* document, CompoundCommand& compound,
                                           ImageElement* target, const wxPoint& origin, int width)
{
    if (!target)
        return;
    std::unique_ptr<Element> clone = target->Clone(nullptr);
    auto* copy = static_cast<ImageElement*>(clone.get());
    if (RotatedImageProxy* source = element_->GetReference().GetSource())
        copy->GetReference().SetSource(MakeRef<RotatedImageProxy>(*source));
    CopyPictureValues(*copy, origin, width, false);
    compound.Add(std::make_unique<PropertiesCommand>(document, target, std::move(clone)));
}

// Takes the picture from a clone of the target and keeps its other properties. A null target is
// skipped.
void CropDialog::AddRemovePicture(BookDocument* document, CompoundCommand& compound,
                                  ImageElement* target)
{
    if (!target)
        return;
    std::unique_ptr<Element> clone = target->Clone(nullptr);
    static_cast<ImageElement*>(clone.get())->GetReference().SetSource(nullptr);
    compound.Add(std::make_unique<PropertiesCommand>(document, target, std::move(clone)));
}

// Ends a background shared by the spread: switches the common background off, then empties the
// spine and the other page. The edited element is left out, since both callers add their own
// command for it.
void CropDialog::AddBackgroundCommands(BookDocument* document, CompoundCommand& compound)
{
    compound.Add(std::make_unique<CommonBGCommand>(document, spread_, false));
    if (auto* cover = dynamic_cast<FacingCoverPages*>(spread_)) {
        if (cover->GetSpine())
            AddRemovePicture(document, compound, BackgroundOf(cover->GetSpine()));
    }
    // The casts give both pages one type, which the braced list needs. Either may be null.
    for (PrintableArea* page : {static_cast<PrintableArea*>(spread_->GetLeftPage()),
                                static_cast<PrintableArea*>(spread_->GetRightPage())}) {
        ImageElement* background = BackgroundOf(page);
        if (background && background != element_)
            AddRemovePicture(document, compound, background);
    }
}

// Three outcomes, tested in this order: remove the picture, set it on one page, or spread it over
// both. Removal comes first and so wins over a checked span box.
std::unique_ptr<Command> CropDialog::CreateBackgroundCommand(BookDocument* document)
{
    auto compound = std::make_unique<CompoundCommand>(wxString::FromUTF8("Hintergrundbild ändern"));
    const wxRect crop = cropBox_->GetCropRect();
    if (IsRemoving()) {
        // A shared background has to be dissolved first, or the other page would keep its part of
        // the picture.
        if (spread_->GetSpreadBackground())
            AddBackgroundCommands(document, *compound);
        AddRemovePicture(document, *compound, element_);
        return compound;
    }
    if (!IsSpanning()) {
        if (spread_->GetSpreadBackground())
            AddBackgroundCommands(document, *compound);
        AddBackgroundPieceCommand(document, *compound, element_, crop.GetPosition(), crop.width);
        return compound;
    }
    // The common background is switched on only if it is not in use yet, and before the pieces are
    // filled.
    if (!spread_->GetSpreadBackground())
        compound->Add(std::make_unique<CommonBGCommand>(document, spread_, true));

    // Not null here: spanning requires canSpan_, which was set only with a root.
    BookRoot* root = spread_->GetRoot();
    auto* cover = dynamic_cast<FacingCoverPages*>(spread_);
    cropdialog::SpreadExtents extents;
    extents.vertical = IsVertical(root);
    extents.cover = cover != nullptr;
    extents.hasLeft = spread_->GetLeftPage() != nullptr;
    extents.hasRight = spread_->GetRightPage() != nullptr;
    // A cover takes its measures from the cover format, other spreads from the page layout. The
    // page extent is the height for pages one above the other, otherwise the width, that is, the
    // direction in which the picture is divided.
    if (cover && root->GetCover()) {
        const Cover* format = root->GetCover();
        extents.page = int(extents.vertical ? format->GetPageHeight() : format->GetPageWidth());
        extents.margin = int(format->GetMargin());
        extents.spine = cover->GetSpine() ? cover->GetSpineSize() : 0;
        // The margin at the inner edge counts only if the book has full margins; otherwise it is
        // 0.
        extents.innerMargin = root->HasFullCoverMargins() ? extents.margin : 0;
    } else if (const PageLayout* layout = root->GetPageLayout()) {
        extents.page = int(extents.vertical ? layout->GetPageHeight() : layout->GetPageWidth());
        extents.margin = int(layout->GetMargin());
        extents.innerMargin = root->HasFullPageMargins() ? extents.margin : 0;
    }
    // SplitBackground divides the crop into one piece per target, each with its own origin and
    // width in the picture.
    for (const cropdialog::BackgroundPiece& piece : cropdialog::SplitBackground(extents, crop)) {
        ImageElement* target = nullptr;
        switch (piece.target) {
        case cropdialog::PieceTarget::kSpread:
            target = spread_->GetBackgroundElement();
            break;
        case cropdialog::PieceTarget::kLeft:
            target = BackgroundOf(spread_->GetLeftPage());
            break;
        case cropdialog::PieceTarget::kSpine:
            // Relies on spine pieces coming only with extents.cover set, since cover is null for
            // other spreads.
            target = BackgroundOf(cover->GetSpine());
            break;
        case cropdialog::PieceTarget::kRight:
            target = BackgroundOf(spread_->GetRightPage());
            break;
        }
        AddBackgroundPieceCommand(document, *compound, target, piece.origin, piece.width);
    }
    return compound;
}
