/*
 * Edits one text box through a modal dialog and turns the result into a command, leaving the
 * element itself unchanged. The constructor builds the controls, fills them from the element and
 * runs the first preview and fit check. After that the handlers refresh the preview, the fit hint
 * or the spelling marks, depending on what a control affects. Colours live in members, because no
 * control holds them. On OK, TransferDataFromWindow corrects and checks the text, and
 * CreateCommand then reads the same controls and members into a clone of the box.
 */
#include "dialogs/TextEntryDialog.h"

#include "controls/ControlDecorator.h"
#include "controls/CustomButton1.h"
#include "controls/CustomButton2.h"
#include "controls/CustomPanel.h"
#include "controls/CustomSpinCtrl.h"
#include "controls/GuiStyle.h"
#include "dialogs/ColourPick.h"
#include "dialogs/InteractiveWordCorrection.h"
#include "dialogs/TextBoxGrowth.h"
#include "spelling/SpellCheckerInstance.h"
#include "spelling/WordBoundaryList.h"
#include "document/BackgroundCommand.h"
#include "document/CommonBGCommand.h"
#include "document/CompoundCommand.h"
#include "document/PropertiesCommand.h"
#include "foundation/Arithmetic.h"
#include "foundation/MessageBox.h"
#include "foundation/TextHelpers.h"
#include "foundation/platform/ScrollBars.h"
#include "model/BookRoot.h"
#include "model/FacingPages.h"
#include "model/ImageElement.h"
#include "model/Spine.h"
#include "model/TextElement.h"
#include "render/ColourHelpers.h"
#include "render/FontRegistry.h"
#include "render/RotatedImageProxy.h"
#include "render/TextBlock.h"
#include "resources/PageLayout.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <algorithm>

// Shared by all dialogs of the run: BuildTextGroup reads it into the checkbox and
// OnSpellCheckToggled writes it back, so the next dialog opens with the last choice.
bool TextEntryDialog::spellCheckingOn_ = true;

// Line spacing and border width share one handler because they count for the fit check but not for
// the preview. The size field has its own, since it changes both.
wxBEGIN_EVENT_TABLE(TextEntryDialog, wxDialog)
    EVT_BUTTON(TextEntryDialog::kAlignLeftId, TextEntryDialog::OnAlign)
    EVT_BUTTON(TextEntryDialog::kAlignCentreId, TextEntryDialog::OnAlign)
    EVT_BUTTON(TextEntryDialog::kAlignRightId, TextEntryDialog::OnAlign)
    EVT_BUTTON(TextEntryDialog::kAlignJustifyId, TextEntryDialog::OnAlign)
    EVT_BUTTON(TextEntryDialog::kStyleNormalId, TextEntryDialog::OnStyle)
    EVT_BUTTON(TextEntryDialog::kStyleBoldId, TextEntryDialog::OnStyle)
    EVT_BUTTON(TextEntryDialog::kStyleItalicId, TextEntryDialog::OnStyle)
    EVT_BUTTON(TextEntryDialog::kStyleBoldItalicId, TextEntryDialog::OnStyle)
    EVT_BUTTON(TextEntryDialog::kTextColourId, TextEntryDialog::OnTextColour)
    EVT_BUTTON(TextEntryDialog::kBackgroundColourId, TextEntryDialog::OnBackgroundColour)
    EVT_BUTTON(TextEntryDialog::kBorderColourId, TextEntryDialog::OnBorderColour)
    EVT_CHECKBOX(TextEntryDialog::kSpellCheckId, TextEntryDialog::OnSpellCheckToggled)
    EVT_COMBOBOX(TextEntryDialog::kFaceId, TextEntryDialog::OnFontChanged)
    EVT_SPINCTRL(TextEntryDialog::kSizeId, TextEntryDialog::OnFontSizeChanged)
    EVT_SPINCTRL(TextEntryDialog::kLineSpacingId, TextEntryDialog::OnFitInputChanged)
    EVT_SPINCTRL(TextEntryDialog::kBorderWidthId, TextEntryDialog::OnFitInputChanged)
    EVT_SPINCTRL(TextEntryDialog::kOpacityId, TextEntryDialog::OnOpacityChanged)
    EVT_TEXT(TextEntryDialog::kTextId, TextEntryDialog::OnTextChanged)
    EVT_TIMER(TextEntryDialog::kSpellTimerId, TextEntryDialog::OnSpellTimer)
wxEND_EVENT_TABLE()

