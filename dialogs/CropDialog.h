// The properties dialog of a picture on a page: the picture of an image box,
// or the background picture of a page together with the spread that holds
// it. The user chooses the visible part in the crop box, turns and mirrors
// the picture, picks colours, brightness, contrast and opacity, a fade, and
// for an image box a frame shape and the border; a background may run
// across both pages of its spread or be removed.
//
// Use: make it with the element (and spread), the format's maximum scaling,
// the skin, the main window and the title "Bild bearbeiten"; ShowModal; only
// after wxID_OK ask CreateCommand once for the command to submit; destroy
// it. The dialog never changes the book: its crop box works on copies of
// the picture's handles and the command carries every change.
#pragma once

#include <wx/dialog.h>

#include <memory>

class BookDocument;
class Command;
class CompoundCommand;
class CropBox;
class CustomButton1;
class CustomPanel;
class CustomSpinCtrl;
class FacingPages;
class GuiStyle;
class ImageElement;
class Shape;
class wxCheckBox;
class wxComboBox;
class wxStaticText;

class CropDialog : public wxDialog {
public:
    // Control ids.
    enum {
        kRotateLeftId = 6000,
        kRotateRightId = 6001,
        kNoRotationId = 6002,
        kBorderWidthId = 6003,
        kColourId = 6004,
        kMirrorHId = 6005,
        kMirrorVId = 6006,
        kOriginalColoursId = 6007,
        kGreyscaleId = 6008,
        kSepiaId = 6009,
        kShapeId = 6011,
        kFadeLeftId = 6012,
        kFadeTopId = 6013,
        kFadeRightId = 6014,
        kFadeBottomId = 6015,
        kFadeAroundId = 6016,
        kSpanId = 6017,
        kOpacityId = 6018,
        kBrightnessId = 6019,
        kContrastId = 6020,
        kRemoveId = 6021,
    };

    // The image-box form.
    CropDialog(ImageElement* element, int maxScaling, GuiStyle* style, wxWindow* parent,
               const wxString& title);
    // The background form: `element` is the background of one of the
    // spread's pages.
    CropDialog(FacingPages* spread, ImageElement* element, int maxScaling, GuiStyle* style,
               wxWindow* parent, const wxString& title);
    ~CropDialog() override;

    // The one command of the chosen values: a properties change of the image
    // box, or the compound "Hintergrundbild ändern" for a background. May
    // ask "Bild zu klein" first. Call once, after OK.
    std::unique_ptr<Command> CreateCommand(BookDocument* document);

    // Asks for a colour starting from `initial`; the invalid colour when the
    // user cancels. The toolkit's colour dialog unless replaced (tests
    // answer through it, since the native dialog takes no scripted colour).
    using ColourChooser = wxColour (*)(wxWindow* parent, const wxColour& initial);
    // Null restores the toolkit's dialog; answers the chooser replaced.
    static ColourChooser SetColourChooser(ColourChooser chooser);

    CropBox* GetCropBox() const { return cropBox_; }
    wxStaticText* GetWarningText() const { return warning_; }
    bool CanSpan() const { return canSpan_; }

private:
    void BuildControls(int maxScaling);
    void BuildEffects(CustomPanel* panel);
    void BuildCutOut(CustomPanel* panel);
    void CreateShapeChoice(wxWindow* panel);
    void DecodeEffect();
    wxRect InitialCrop() const;

    void UpdateEffect();
    void UpdateMirror();
    void UpdateGradient();
    void UpdateShape();
    void UpdateBoxSize();
    void UpdateScalingIndicator();

    void OnRotate(wxCommandEvent& event);
    void OnMirror(wxCommandEvent& event);
    void OnColourMode(wxCommandEvent& event);
    void OnEffectValue(wxSpinEvent& event);
    void OnOpacityChanged(wxSpinEvent& event);
    void OnBorderChanged(wxSpinEvent& event);
    void OnSpanChanged(wxCommandEvent& event);
    void OnFadeSide(wxCommandEvent& event);
    void OnFadeAround(wxCommandEvent& event);
    void OnShapeChanged(wxCommandEvent& event);
    void OnChooseColour(wxCommandEvent& event);
    void OnToggleRemove(wxCommandEvent& event);
    void OnCropChanged(wxCommandEvent& event);

    int GetDpi() const;
    // The border in document pixels: the element's own while the field
    // shows what it opened with, else the field's millimetres converted.
    int GetBorderPixels() const;
    bool IsSpanning() const;
    bool IsRemoving() const;
    // The background form's pieces.
    void AddBackgroundPieceCommand(BookDocument* document, CompoundCommand& compound,
                                   ImageElement* target, const wxPoint& origin, int width);
    void AddBackgroundCommands(BookDocument* document, CompoundCommand& compound);
    void AddRemovePicture(BookDocument* document, CompoundCommand& compound,
                          ImageElement* target);
    // The picture attributes every piece takes from the crop box.
    void CopyPictureValues(ImageElement& copy, const wxPoint& origin, int width, bool withShape);
    std::unique_ptr<Command> CreateBackgroundCommand(BookDocument* document);
    std::unique_ptr<Command> CreateImageBoxCommand(BookDocument* document);

    wxColour borderColour_;
    ImageElement* element_;
    FacingPages* spread_;
    bool canSpan_ = false;
    CropBox* cropBox_ = nullptr;
    CustomButton1* rotateLeft_ = nullptr;
    CustomButton1* noRotation_ = nullptr;
    CustomButton1* rotateRight_ = nullptr;
    CustomSpinCtrl* opacity_ = nullptr;
    CustomSpinCtrl* brightness_ = nullptr;
    CustomSpinCtrl* contrast_ = nullptr;
    CustomButton1* remove_ = nullptr;
    CustomSpinCtrl* borderWidth_ = nullptr;
    CustomButton1* colour_ = nullptr;
    wxComboBox* shapes_ = nullptr;
    wxCheckBox* fadeLeft_ = nullptr;
    wxCheckBox* fadeRight_ = nullptr;
    wxCheckBox* fadeTop_ = nullptr;
    wxCheckBox* fadeBottom_ = nullptr;
    wxCheckBox* fadeAround_ = nullptr;
    CustomButton1* mirrorH_ = nullptr;
    CustomButton1* mirrorV_ = nullptr;
    CustomButton1* sepia_ = nullptr;
    CustomButton1* greyscale_ = nullptr;
    CustomButton1* originalColours_ = nullptr;
    wxCheckBox* span_ = nullptr;
    wxStaticText* warning_ = nullptr;
    GuiStyle* style_;
    // The border field's value when the dialog opened (millimetres).
    int openedBorderMm_ = 0;

    wxDECLARE_EVENT_TABLE();
};
