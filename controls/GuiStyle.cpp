/*
 * Turns the resource store's strings, colours and images into the skin's fonts, controls and
 * window colours. The constructor fixes the variant and the GUI font once, while colours and
 * bitmaps are looked up at each call, so the store must be loaded before a GuiStyle is made. The
 * factories hand this object to the controls they create, and the decorator factories choose the
 * frame class by the variant. The public Apply methods share one private helper.
 */
#include "controls/GuiStyle.h"

#include "controls/BackgroundButton.h"
#include "controls/ButtonHelper.h"
#include "controls/ControlDecorator1.h"
#include "controls/ControlDecorator3.h"
#include "controls/ControlDecorator5.h"
#include "controls/CustomButton1.h"
#include "controls/CustomButton2.h"
#include "controls/ItemChooser.h"
#include "render/FontRegistry.h"
#include "resources/ResourceStore.h"

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/settings.h>

#include <climits>

namespace {

// The size the GUI font gets when the client names none.
constexpr int kDefaultGuiPointSize = 9;

const wxColour& SkinColour(const wchar_t* key)
{
    return ResourceStore::GetColour(key);
}

// Dialog buttons carry this much more than their standard id as window id,
// so that the dialog finds the native helper by the standard id.
constexpr int kDialogButtonIdOffset = 11000;
// Minimum widths in pixels. The height that goes with them is -1, which sets no minimum height.
constexpr int kDialogButtonWidth = 100;
constexpr int kMenuButtonWidth = 100;
constexpr int kLargeButtonWidth = 150;
// Also the highest number in the slot image names: a larger value needs further "chooser-<n>" and
// "chooser-a<n>" images in the store.
constexpr int kChooserSlots = 4;
// Every decorator gets this window name whatever its class, so a search by name does not depend on
// the variant.
const wchar_t kDecoratorName[] = L"ControlDecorator";

// The store's image, or no image for an empty name.
wxBitmap OptionalBitmap(const wxString& name)
{
    // The check has to come before the lookup: the store answers an unknown name with its
    // placeholder, which would then count as a real image.
    return name.empty() ? wxNullBitmap : ResourceStore::GetBitmap(name);
}

// A three-slice button from the store's images "button-<part>-<look>".
BackgroundButton* MakeSliceButton(GuiStyle* style, wxWindow* parent, int id,
                                  const wxString& label, const wxColour& textColour,
                                  const wxString& look)
{
    // Part "act-left" with look "menu" asks for "button-act-left-menu"; a new look needs six such
    // images in the store.
    auto slice = [&](const wchar_t* part) {
        return ResourceStore::GetBitmap(wxString(L"button-") + part + L"-" + look);
    };
    return new BackgroundButton(style, parent, id, label, textColour, slice(L"left"),
                                slice(L"middle"), slice(L"right"), slice(L"act-left"),
                                slice(L"act-middle"), slice(L"act-right"));
}

} // namespace

GuiStyle::GuiStyle()
{
    // Read once: the variant stays as it is for the life of this object, even if the store's
    // string changes.
    variant_ = VariantFromStyleName(ResourceStore::GetString(L"style"));

    const uint32_t storedSize = ResourceStore::GetGuiFontSize();
    // The size is held unsigned. A value such as 3000000000 does not fit into an int, so it
    // becomes 0 and takes the default branch below, as a stored 0 does.
    const int size = storedSize > uint32_t(INT_MAX) ? 0 : int(storedSize);
    if (size <= 0) {
        // Without a usable size the stored font name is not read either: the system's GUI font is
        // taken and set to 9 points, converted for the screen like a stored size.
        guiFont_ = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
        guiFont_.SetPointSize(ToScreenPointSize(kDefaultGuiPointSize));
    } else {
        guiFont_ = CreateFontOrDefault(ToScreenPointSize(size), wxFONTFAMILY_DEFAULT,
                                       wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                                       ResourceStore::GetGuiFontName());
    }
}

int GuiStyle::VariantFromStyleName(const wxString& style)
{
    // The case counts: "corvane" gives the default variant.
    if (style == L"Corvane")
        return kCorvaneVariant;
    if (style == L"Kestrevia")
        return kKestreviaVariant;
    return kDefaultVariant;
}

// Makes two sibling windows under one parent and returns the skinned one; the native helper is
// reached through its window id. For wxID_OK, which is 5100, the skinned button has window id
// 16100 and the helper 5100.
CustomButton2* GuiStyle::CreateDialogButton(wxWindow* parent, int id, const wxString& label)
{
    auto* button = new CustomButton2(this, parent, id + kDialogButtonIdOffset, label);
    // The command must carry the standard id, not the window id, or the dialog's handlers for
    // wxID_OK and wxID_CANCEL would not match a click.
    button->SetCommandId(id);
    button->SetMinSize(wxSize(kDialogButtonWidth, -1));

    auto* helper = new ButtonHelper(parent, id);
    // The skinned button has to exist before this call, which ties the helper to it.
    helper->SetPartner(button);
    // Moved out of view rather than hidden, because Escape looks for a button that is shown.
    helper->Move(-100, -100);
    // GTK activates the default button on Enter; Escape finds the shown,
    // enabled Cancel button by its id.
    if (id == wxID_OK)
        helper->SetDefault();
    return button;
}

