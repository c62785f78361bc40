// The look new text and image boxes take: the style of the box the user last
// edited in its properties dialog, kept for the whole process and in the
// user preferences so it survives a restart. GUI thread only (unguarded
// process-wide state).
//
// Text defaults are held once a face name and a positive size are known;
// until then Load reads the preferences again on every call. Image defaults
// take effect only while text defaults are held. Border widths are kept in
// the units of the box they came from and applied unchanged.
#pragma once

#include <wx/colour.h>
#include <wx/string.h>

#include <cstdint>

class ImageElement;
class TextElement;

class DefaultBoxStyles {
public:
    // The one set of the process.
    static DefaultBoxStyles& Get();

    // Whether defaults are held; reads the application's preferences when
    // they are not yet.
    bool Load();
    // Writes every value into the in-memory preferences (the file is written
    // when the program ends).
    void Save() const;
    // Back to the initial values, nothing held (a new run).
    void Forget();

    // The font, colour and line spacing; off the spine also the background,
    // opacity and frame.
    void ApplyText(TextElement& box) const;
    void ApplyImage(ImageElement& box) const;
    // Learns from the box and saves at once; a spine text teaches only its
    // font, colour and line spacing.
    void LearnText(TextElement& box);
    void LearnImage(const ImageElement& box);

private:
    DefaultBoxStyles() { Forget(); }
    bool Held() const { return !fontName_.empty() && fontSize_ > 0; }

    wxString fontName_;
    int32_t fontSize_;
    int32_t fontStyle_;
    int32_t fontWeight_;
    wxColour colour_;
    int32_t lineSpacing_;
    wxColour backgroundColour_;
    int32_t backgroundOpacity_;
    int32_t borderWidth_;
    wxColour borderColour_;
    int32_t imageOpacity_;
    int32_t imageBorderWidth_;
    wxColour imageBorderColour_;
};

// The stored text style on a new or empty box, whether or not it is held.
void ApplyDefaultTextStyle(TextElement* box);
// The same, only when defaults are held (loading them if needed).
void ApplyStoredTextStyle(TextElement* box);
// The image style, only when defaults are held.
void ApplyDefaultImageStyle(ImageElement* box);
// Learn from a confirmed properties dialog and save.
void StoreDefaultTextStyle(TextElement* box);
void StoreDefaultImageStyle(ImageElement* box);
