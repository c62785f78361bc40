/*
 * Keeps one process-wide set of default looks for new text and picture boxes and copies it between
 * boxes and the user's preferences. Learning takes the look of an existing box into the set and
 * saves it at once; applying writes the set onto a box. The free functions at the end are thin
 * entries to the shared object, and some of them load the stored values first. Text boxes on the
 * spine exchange only font, text colour and line spacing, never background or border.
 */
#include "document/DefaultBoxStyles.h"

#include "shell/Application.h"
#include "model/ImageElement.h"
#include "model/Spine.h"
#include "model/TextElement.h"
#include "render/ColourHelpers.h"
#include "render/TextBlock.h"
#include "shop/UserPrefs.h"

#include <wx/font.h>

namespace {

// Null while there is no application object; Load and Save both test for it.
UserPrefs* Preferences()
{
    Application* application = GetApplication();
    return application ? application->GetUserPrefs() : nullptr;
}

// A box with no container counts as not on the spine, so a text box meant for the spine has to be
// in it before a style is applied.
bool OnSpine(const Element& box)
{
    return dynamic_cast<Spine*>(box.GetContainer()) != nullptr;
}

} // namespace

DefaultBoxStyles& DefaultBoxStyles::Get()
{
    static DefaultBoxStyles styles;
    return styles;
}

// Puts back the built-in look: black text at 100 line spacing, no background colour and borders of
// width 0. The stored preferences are not touched.
void DefaultBoxStyles::Forget()
{
    fontName_.clear();
    fontSize_ = 0;
    fontStyle_ = wxFONTSTYLE_NORMAL;
    fontWeight_ = wxFONTWEIGHT_NORMAL;
    colour_ = *wxBLACK;
    lineSpacing_ = 100;
    backgroundColour_ = wxNullColour;
    backgroundOpacity_ = 100;
    borderWidth_ = 0;
    borderColour_ = *wxBLACK;
    imageOpacity_ = 100;
    imageBorderWidth_ = 0;
    imageBorderColour_ = *wxBLACK;
}

// Reads the preferences only while no values are held, so later calls keep what was learned in
// between. False means that there is nothing usable to apply.
bool DefaultBoxStyles::Load()
{
    if (Held())
        return true;
    const UserPrefs* prefs = Preferences();
    if (!prefs)
        return false;
    fontName_ = prefs->GetOption("defaultFontName");
    fontSize_ = prefs->GetOptionInt("defaultFontSize");
    fontStyle_ = prefs->GetOptionInt("defaultFontStyle");
    fontWeight_ = prefs->GetOptionInt("defaultFontWeight");
    colour_ = ColourFromHex(prefs->GetOption("defaultColor"));
    lineSpacing_ = prefs->GetOptionInt("defaultLineSpacing");
    backgroundColour_ = ColourFromHex(prefs->GetOption("defaultBackgroundColor"));
    backgroundOpacity_ = prefs->GetOptionInt("defaultBackgroundOpacity");
    borderWidth_ = prefs->GetOptionInt("defaultBorderWidth");
    borderColour_ = ColourFromHex(prefs->GetOption("defaultBorderColor"));
    imageOpacity_ = prefs->GetOptionInt("imageBackgroundOpacity");
    imageBorderWidth_ = prefs->GetOptionInt("imageBorderWidth");
    imageBorderColour_ = ColourFromHex(prefs->GetOption("imageBorderColor"));
    // Preferences from before the frame was learned: a visible box.
    if (!borderColour_.IsOk()) {
        backgroundOpacity_ = 100;
        borderColour_ = *wxBLACK;
    }
    // The same fallback for pictures: with no valid border colour stored, an opacity of 40 just
    // read is replaced by 100. The border width stays as read.
    if (!imageBorderColour_.IsOk()) {
        imageOpacity_ = 100;
        imageBorderColour_ = *wxBLACK;
    }
    return Held();
}