CustomButton1* GuiStyle::CreateBitmapButton(wxWindow* parent, int id, const wxString& tooltip,
                                            const wxString& imageName,
                                            const wxString& pressedImageName,
                                            const wxString& disabledImageName)
{
    // The normal image is required: its name goes to the store unchecked, while the other two may
    // be empty.
    auto* button = new CustomButton1(this, parent, id, tooltip, ResourceStore::GetBitmap(imageName),
                                     OptionalBitmap(pressedImageName),
                                     OptionalBitmap(disabledImageName));
    button->SetToolTip(tooltip);
    return button;
}

BackgroundButton* GuiStyle::CreateMenuButton(wxWindow* parent, int id, const wxString& label)
{
    BackgroundButton* button =
        MakeSliceButton(this, parent, id, label, SkinColour(L"menuText"), L"menu");
    // Bold returns a changed copy, so the font the button had from its construction is not altered
    // for others that share it.
    button->SetFont(button->GetFont().Bold());
    button->SetMinSize(wxSize(kMenuButtonWidth, -1));
    return button;
}

BackgroundButton* GuiStyle::CreateLargeButton(wxWindow* parent, int id, const wxString& label)
{
    // White is fixed here and has no colour key, so the "large" images of a skin must contrast
    // with it.
    BackgroundButton* button = MakeSliceButton(this, parent, id, label, *wxWHITE, L"large");
    button->SetMinSize(wxSize(kLargeButtonWidth, -1));
    return button;
}

ControlDecorator* GuiStyle::CreateDialogDecorator(wxWindow* dialog)
{
    // The numbers are constructor arguments, and each decorator class has its own list: five
    // numbers, four numbers, or three images and a number. They cannot be carried over from one
    // class to another.
    switch (variant_) {
    case kCorvaneVariant:
        return new ControlDecorator3(26, 2, 4, 4, this, dialog, wxID_ANY, wxDefaultPosition,
                                     wxDefaultSize, kDecoratorName);
    case kKestreviaVariant:
        return new ControlDecorator5(ResourceStore::GetBitmap(L"dialog-top"),
                                     ResourceStore::GetBitmap(L"dialog-bottom"),
                                     ResourceStore::GetBitmap(L"dialog-left"), 4, this, dialog,
                                     wxID_ANY, wxDefaultPosition, wxDefaultSize, kDecoratorName);
    // Takes kDefaultVariant and any variant without a case of its own.
    default:
        return new ControlDecorator1(16, 26, 2, 16, 8, this, dialog, wxID_ANY, wxDefaultPosition,
                                     wxDefaultSize, kDecoratorName);
    }
}

// Tests for one variant only, so kKestreviaVariant ends in the default frame. The numbers repeat
// those of CreateDialogDecorator; change both places to keep the frames alike.
ControlDecorator* GuiStyle::CreateSimpleDialogDecorator(wxWindow* parent)
{
    if (variant_ == kCorvaneVariant)
        return new ControlDecorator3(26, 2, 4, 4, this, parent, wxID_ANY, wxDefaultPosition,
                                     wxDefaultSize, kDecoratorName);
    return new ControlDecorator1(16, 26, 2, 16, 8, this, parent, wxID_ANY, wxDefaultPosition,
                                 wxDefaultSize, kDecoratorName);
}

// Uses the same two classes as the simple dialog frame with smaller numbers: 4, 4 at the end
// become 0, 0, and 16, 26, 2, 16, 8 becomes 8, 26, 2, 0, 8.
ControlDecorator* GuiStyle::CreateGroupDecorator(wxWindow* parent)
{
    if (variant_ == kCorvaneVariant)
        return new ControlDecorator3(26, 2, 0, 0, this, parent, wxID_ANY, wxDefaultPosition,
                                     wxDefaultSize, kDecoratorName);
    return new ControlDecorator1(8, 26, 2, 0, 8, this, parent, wxID_ANY, wxDefaultPosition,
                                 wxDefaultSize, kDecoratorName);
}

ItemChooser* GuiStyle::CreateItemChooser(wxWindow* parent, int id)
{
    std::vector<const wxBitmap*> filled, empty;
    // Slots count from 1 because the image names do. Index 0 of both vectors belongs to slot 1,
    // which keeps "chooser-a1" and "chooser-1" paired by index.
    for (int slot = 1; slot <= kChooserSlots; ++slot) {
        // The vectors hold addresses of bitmaps that the store returns by reference; no bitmap is
        // copied into them.
        filled.push_back(&ResourceStore::GetBitmap(wxString::Format(L"chooser-a%d", slot)));
        empty.push_back(&ResourceStore::GetBitmap(wxString::Format(L"chooser-%d", slot)));
    }
    // The four images have the same type, so a swapped order would still compile: the "a" pair
    // comes first, just as the filled slots come before the empty ones.
    return new ItemChooser(this, parent, id, ResourceStore::GetBitmap(L"chooser-aleft"),
                           ResourceStore::GetBitmap(L"chooser-aright"),
                           ResourceStore::GetBitmap(L"chooser-left"),
                           ResourceStore::GetBitmap(L"chooser-right"), kChooserSlots,
                           std::move(filled), std::move(empty));
}