namespace {

// These limits serve twice, as the ranges of the spin fields and as the clamps in
// SelectInitialValues. Both uses must stay equal, or a field could be given a value outside its
// range.
constexpr int kMinFontSize = 6;
constexpr int kMaxFontSize = 1000;
constexpr int kMinLineSpacing = 10;
constexpr int kMaxLineSpacing = 200;
constexpr int kMaxBorderMm = 10;
constexpr int kMaxOpacity = 100;
constexpr int kItemGap = 4;
constexpr int kGroupGap = 12;
constexpr int kBlockGap = 20;
constexpr int kSideGap = 40;
constexpr int kWeightBold = FontInfo::kBoldWeight;
constexpr int kWeightNormal = FontInfo::kNormalWeight;
constexpr int kStyleItalic = FontInfo::kItalicStyle;
constexpr int kStyleNormal = FontInfo::kNormalStyle;

// Text on a box without background is previewed on white; text lighter than
// this would vanish there, so it shows in light grey instead.
constexpr int kLightTextLimit = 240;
const wxColour kLightTextPreview(240, 240, 240);

wxStaticText* MakeLabel(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0,
                            L"staticText");
}

// The initial 0 is a placeholder and may lie below `min`, as for size and line spacing.
// SelectInitialValues sets the real value before anything reads the field.
CustomSpinCtrl* MakeField(GuiStyle* style, wxWindow* parent, int id, int min, int max)
{
    return new CustomSpinCtrl(style, parent, id, wxString(), wxDefaultPosition,
                              wxSize(130, -1), wxSP_ARROW_KEYS, min, max, 0);
}

} // namespace

// The order matters: spine_ and dpi_ come before the controls are built and filled, and the
// colours before SelectInitialValues, which derives the opacity from the background colour. The
// preview and the fit check come last because they read the finished controls.
TextEntryDialog::TextEntryDialog(TextElement* element, GuiStyle* style, wxWindow* parent,
                                 const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxCLIP_CHILDREN | wxBORDER_NONE, L"textBox"),
      element_(element),
      spellTimer_(std::make_unique<wxTimer>(this, kSpellTimerId)),
      style_(style)
{
    style_->ApplyToDialog(this);
    // Kept as a flag because BuildControls picks the hint text and hides controls by it.
    spine_ = GetSpine() != nullptr;
    // An element without a root or a layout gives 0 here and falls back to the display's
    // resolution below. dpi_ is a divisor in the border conversion, so a zero must not stay.
    const PageLayout* layout = element_->GetRoot() ? element_->GetRoot()->GetPageLayout() : nullptr;
    dpi_ = layout ? ToInt(layout->GetDpi()) : 0;
    if (dpi_ <= 0)
        dpi_ = GetDisplayDPI();

    ControlDecorator* frame = style_->CreateDialogDecorator(this);
    frame->SetLabel(title);
    auto* content = new CustomPanel(style_, frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    L"CustomPanel");
    BuildControls(content);
    frame->SetContent(content);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(frame, 1, wxEXPAND);
    SetSizer(sizer);

    textColour_ = element_->GetTextBlock().GetColour();
    borderColour_ = element_->GetBorderColour();
    if (Spine* spine = GetSpine()) {
        ImageElement* picture = spine->GetBackgroundElement();
        const bool showsPicture = picture && picture->IsComplete() && !picture->IsEmpty();
        // An invalid colour stands for "no plain background". SelectInitialValues turns it into
        // opacity 0, and as long as that stays 0 CreateCommand leaves the spine and its picture
        // alone.
        backgroundColour_ = showsPicture ? wxColour() : spine->GetBackgroundColour();
    } else {
        backgroundColour_ = element_->GetBackgroundColour();
    }
    fitHint_->SetBackgroundColour(style_->GetDialogBackgroundColour());
    SelectInitialValues();
    UpdatePreview();
    CheckFit();
    // The size is set before centring, because CentreOnParent works from the current size.
    SetClientSize(FromDIP(wxSize(960, 700)));
    Layout();
    CentreOnParent();
    // Typing goes into the text; left to itself the keyboard would land on
    // the hidden twin of "Abbrechen".
    text_->SetFocus();
}

TextEntryDialog::~TextEntryDialog()
{
    // A one-shot run may still be pending when the dialog goes; it must not fire into an object
    // being destroyed.
    spellTimer_->Stop();
}

Spine* TextEntryDialog::GetSpine() const
{
    // The cast of a null container gives null too, so a box without a container is handled like an
    // ordinary one.
    return dynamic_cast<Spine*>(element_->GetContainer());
}

// ---- building