// Without preferences nothing is written, but the values in memory go on serving this session.
void DefaultBoxStyles::Save() const
{
    UserPrefs* prefs = Preferences();
    if (!prefs)
        return;
    prefs->SetOption("defaultFontName", fontName_);
    prefs->SetOptionInt("defaultFontSize", fontSize_);
    prefs->SetOptionInt("defaultFontStyle", fontStyle_);
    prefs->SetOptionInt("defaultFontWeight", fontWeight_);
    prefs->SetOption("defaultColor", ColourToHex(colour_));
    prefs->SetOptionInt("defaultLineSpacing", lineSpacing_);
    prefs->SetOption("defaultBackgroundColor", ColourToHex(backgroundColour_));
    prefs->SetOptionInt("defaultBackgroundOpacity", backgroundOpacity_);
    prefs->SetOptionInt("defaultBorderWidth", borderWidth_);
    prefs->SetOption("defaultBorderColor", ColourToHex(borderColour_));
    prefs->SetOptionInt("imageBackgroundOpacity", imageOpacity_);
    prefs->SetOptionInt("imageBorderWidth", imageBorderWidth_);
    prefs->SetOption("imageBorderColor", ColourToHex(imageBorderColour_));
}

void DefaultBoxStyles::ApplyText(TextElement& box) const
{
    box.SetFontFace(fontName_, fontSize_, fontStyle_, fontWeight_);
    box.GetTextBlock().SetColour(colour_);
    box.GetTextBlock().SetLineSpacing(lineSpacing_);
    // The font and text settings above apply everywhere; a spine box keeps its own background,
    // opacity and border.
    if (OnSpine(box))
        return;
    box.SetBackgroundColour(backgroundColour_);
    box.SetOpacity(backgroundOpacity_);
    box.SetBorderColour(borderColour_);
    box.SetBorderWidth(borderWidth_);
}

void DefaultBoxStyles::ApplyImage(ImageElement& box) const
{
    box.SetOpacity(imageOpacity_);
    box.SetBorderColour(imageBorderColour_);
    box.SetBorderWidth(imageBorderWidth_);
}

void DefaultBoxStyles::LearnText(TextElement& box)
{
    fontName_ = box.GetFontFace();
    fontSize_ = box.GetFontSize();
    fontStyle_ = box.GetFontStyle();
    fontWeight_ = box.GetFontWeight();
    colour_ = box.GetTextBlock().GetColour();
    lineSpacing_ = box.GetTextBlock().GetLineSpacing();
    // Learning from a spine box leaves the frame defaults from earlier boxes in place, matching
    // what ApplyText skips there.
    if (!OnSpine(box)) {
        backgroundColour_ = box.GetBackgroundColour();
        backgroundOpacity_ = box.GetOpacity();
        borderColour_ = box.GetBorderColour();
        borderWidth_ = box.GetBorderWidth();
    }
    Save();
}

void DefaultBoxStyles::LearnImage(const ImageElement& box)
{
    imageOpacity_ = box.GetOpacity();
    imageBorderColour_ = box.GetBorderColour();
    imageBorderWidth_ = box.GetBorderWidth();
    Save();
}

// Applies whatever the set holds right now, without loading; ApplyStoredTextStyle is the variant
// that loads first.
void ApplyDefaultTextStyle(TextElement* box)
{
    DefaultBoxStyles::Get().ApplyText(*box);
}

void ApplyStoredTextStyle(TextElement* box)
{
    if (DefaultBoxStyles::Get().Load())
        ApplyDefaultTextStyle(box);
}

// When no defaults can be loaded, the box keeps the look it came with.
void ApplyDefaultImageStyle(ImageElement* box)
{
    if (DefaultBoxStyles::Get().Load())
        DefaultBoxStyles::Get().ApplyImage(*box);
}

void StoreDefaultTextStyle(TextElement* box)
{
    DefaultBoxStyles::Get().LearnText(*box);
}

void StoreDefaultImageStyle(ImageElement* box)
{
    DefaultBoxStyles::Get().LearnImage(*box);
}