// Changes this one window and does not walk its children. Controls such as CustomText copy their
// parent's font when they are constructed, so apply the skin before creating them.
void GuiStyle::ApplyToWindow(wxWindow* window) const
{
    if (!window)
        return;
    window->SetBackgroundColour(GetBackgroundColour());
    window->SetForegroundColour(GetTextColour());
    window->SetFont(guiFont_);
}

// The conversion to wxWindow* needs the full wxDialog type, hence the include above; the header
// only forward declares it. The same goes for wxFrame.
void GuiStyle::ApplyToDialog(wxDialog* dialog) const
{
    ApplyToWindow(dialog);
}

void GuiStyle::ApplyToFrame(wxFrame* frame) const
{
    ApplyToWindow(frame);
}

void GuiStyle::ApplyToPanel(wxWindow* page) const
{
    ApplyToWindow(page);
}

// clang-format off
const wxColour& GuiStyle::GetBackgroundColour() const { return SkinColour(L"background"); }
// The compiler does not check the keys in this block: a mistyped one still builds and gives the
// invalid colour at run time.
const wxColour& GuiStyle::GetTextColour() const { return SkinColour(L"text"); }
const wxColour& GuiStyle::GetHeadlineColour() const { return SkinColour(L"headline"); }
const wxColour& GuiStyle::GetWarningColour() const { return SkinColour(L"warning"); }
const wxColour& GuiStyle::GetLinkBackgroundColour() const { return SkinColour(L"linkBackground"); }
const wxColour& GuiStyle::GetLinkTextColour() const { return SkinColour(L"linkText"); }
const wxColour& GuiStyle::GetButtonBackgroundColour() const { return SkinColour(L"buttonBackground"); }
const wxColour& GuiStyle::GetButtonTextColour() const { return SkinColour(L"buttonText"); }
const wxColour& GuiStyle::GetButtonActiveBackgroundColour() const { return SkinColour(L"buttonActiveBackground"); }
const wxColour& GuiStyle::GetButtonActiveTextColour() const { return SkinColour(L"buttonActiveText"); }
const wxColour& GuiStyle::GetButtonDisabledBackgroundColour() const { return SkinColour(L"buttonDisabledBackground"); }
const wxColour& GuiStyle::GetButtonDisabledTextColour() const { return SkinColour(L"buttonDisabledText"); }
const wxColour& GuiStyle::GetDialogOuterBorderColour() const { return SkinColour(L"dialogOuterBorder"); }
const wxColour& GuiStyle::GetDialogTitleBackgroundColour() const { return SkinColour(L"dialogTitleBackground"); }
const wxColour& GuiStyle::GetDialogTitleTextColour() const { return SkinColour(L"dialogTitleText"); }
const wxColour& GuiStyle::GetDialogInnerBorderColour() const { return SkinColour(L"dialogInnerBorder"); }
const wxColour& GuiStyle::GetDialogBackgroundColour() const { return SkinColour(L"dialogBackground"); }
// CustomTextCtrl and CustomSpinCtrl draw this colour on "background", not on "dialogBackground",
// so a skin has to keep it readable on both.
const wxColour& GuiStyle::GetDialogTextColour() const { return SkinColour(L"dialogText"); }
const wxColour& GuiStyle::GetLeftBackgroundColour() const { return SkinColour(L"leftBackground"); }
const wxColour& GuiStyle::GetLeftTextColour() const { return SkinColour(L"leftText"); }
const wxColour& GuiStyle::GetRightBackgroundColour() const { return SkinColour(L"rightBackground"); }
const wxColour& GuiStyle::GetRightTextColour() const { return SkinColour(L"rightText"); }
const wxColour& GuiStyle::GetTabBackgroundColour() const { return SkinColour(L"tabBackground"); }
const wxColour& GuiStyle::GetTabTextColour() const { return SkinColour(L"tabText"); }
const wxColour& GuiStyle::GetTabActiveBackgroundColour() const { return SkinColour(L"tabActiveBackground"); }
const wxColour& GuiStyle::GetTabActiveTextColour() const { return SkinColour(L"tabActiveText"); }
const wxColour& GuiStyle::GetMenuBackgroundColour() const { return SkinColour(L"menuBackground"); }
// CreateMenuButton looks this key up directly, so renaming it means changing both places.
const wxColour& GuiStyle::GetMenuTextColour() const { return SkinColour(L"menuText"); }
const wxColour& GuiStyle::GetBorderColour() const { return SkinColour(L"border"); }
// clang-format on