void TextEntryDialog::BuildControls(wxWindow* content)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(kBlockGap);
    // The text group is the one item with a proportion, so it takes all the spare height while the
    // groups below keep theirs.
    column->Add(BuildTextGroup(content), 1, wxEXPAND | wxLEFT | wxRIGHT, kSideGap);
    column->AddSpacer(kBlockGap);
    column->Add(BuildFontGroup(content), 0, wxEXPAND | wxLEFT | wxRIGHT, kSideGap);
    column->AddSpacer(kBlockGap);

    auto* colours = new wxBoxSizer(wxHORIZONTAL);
    colours->Add(BuildBackgroundGroup(content), 1, wxEXPAND);
    // The border group is built for a spine as well and then hidden: CheckFit and CreateCommand
    // read borderWidth_ in either case, so the field has to exist.
    wxWindow* border = BuildBorderGroup(content);
    colours->AddSpacer(kBlockGap);
    colours->Add(border, 1, wxEXPAND);
    // Item 1 is the spacer between the two groups. It is hidden together with the border group so
    // that the background group gets the full width.
    if (spine_) {
        colours->Show(size_t(1), false);
        border->Hide();
    }
    column->Add(colours, 0, wxEXPAND | wxLEFT | wxRIGHT, kSideGap);
    column->AddSpacer(kBlockGap);

    // The standard ids bring in wxDialog's own handling: OK runs TransferDataFromWindow and closes
    // the dialog when that returns true, Cancel closes it without.
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(style_->CreateDialogButton(content, wxID_CANCEL, L"Abbrechen"));
    buttons->AddSpacer(kBlockGap);
    buttons->Add(style_->CreateDialogButton(content, wxID_OK, L"OK"));
    column->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT, kSideGap);
    column->AddSpacer(kBlockGap);
    content->SetSizer(column);
}

