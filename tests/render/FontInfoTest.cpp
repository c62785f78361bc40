// Which variant of a face serves a request, and how weight and style are
// rewritten for it.

#include "render/CustomFontInfo.h"
#include "render/SystemFontInfo.h"

#include <gtest/gtest.h>

namespace {

constexpr int R = 1, B = 2, I = 4, BI = 8; // the variants a face has

CustomFontInfo MakeInfo(int variants)
{
    CustomFontInfo info;
    if (variants & R)
        info.regularFace = wxS("f");
    if (variants & B)
        info.boldFace = wxS("f bold");
    if (variants & I)
        info.italicFace = wxS("f italic");
    if (variants & BI)
        info.boldItalicFace = wxS("f bold italic");
    return info;
}

struct Case {
    int weight, style; // the request
    int variants;      // what the face has
    int resultWeight, resultStyle;
    const wchar_t* face;
};

// Row by row: the first choice of each request, then each later choice with
// only it and the choices after it present, then a face with no variant.
const Case kCases[] = {
    // regular: regular, bold, italic, bold-italic
    {400, 90, R | B | I | BI, 400, 90, L"f"},
    {400, 90, B | I | BI, 700, 90, L"f bold"},
    {400, 90, I | BI, 400, 93, L"f italic"},
    {400, 90, BI, 700, 93, L"f bold italic"},
    {400, 90, 0, 700, 93, L""},
    // italic: italic, bold-italic, regular, bold
    {400, 93, R | B | I | BI, 400, 93, L"f italic"},
    {400, 93, R | B | BI, 700, 93, L"f bold italic"},
    {400, 93, R | B, 400, 90, L"f"},
    {400, 93, B, 700, 90, L"f bold"},
    {400, 93, 0, 700, 90, L""},
    // bold: bold, regular, bold-italic, italic
    {700, 90, R | B | I | BI, 700, 90, L"f bold"},
    {700, 90, R | I | BI, 400, 90, L"f"},
    {700, 90, I | BI, 700, 93, L"f bold italic"},
    {700, 90, I, 400, 93, L"f italic"},
    {700, 90, 0, 400, 93, L""},
    // bold-italic: bold-italic, italic, bold, regular
    {700, 93, R | B | I | BI, 700, 93, L"f bold italic"},
    {700, 93, R | B | I, 400, 93, L"f italic"},
    {700, 93, R | B, 700, 90, L"f bold"},
    {700, 93, R, 400, 90, L"f"},
    {700, 93, 0, 400, 90, L""},
    // A value that is not rewritten stays as requested.
    {600, 90, R | B, 600, 90, L"f"},
    {600, 93, B | I, 600, 93, L"f italic"},
    {600, 90, B, 700, 90, L"f bold"},
    {400, 91, I, 400, 93, L"f italic"}, // 91 is not italic: a regular request
};

TEST(FontInfoTest, ResolveVariantTable)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "request " << c.weight << "/" << c.style << " variants "
                                        << c.variants);
        const CustomFontInfo info = MakeInfo(c.variants);
        int weight = c.weight, style = c.style;
        wxString face = wxS("unchanged");
        info.ResolveVariant(weight, style, &face);
        EXPECT_EQ(c.resultWeight, weight);
        EXPECT_EQ(c.resultStyle, style);
        EXPECT_EQ(wxString(c.face), face);
        // The face is optional.
        weight = c.weight;
        style = c.style;
        info.ResolveVariant(weight, style, nullptr);
        EXPECT_EQ(c.resultWeight, weight);
        EXPECT_EQ(c.resultStyle, style);
    }
}

TEST(FontInfoTest, SystemFaceResolvesToItself)
{
    const SystemFontInfo info(wxS("dejavu sans"));
    for (int weight : {400, 600, 700})
        for (int style : {90, 93}) {
            int w = weight, s = style;
            wxString face;
            info.ResolveVariant(w, s, &face);
            EXPECT_EQ(weight, w);
            EXPECT_EQ(style, s);
            EXPECT_EQ(wxS("dejavu sans"), face);
        }
}

} // namespace
