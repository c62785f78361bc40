/*
 * Checks two things: that the RenderContext overloads taking wxWidgets objects unpack them into
 * the primary operations, and that the recording context can stand in for a real one. The recorder
 * is driven directly and then inspected through its log, its public matrix and its matrix stack.
 * Other tests read the same log, so the exact text of an entry and the matrix conventions are part
 * of what is fixed here.
 */
#include "tests/support/RecordingRenderContext.h"

#include <gtest/gtest.h>

#include <cmath>

// The toolkit-object overloads forward to the primary operations.
TEST(RenderContextTest, PenBrushAndFontDefaultsForward)
{
    RecordingRenderContext context;
    // Calling through the base class finds the overloads declared there, even where a derived
    // class declares functions of the same name.
    RenderContext& base = context;
    base.SetPen(wxPen(wxColour(255, 0, 0), 3, wxPENSTYLE_SOLID));
    base.SetBrush(wxBrush(wxColour(0, 0, 255)));
    base.SetPen(wxNullPen);
    base.SetBrush(wxNullBrush);
    base.SetFont(wxNullFont); // an invalid font changes nothing
    base.SetFont(wxFont(wxFontInfo(12).FaceName("DejaVu Sans").Bold().Italic().Underlined()));

    const std::vector<std::string> log = context.Log();
    // Six calls leave five entries, since the invalid font is dropped without reaching the
    // recorder.
    ASSERT_EQ(5u, log.size());
    EXPECT_EQ("SetPen(#ff0000,3," + std::to_string(int(wxJOIN_ROUND)) + ","
                  + std::to_string(int(wxCAP_ROUND)) + ")",
              log[0]);
    EXPECT_EQ("SetBrush(#0000ff)", log[1]);
    EXPECT_EQ("SetPen(none,0," + std::to_string(int(wxJOIN_MITER)) + ","
                  + std::to_string(int(wxCAP_BUTT)) + ")",
              log[2]);
    EXPECT_EQ("SetBrush(none)", log[3]);
    // After the face name come point size, style, weight and underline; 93 and 700 are the
    // wxWidgets values for italic and bold.
    EXPECT_EQ("SetFont(\"DejaVu Sans\",12,93,700,true)", log[4]);
}

TEST(RenderContextTest, RecorderComposesTheMatrixLikeTheContexts)
{
    RecordingRenderContext context;
    // Translate, then Scale: user coordinates are scaled first.
    context.Translate(10, 20);
    context.Scale(2, 3);
    // Scaling first gives 1 * 2 + 10 = 12 and 1 * 3 + 20 = 23; the opposite order would give 22
    // for x.
    wxRealPoint p = context.matrix.Map(1, 1);
    EXPECT_DOUBLE_EQ(12, p.x);
    EXPECT_DOUBLE_EQ(23, p.y);

    // A quarter turn counter-clockwise on screen about (5, 5).
    context.ResetMatrix();
    context.Rotate(M_PI / 2, wxPoint(5, 5));
    p = context.matrix.Map(6, 5); // one to the right of the centre ends up above it
    EXPECT_NEAR(5, p.x, 1e-12);
    EXPECT_NEAR(4, p.y, 1e-12);
    EXPECT_NEAR(M_PI / 2, context.GetRotation(wxPoint(0, 0)), 1e-12);

    context.ResetMatrix();
    context.Rotate(5.0, wxPoint(0, 0));
    // An angle of 5.0 is more than half a turn and must come back as it is, not as the equivalent
    // negative angle 5 - 2 * pi, about -1.28.
    EXPECT_NEAR(5.0, context.GetRotation(wxPoint(3, 4)), 1e-12);
    context.ResetMatrix();
    EXPECT_EQ(0.0, context.GetRotation(wxPoint(3, 4)));
}

TEST(RenderContextTest, RecorderMatrixStack)
{
    RecordingRenderContext context;
    context.PopMatrix(); // nothing pushed: unchanged
    EXPECT_DOUBLE_EQ(1, context.matrix.sx);
    context.Translate(4, 0);
    context.PushMatrix();
    context.Scale(2, 2);
    context.ResetMatrix(); // keeps the stack
    EXPECT_EQ(1u, context.matrixStack.size());
    // Popping brings back the matrix as pushed, with the translation by 4 and without the later
    // scale or reset.
    context.PopMatrix();
    EXPECT_DOUBLE_EQ(4, context.matrix.tx);
    EXPECT_DOUBLE_EQ(1, context.matrix.sx);
}

TEST(RenderContextTest, RecorderLogsArgumentsAndMeasures)
{
    RecordingRenderContext context(wxSize(300, 200));
    EXPECT_EQ(wxSize(300, 200), context.GetSize());
    int width = 0;
    int height = 0;
    context.GetTextExtent(wxString::FromUTF8("Größe"), &width, &height);
    // Ten units per character, not per byte: the five characters take seven bytes in UTF-8.
    EXPECT_EQ(50, width);
    EXPECT_EQ(12, height);
    wxArrayInt widths;
    context.GetPartialTextExtents("ab", widths);
    ASSERT_EQ(2u, widths.size());
    // Partial extents are cumulative, so the second entry covers both characters.
    EXPECT_EQ(20, widths[1]);

    const wxPoint points[] = {{1, 2}, {3, 4}};
    context.DrawPolygon(points, 2);
    context.DrawText(wxPoint(7, 8), wxString::FromUTF8("ä"));
    context.DrawRectangle(wxRect(1, 2, 3, 4));

    const std::vector<std::string> log = context.Log();
    // Queries are logged in call order along with drawing, so tests that compare whole logs must
    // count them too.
    ASSERT_EQ(6u, log.size());
    EXPECT_EQ("GetSize()", log[0]);
    EXPECT_EQ("GetTextExtent(\"Größe\")", log[1]);
    EXPECT_EQ("GetPartialTextExtents(\"ab\")", log[2]);
    EXPECT_EQ("DrawPolygon((1,2),(3,4))", log[3]);
    EXPECT_EQ("DrawText((7,8),\"ä\")", log[4]);
    EXPECT_EQ("DrawRectangle(1,2,3,4)", log[5]);
    ASSERT_EQ(1u, context.CallsNamed("DrawText").size());
    EXPECT_EQ(wxString::FromUTF8("ä"), context.CallsNamed("DrawText")[0].text);
}