wxWindow* TextEntryDialog::BuildTextGroup(wxWindow* parent)
{
    ControlDecorator* group = style_->CreateGroupDecorator(parent);
    group->SetLabel(L"Text");
    auto* panel = new CustomPanel(style_, group, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  L"CustomPanel");
    // A spine text that does not fit is refused on OK, so its hint names the smaller font as the
    // way out. The other hint can also suggest a larger box, which CreateCommand offers.
    const wxString hint =
        spine_ ? wxString::FromUTF8("Der angegebene Text passt nicht in die Textbox, bitte "
                                    "verkleinern Sie die Schriftgröße.")
               : wxString::FromUTF8("Der Text passt nicht in die Textbox. Vergrößern Sie die "
                                    "Box oder kürzen Sie den Text.\r\nSie können auch die "
                                    "Schriftgröße verkleinern oder versuchen, Wörter zu "
                                    "trennen oder Zeilenumbrüche zu entfernen.");
    fitHint_ = MakeLabel(panel, hint);
    // The field's pointer stays null until the control exists: the text it
    // is made with raises a change event that must not reach the handlers.
    auto* text = new wxRichTextCtrl(panel, kTextId, element_->GetTextBlock().GetText(),
                                    wxDefaultPosition, wxDefaultSize,
                                    wxRE_MULTILINE | wxWANTS_CHARS, wxDefaultValidator, L"text");
    text_ = text;
    // A text longer than the field shows that it goes on.
    ShowFixedScrollBars(*text);
    spellCheck_ = new wxCheckBox(panel, kSpellCheckId, wxString::FromUTF8("Rechtschreibprüfung"),
                                 wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                 L"check");
    spellCheck_->SetValue(spellCheckingOn_);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(MakeLabel(panel, wxString::FromUTF8("Geben Sie hier den gewünschten Text ein:")));
    column->AddSpacer(kItemGap);
    // The hint keeps its room while hidden: the field below does not jump
    // when a text stops fitting.
    column->Add(fitHint_, 0, wxEXPAND | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    column->AddSpacer(kItemGap);
    column->Add(text_, 1, wxEXPAND);
    column->AddSpacer(kItemGap);
    auto* checkRow = new wxBoxSizer(wxHORIZONTAL);
    checkRow->AddStretchSpacer();
    checkRow->Add(spellCheck_);
    column->Add(checkRow, 0, wxEXPAND);
    panel->SetSizer(column);
    group->SetContent(panel);
    return group;
}

// The word yields the names for the normal and the active look: "text-left" becomes
// "button-text-left" and "button-act-text-left". Both must exist for each word used here.
CustomButton1* TextEntryDialog::MakeToggle(wxWindow* parent, int id, const wxString& tooltip,
                                           const wxString& word)
{
    return style_->CreateBitmapButton(parent, id, tooltip, L"button-" + word,
                                      L"button-act-" + word, wxString());
}

wxWindow* TextEntryDialog::BuildFontGroup(wxWindow* parent)
{
    ControlDecorator* group = style_->CreateGroupDecorator(parent);
    group->SetLabel(L"Schrift");
    auto* panel = new CustomPanel(style_, group, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  L"CustomPanel");
    const wxArrayString faces = GetFontFaceNames();
    // Read-only, so the value is one of the listed faces or empty; the user cannot type an unknown
    // name.
    faces_ = new wxComboBox(panel, kFaceId, wxString(), wxDefaultPosition, wxSize(260, -1), faces,
                            wxCB_READONLY, wxDefaultValidator, L"comboBox");
    size_ = MakeField(style_, panel, kSizeId, kMinFontSize, kMaxFontSize);
    lineSpacing_ = MakeField(style_, panel, kLineSpacingId, kMinLineSpacing, kMaxLineSpacing);

    // The positions in both arrays carry meaning. SelectInitialValues, GetAlignment,
    // GetSelectedFont and UpdatePreview address the buttons by index, so a new order here has to
    // be followed there.
    alignButtons_[0] = MakeToggle(panel, kAlignLeftId, wxString::FromUTF8("Linksbündig"),
                                  L"text-left");
    alignButtons_[1] = MakeToggle(panel, kAlignCentreId, L"Zentriert", L"text-center");
    alignButtons_[2] = MakeToggle(panel, kAlignRightId, wxString::FromUTF8("Rechtsbündig"),
                                  L"text-right");
    alignButtons_[3] = MakeToggle(panel, kAlignJustifyId, L"Blocksatz", L"text-justify");
    styleButtons_[0] = MakeToggle(panel, kStyleNormalId, L"Normal", L"text-normal");
    styleButtons_[1] = MakeToggle(panel, kStyleBoldId, L"Fett", L"text-bold");
    styleButtons_[2] = MakeToggle(panel, kStyleItalicId, L"Kursiv", L"text-italic");
    styleButtons_[3] = MakeToggle(panel, kStyleBoldItalicId, L"Fett kursiv", L"text-bolditalic");
    // No member is needed for this button: its state is never read, and its parent panel owns it.
    CustomButton1* colour = MakeToggle(panel, kTextColourId, L"Farbe", L"color");

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    // Both groups go through the same loop: a small gap between the buttons of a group, a wider
    // one after each group, which also sets the colour button apart.
    for (CustomButton1** buttons : {alignButtons_, styleButtons_}) {
        for (int i = 0; i < 4; ++i) {
            if (i > 0)
                buttonRow->AddSpacer(kItemGap);
            buttonRow->Add(buttons[i], 0, wxALIGN_CENTER_VERTICAL);
        }
        buttonRow->AddSpacer(kGroupGap);
    }
    buttonRow->Add(colour, 0, wxALIGN_CENTER_VERTICAL);

    // Five columns in two rows. The growable index counts from 0, so 4 is the last column, which
    // takes the spare width and keeps the fields at their natural size.
    auto* grid = new wxFlexGridSizer(5, kGroupGap, kGroupGap);
    grid->AddGrowableCol(4);
    grid->Add(MakeLabel(panel, L"Schriftart:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(faces_, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(MakeLabel(panel, wxString::FromUTF8("Größe:")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(size_, 0, wxALIGN_CENTER_VERTICAL);
    // Fills the fifth cell of the first row. Without it the next item would move up and shift the
    // whole second row.
    grid->AddStretchSpacer();
    // An empty first cell, so that the button row stands under the face list.
    grid->AddSpacer(0);
    grid->Add(buttonRow, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(MakeLabel(panel, L"Zeilenabstand:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(lineSpacing_, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(MakeLabel(panel, L"%"), 0, wxALIGN_CENTER_VERTICAL);
    panel->SetSizer(grid);
    group->SetContent(panel);
    return group;
}

wxWindow* TextEntryDialog::BuildBackgroundGroup(wxWindow* parent)
{
    ControlDecorator* group = style_->CreateGroupDecorator(parent);
    group->SetLabel(L"Hintergrund");
    auto* panel = new CustomPanel(style_, group, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  L"CustomPanel");
    backgroundButton_ = MakeToggle(panel, kBackgroundColourId, L"Farbe", L"color");
    // Created for a spine too, although hidden there. Its value still tells CreateCommand whether
    // a background is set: 0 for none, above 0 for a colour.
    opacity_ = MakeField(style_, panel, kOpacityId, 0, kMaxOpacity);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(backgroundButton_, 0, wxALIGN_CENTER_VERTICAL);
    row->AddSpacer(kGroupGap);
    row->Add(MakeLabel(panel, L"Deckkraft:"), 0, wxALIGN_CENTER_VERTICAL);
    row->AddSpacer(kGroupGap);
    row->Add(opacity_, 0, wxALIGN_CENTER_VERTICAL);
    row->AddSpacer(kItemGap);
    row->Add(MakeLabel(panel, L"%"), 0, wxALIGN_CENTER_VERTICAL);
    if (spine_) {
        // A spine has one background colour and no opacity: only the colour
        // button stays.
        for (size_t i = 1; i < row->GetItemCount(); ++i)
            row->Show(i, false);
    }
    panel->SetSizer(row);
    group->SetContent(panel);
    return group;
}

wxWindow* TextEntryDialog::BuildBorderGroup(wxWindow* parent)
{
    ControlDecorator* group = style_->CreateGroupDecorator(parent);
    group->SetLabel(L"Rahmen");
    auto* panel = new CustomPanel(style_, group, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  L"CustomPanel");
    CustomButton1* colour = MakeToggle(panel, kBorderColourId, L"Farbe", L"color");
    borderWidth_ = MakeField(style_, panel, kBorderWidthId, 0, kMaxBorderMm);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(colour, 0, wxALIGN_CENTER_VERTICAL);
    row->AddSpacer(kGroupGap);
    row->Add(MakeLabel(panel, wxString::FromUTF8("Stärke:")), 0, wxALIGN_CENTER_VERTICAL);
    row->AddSpacer(kGroupGap);
    row->Add(borderWidth_, 0, wxALIGN_CENTER_VERTICAL);
    row->AddSpacer(kItemGap);
    row->Add(MakeLabel(panel, L"mm"), 0, wxALIGN_CENTER_VERTICAL);
    panel->SetSizer(row);
    group->SetContent(panel);
    return group;
}

void TextEntryDialog::SelectInitialValues()
{
    // A face the registry cannot describe would leave the style buttons and
    // the preview without a usable font: the first known face stands in.
    const wxString face = GetCanonicalFaceName(element_->GetFontFace());
    // The registry is asked first, so a face it does not know is not selected even if the list
    // happens to contain the name.
    const int index = FindFontInfo(face) ? faces_->FindString(face) : wxNOT_FOUND;
    if (index != wxNOT_FOUND)
        faces_->SetSelection(index);
    else if (faces_->GetCount() > 0)
        faces_->SetSelection(0);

    const TextBlock& block = element_->GetTextBlock();
    // Alignment by button position. A value matching none of the four leaves all buttons off,
    // which GetAlignment reads as left.
    static const int kAlignmentOfButton[4] = {TextBlock::kLeft, TextBlock::kCentre,
                                              TextBlock::kRight, TextBlock::kJustified};
    for (int i = 0; i < 4; ++i)
        alignButtons_[i]->SetActive(block.hAlign == kAlignmentOfButton[i]);
    const bool bold = element_->GetFontWeight() == kWeightBold;
    const bool italic = element_->GetFontStyle() == kStyleItalic;
    // The index adds 1 for bold and 2 for italic, so a bold italic box activates button 1 + 2 = 3
    // and a plain one button 0. This relies on the order set in BuildFontGroup.
    styleButtons_[(bold ? 1 : 0) + (italic ? 2 : 0)]->SetActive(true);

    // The clamped value is remembered, not the raw one, because DocumentFontSize compares it with
    // the field. A box whose size comes out as 4 shows 6 and still counts as untouched.
    shownSize_ = std::clamp(ScaleToDisplayDPI(element_->GetFontSize(), dpi_), kMinFontSize,
                            kMaxFontSize);
    // Document pixels to whole millimetres: 15 pixels at 300 dpi are 1.27 mm and show as 1.
    // Converting that 1 back would give 12 pixels, which is why the shown value is kept for
    // comparison.
    shownBorder_ = std::clamp(MulDivRound(element_->GetBorderWidth(), 25.4, dpi_), 0,
                              kMaxBorderMm);
    size_->ChangeValue(shownSize_);
    borderWidth_->ChangeValue(shownBorder_);
    lineSpacing_->ChangeValue(std::clamp(block.GetLineSpacing(), kMinLineSpacing,
                                         kMaxLineSpacing));
    // Without a valid background colour the field shows 0, whatever opacity the element stores, so
    // that preview and result treat the box as having no background.
    opacity_->ChangeValue(backgroundColour_.IsOk()
                              ? std::clamp(int(element_->GetOpacity()), 0, kMaxOpacity)
                              : 0);
}

// ---- reading the controls

wxString TextEntryDialog::GetText() const
{
    return ComposeDiacritics(text_->GetValue());
}

// The test is by value, not by edit: a size that was changed and then set back to the shown one
// yields the element's exact size again.
int TextEntryDialog::DocumentFontSize() const
{
    if (size_->GetValue() == shownSize_)
        return element_->GetFontSize();
    return ScaleFromDisplayDPI(size_->GetValue(), dpi_);
}

// The reverse of the conversion in SelectInitialValues, used when the field differs from what it
// first showed: 2 mm at 300 dpi are 23.6 and become 24 pixels.
int32_t TextEntryDialog::DocumentBorderWidth() const
{
    if (borderWidth_->GetValue() == shownBorder_)
        return element_->GetBorderWidth();
    return MulDivRound(borderWidth_->GetValue(), dpi_, 25.4);
}

wxFont TextEntryDialog::GetSelectedFont(bool documentSize) const
{
    const int size = documentSize ? DocumentFontSize() : size_->GetValue();
    // The fourth button means both at once, so it is asked for each of the two flags.
    const bool bold = styleButtons_[1]->IsActive() || styleButtons_[3]->IsActive();
    const bool italic = styleButtons_[2]->IsActive() || styleButtons_[3]->IsActive();
    return CreateFontOrDefault(size, wxFONTFAMILY_DEFAULT, italic ? kStyleItalic : kStyleNormal,
                               bold ? kWeightBold : kWeightNormal, false, faces_->GetValue());
}

// Left needs no test of its own; it is also the answer when no button is active.
int TextEntryDialog::GetAlignment() const
{
    if (alignButtons_[1]->IsActive())
        return TextBlock::kCentre;
    if (alignButtons_[2]->IsActive())
        return TextBlock::kRight;
    if (alignButtons_[3]->IsActive())
        return TextBlock::kJustified;
    return TextBlock::kLeft;
}

// ---- preview, fit and spelling

void TextEntryDialog::UpdatePreview()
{
    // The preview uses the size as shown in the field. Document sizes belong to the page
    // resolution and are used for measuring and storing.
    const wxFont font = GetSelectedFont(false);
    text_->SetFont(font);

    // A face the registry does not know gives null and so disables all four style buttons.
    const FontInfo* info = FindFontInfo(faces_->GetValue());
    const bool variants[4] = {info && info->HasRegular(), info && info->HasBold(),
                              info && info->HasItalic(), info && info->HasBoldItalic()};
    for (int i = 0; i < 4; ++i)
        styleButtons_[i]->Enable(variants[i]);

    const int opacity = opacity_->GetValue();
    // At opacity 0 the colour is not mixed at all, because backgroundColour_ may be invalid then.
    const wxColour background =
        opacity > 0 ? MixColours(*wxWHITE, opacity, backgroundColour_) : *wxWHITE;
    // The swap concerns the display alone: textColour_ keeps the chosen colour, and CreateCommand
    // stores that one.
    const wxColour shownText = opacity == 0 && GetLuminance(textColour_) > kLightTextLimit
                                   ? kLightTextPreview
                                   : textColour_;
    text_->SetBackgroundColour(background);
    text_->SetForegroundColour(shownText);

    // One complete set of attributes is applied three times below: as the control's basic style,
    // as the style for text typed next, and over the text already there, which carries attributes
    // of its own.
    wxRichTextAttr attr;
    attr.SetFont(font);
    attr.SetTextColour(shownText);
    attr.SetBackgroundColour(background);
    switch (GetAlignment()) {
    case TextBlock::kRight:
        attr.SetAlignment(wxTEXT_ALIGNMENT_RIGHT);
        break;
    case TextBlock::kCentre:
        attr.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
        break;
    case TextBlock::kJustified:
        attr.SetAlignment(wxTEXT_ALIGNMENT_JUSTIFIED);
        break;
    default:
        attr.SetAlignment(wxTEXT_ALIGNMENT_LEFT);
        break;
    }
    text_->SetBasicStyle(attr);
    text_->SetDefaultStyle(attr);
    // The control's ranges end after their last character, as the checker's
    // do. Styling is no edit: it stays out of the field's undo history.
    const long length = text_->GetLastPosition();
    text_->SetStyleEx(wxRichTextRange(0, length), attr, wxRICHTEXT_SETSTYLE_NONE);

    // The underlines come after the base style, which covers the whole text and sets the font
    // without underline. In the reverse order they would be wiped out.
    if (misspelled_) {
        wxRichTextAttr underline;
        underline.SetFlags(wxTEXT_ATTR_FONT_UNDERLINE);
        underline.SetFontUnderlined(true);
        // The word list can be older than the text, since it is renewed a pause after the last
        // change. If the text has shrunk from 20 to 12 characters, a word ending at 18 is skipped
        // instead of styling beyond the end.
        for (const WordBoundary& word : *misspelled_) {
            if (word.end > word.start && word.end <= length)
                text_->SetStyleEx(wxRichTextRange(word.start, word.end), underline,
                                  wxRICHTEXT_SETSTYLE_NONE);
        }
    }
    text_->Refresh(true);
}

// Measures on the probe, so trying out values leaves element_ as it is. The handlers call it after
// each change to the text, face, size, line spacing or border width.
bool TextEntryDialog::CheckFit()
{
    // The box measures with its own line spacing; the probe, a copy of the
    // box, takes the field's, so a changed spacing counts before OK.
    if (!fitProbe_)
        fitProbe_.reset(static_cast<TextElement*>(element_->Clone(nullptr).release()));
    fitProbe_->GetTextBlock().SetLineSpacing(lineSpacing_->GetValue());
    // Text, font and border are handed in for this one question, with font size and border in
    // document units. The rounded display values could give a different answer from the one the
    // stored box gets.
    const bool fits = fitProbe_->IsTextFitting(GetText(), GetSelectedFont(true),
                                               DocumentBorderWidth());
    // Shown only where it is true: above a text that fits, an empty one
    // included, it would tell the customer of a fault that is not there.
    fitHint_->SetBackgroundColour(fits ? style_->GetDialogBackgroundColour()
                                       : style_->GetWarningColour());
    // No new layout is needed, because the sizer reserves the hint's room while it is hidden.
    fitHint_->Show(!fits);
    fitHint_->Refresh();
    return fits;
}

// A null list means that checking is off or has not run yet; an empty one means that a run found
// nothing.
void TextEntryDialog::UpdateMisspelledWords()
{
    // Dropped before the test, so that switching the check off also removes the old marks when
    // UpdatePreview restyles the text.
    misspelled_.reset();
    if (spellCheckingOn_) {
        misspelled_ = std::make_unique<WordBoundaryList>(
            GetSpellCheckerInstance()->FindMisspelledWords(GetText()));
    }
    UpdatePreview();
}

// ---- events

void TextEntryDialog::Activate(CustomButton1* const (&group)[4], int id)
{
    // Works like a radio group: the button with the given id goes on and the other three go off.
    // The id has to belong to the group, or none would stay active.
    for (CustomButton1* button : group)
        button->SetActive(button->GetId() == id);
}

// Alignment is not among the values CheckFit passes on, so the preview is all there is to renew.
void TextEntryDialog::OnAlign(wxCommandEvent& event)
{
    Activate(alignButtons_, event.GetId());
    UpdatePreview();
}

void TextEntryDialog::OnStyle(wxCommandEvent& event)
{
    Activate(styleButtons_, event.GetId());
    UpdatePreview();
}

void TextEntryDialog::OnTextColour(wxCommandEvent&)
{
    // An invalid result means that no colour was chosen; the old one then stays.
    const wxColour chosen = PickColour(this, textColour_);
    if (!chosen.IsOk())
        return;
    textColour_ = chosen;
    UpdatePreview();
}

void TextEntryDialog::OnBackgroundColour(wxCommandEvent&)
{
    const wxColour chosen = PickColour(this, backgroundColour_);
    if (!chosen.IsOk())
        return;
    backgroundColour_ = chosen;
    // At opacity 0 the new colour would be neither previewed nor stored. On a spine the opacity
    // field is hidden, so this step is what makes a chosen colour take effect there. It has to
    // come before UpdatePreview, which reads the field.
    if (opacity_->GetValue() == 0)
        opacity_->ChangeValue(kMaxOpacity);
    UpdatePreview();
}

void TextEntryDialog::OnBorderColour(wxCommandEvent&)
{
    // The preview does not show the border, so nothing is redrawn.
    const wxColour chosen = PickColour(this, borderColour_);
    if (chosen.IsOk())
        borderColour_ = chosen;
}

void TextEntryDialog::OnSpellCheckToggled(wxCommandEvent&)
{
    // The new state takes effect at once, without waiting for the timer. A run still pending does
    // no harm after switching off: it finds the flag false and just clears the list again.
    spellCheckingOn_ = spellCheck_->GetValue();
    UpdateMisspelledWords();
}

void TextEntryDialog::OnFontChanged(wxCommandEvent&)
{
    UpdatePreview();
    CheckFit();
}

// Does the same as OnFontChanged; the spin control's event type requires a separate handler.
void TextEntryDialog::OnFontSizeChanged(wxSpinEvent&)
{
    UpdatePreview();
    CheckFit();
}

// Neither line spacing nor border width appears in the preview, but both change the room the text
// has or needs.
void TextEntryDialog::OnFitInputChanged(wxSpinEvent&)
{
    CheckFit();
}

void TextEntryDialog::OnOpacityChanged(wxSpinEvent&)
{
    UpdatePreview();
}

void TextEntryDialog::OnTextChanged(wxCommandEvent&)
{
    // While text_ is null the other groups are not built either, so CheckFit would reach for a
    // line spacing field that does not exist yet.
    if (!text_)
        return;
    CheckFit();
    // Starting a running one-shot timer begins its pause anew. Changes at 0, 400 and 900 ms
    // therefore lead to a single run at 1900 ms, not to three while the user is typing.
    if (spellCheckingOn_)
        spellTimer_->Start(kSpellDelay, wxTIMER_ONE_SHOT);
}

void TextEntryDialog::OnSpellTimer(wxTimerEvent&)
{
    UpdateMisspelledWords();
}

// ---- confirmation and result

bool TextEntryDialog::TransferDataFromWindow()
{
    // Correction comes before the fit test, because replaced words can be longer or shorter than
    // the ones they replace.
    if (spellCheckingOn_) {
        InteractiveWordCorrection correction(style_, this);
        const wxString corrected = GetSpellCheckerInstance()->CorrectText(GetText(), correction);
        // Returning false keeps the dialog open. The corrected text is dropped whole, including
        // words already replaced before the user cancelled.
        if (correction.IsCancelled()) {
            Refresh();
            return false;
        }
        // Set only when something changed, so that a text without corrections is not put into the
        // field again.
        if (corrected != GetText())
            text_->SetValue(corrected);
    }
    // A spine text has to fit before the dialog closes. Any other box may be confirmed as it is;
    // CreateCommand then asks whether it should grow.
    if (spine_ && !CheckFit()) {
        ShowMessageBox(wxString::FromUTF8("Der angegebene Text passt nicht in die Textbox, bitte "
                                          "verkleinern Sie die Schriftgröße."),
                       L"Text zu lang", wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    return true;
}

// Reads the controls, so it has to run while the dialog still exists. All new values go into a
// clone, which the command receives together with the original element.
std::unique_ptr<Command> TextEntryDialog::CreateCommand(BookDocument* document)
{
    Spine* spine = GetSpine();
    // The owner has the base type that the commands take, and `copy` is a typed view of the same
    // object. Every change through `copy` has to come before copyOwner is moved away.
    std::unique_ptr<Element> copyOwner = element_->Clone(nullptr);
    auto* copy = static_cast<TextElement*>(copyOwner.get());

    copy->SetFont(GetSelectedFont(true));
    copy->SetBorderWidth(DocumentBorderWidth());
    copy->SetBorderColour(borderColour_);
    TextBlock& block = copy->GetTextBlock();
    block.SetText(GetText());
    block.hAlign = GetAlignment();
    block.SetColour(textColour_);
    block.SetLineSpacing(lineSpacing_->GetValue());

    // Tested after the new text, font, border and spacing are in the copy, so the question
    // concerns the box as it would be stored. Answering no keeps the size and still produces a
    // command with the other changes.
    if (!copy->CheckQuality() &&
        ShowMessageBox(L"Der angegebene Text passt nicht in die Textbox. Soll die "
                       L"Größe der Box automatisch angepasst werden?",
                       L"Text zu lang", wxYES_NO | wxICON_QUESTION, this) == wxYES) {
        PrintableArea* container = element_->GetContainer();
        // Without a container the box's own size is the area, which leaves no room to grow.
        wxSize area = container ? container->GetSize() : copy->GetSize();
        auto* holder = dynamic_cast<ElementContainer*>(container);
        // On a spread with more than one page the box may reach across the fold: a page 2000 wide
        // gives an area 4000 wide. The height stays that of one page.
        if (holder && holder->GetSpread() && holder->GetSpread()->GetPageCount() > 1)
            area.x *= 2;
        // A box at x 1600, 400 wide, whose text needs 500, becomes 500 + 20 = 520 wide. In an area
        // 2000 wide it would end at 2120, so it moves left to 1480.
        const wxRect grown = GrowTextBox(copy->GetRect(), copy->GetFittingSize(), area);
        copy->SetSize(grown.GetSize());
        copy->SetPosition(grown.GetPosition());
    }

    // Opacity 0 is stored together with an invalid colour, so the box has no background. A spine
    // text ends here as well, and the spine's own colour and picture stay as they are.
    const int opacity = opacity_->GetValue();
    if (opacity == 0) {
        copy->SetBackgroundColour(wxColour());
        copy->SetOpacity(0);
        return std::make_unique<PropertiesCommand>(document, element_, std::move(copyOwner));
    }
    // An ordinary box carries its colour and opacity itself, so one PropertiesCommand covers
    // everything.
    if (!spine) {
        copy->SetBackgroundColour(backgroundColour_);
        copy->SetOpacity(opacity);
        return std::make_unique<PropertiesCommand>(document, element_, std::move(copyOwner));
    }

    // The spine's colour replaces its picture and any background spanning
    // the cover spread; the box keeps its own background.
    auto compound = std::make_unique<CompoundCommand>(wxString::FromUTF8("Buchrücken ändern"));
    compound->Add(std::make_unique<PropertiesCommand>(document, element_, std::move(copyOwner)));
    // A spine without a spread has no shared background to deal with, so this part is left out.
    if (FacingPages* spread = spine->GetSpread())
        compound->Add(std::make_unique<CommonBGCommand>(document, spread, false));
    ImageElement* picture = spine->GetBackgroundElement();
    // The picture is handled like the text box: a changed clone is paired with the original. Its
    // source is set to null, so that no picture covers the new colour.
    std::unique_ptr<Element> cleared = picture->Clone(nullptr);
    static_cast<ImageElement*>(cleared.get())->GetReference().SetSource(RefPtr<RotatedImageProxy>());
    compound->Add(std::make_unique<PropertiesCommand>(document, picture, std::move(cleared)));
    // The opacity is not passed on. For a spine it has served its purpose by telling that a colour
    // is set.
    compound->Add(std::make_unique<BackgroundCommand>(document, spine, backgroundColour_));
    return compound;
}
