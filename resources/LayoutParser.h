// Reads a layout file ("layout.xml", root "PageLayouts") into a
// PageLayoutMap. Elements it does not expect at their place are skipped with
// their content, as are elements whose required attributes are missing (or,
// for numbers, 0). Each format is checked when its element ends; an invalid
// one is dropped whole and silently, a later format of the same name
// replaces an earlier one at its place.
//
// Lengths are multiplied by the scale as they are stored, and so is "dpi";
// "maxScaling", the page limits, spine thresholds and angles are not. Image
// background paths ('\' read as '/') are resolved against the base folder,
// the installation folder in the program.
//
// Use (LoadPageLayouts does this):
//     LayoutParser reader(scale, baseFolder);
//     StatefulParser parser(&reader);
//     if (parser.Parse(stream)) map = reader.TakePageLayouts();
// The map is null when the root was not "PageLayouts". Whatever the parser
// still holds when it is destroyed (after an XML error) goes with it.
#pragma once

#include "foundation/ParserDelegate.h"

#include <cstdint>
#include <memory>

class ContentLayout;
class Cover;
class FrameSet;
class LayoutVariant;
class PageLayout;
class PageLayoutMap;
class SpineVariant;
class UserOption;
class UserOptionValue;
struct Frame;

class LayoutParser : public ParserDelegate {
public:
    // `scale` must be at least 1.
    LayoutParser(uint32_t scale, const wxString& baseFolder);
    ~LayoutParser() override;

    LayoutParser(const LayoutParser&) = delete;
    LayoutParser& operator=(const LayoutParser&) = delete;

    int32_t StartElement(int32_t state, const wxString& name, const wxArrayString& attributes,
                         ParserDelegate*& child) override;
    void EndElement(int32_t state, const wxString& name) override;
    void Characters(int32_t state, const wxString& text) override;

    // The formats read; the parser keeps nothing of them. Null when the root
    // element was not "PageLayouts" (or after a second call).
    std::unique_ptr<PageLayoutMap> TakePageLayouts();

private:
    // The reader's states: the state an element's start leads to (0 skips it).
    enum State : int32_t {
        kSkip = 0,
        kRoot = 1,            // inside "PageLayouts"
        kLayout = 2,          // inside "PageLayout"
        kPages = 3,           // "Pages"
        kPage = 4,            // "Page"
        kContentLayouts = 5,  // "ContentLayouts"
        kContentLayout = 6,   // "ContentLayout"
        kFrameSet = 7,        // "Frameset"
        kFrame = 8,           // "Frame", wherever it stands
        kBackgrounds = 9,     // "Backgrounds"
        kBackground = 10,     // "Background"
        kCovers = 11,         // "Covers"
        kCover = 12,          // "Cover"
        kSpine = 13,          // "Spine"
        kOptions = 14,        // "UserOptions", of the format or of a cover
        kOption = 15,         // "Option"
        kValue = 16,          // "Value"
        kHeading = 17,        // "Heading"
        kDescription = 18,    // "Description"
        kLayoutVariants = 19, // "LayoutVariants"
        kLayoutVariant = 20,  // "LayoutVariant"
    };

    class Attributes;

    int32_t StartPageLayout(const Attributes& attributes);
    int32_t StartCover(const Attributes& attributes);
    int32_t StartSpine(const Attributes& attributes);
    int32_t StartContentLayout(const Attributes& attributes);
    int32_t StartFrameSet(const Attributes& attributes);
    int32_t StartBackground(const Attributes& attributes);
    int32_t StartOption(const Attributes& attributes);
    int32_t StartValue(const Attributes& attributes);
    int32_t StartLayoutVariant(const Attributes& attributes);
    void AddPage(const Attributes& attributes);
    // False when the frame's required attributes fail.
    bool ReadFrame(const Attributes& attributes, Frame& frame) const;

    void EndPageLayout();
    void EndCover();
    void EndOption();

    uint32_t Scale(uint32_t length) const;
    int32_t Scale(int32_t position) const;

    uint32_t scale_;
    wxString baseFolder_;
    std::unique_ptr<PageLayoutMap> map_;
    // The objects under construction; each is null outside its element.
    std::unique_ptr<PageLayout> layout_;
    std::unique_ptr<ContentLayout> contentLayout_;
    std::unique_ptr<FrameSet> frameSet_;
    std::unique_ptr<Cover> cover_;
    std::unique_ptr<SpineVariant> spine_; // of a "Spine" element
    // The variant made from a cover's "spine" attribute, already owned by the
    // cover, while frames directly inside the cover still go to it: until a
    // "Spine" element starts or the cover ends.
    SpineVariant* coverSpine_ = nullptr;
    std::unique_ptr<UserOption> option_;
    std::unique_ptr<UserOptionValue> value_;
    std::unique_ptr<LayoutVariant> variant_;
    wxString text_;
};
