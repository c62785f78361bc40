// The render-book tool draws the first content spread and the cover spread
// of one product of each kind into the build folder for review.

#include "tests/support/RunTool.h"

#include <wx/filename.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/process.h>
#include <wx/sstream.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ToolProduct {
    const char* kind;
    const char* format;
    const char* cover;
    const char* pages;
    bool contentSpread;
};

const ToolProduct kToolProducts[] = {
    {"fotobuch", "A4 hoch", "Hardcover", "24", true},
    {"kalender", "Wandkalender A3", "Deckblatt", "12", true},
    {"postkarte", "Postkarte A6", "Standard", "0", false},
    {"grusskarte", "Grußkarte A6", "Standard", "0", false},
    {"klappkarte", "Klappkarte quer", "Faltung links", "0", true},
    {"flipchart", "Flipchart A5", "Spiralbindung", "0", false},
    {"leinwand", "Leinwand 40x30", "Keilrahmen 2 cm", "0", false},
};

// Runs the tool with an argument list, no shell; its exit code. What it
// writes to standard error goes to `errors` when given.
long RunRenderBook(std::vector<std::string> args, wxString* errors = nullptr)
{
    args.insert(args.begin(), RENDER_BOOK_TOOL);
    if (!errors)
        return RunTool(args);
    wxProcess process;
    process.Redirect();
    const long code = RunTool(args, nullptr, &process);
    errors->clear();
    if (wxInputStream* stream = process.GetErrorStream()) {
        wxStringOutputStream text(errors, wxConvUTF8);
        stream->Read(text);
    }
    return code;
}

} // namespace

TEST(RenderBookToolTest, OneProductOfEachKind)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const std::string folder = std::string(VELLORA_BINARY_DIR) + "/render-book/";
    wxFileName::Mkdir(wxString::FromUTF8(folder.c_str()), 0755, wxPATH_MKDIR_FULL);
    for (const ToolProduct& p : kToolProducts) {
        std::vector<std::pair<std::string, std::string>> spreads = {{"cover", "umschlag"}};
        if (p.contentSpread)
            spreads.emplace_back(p.kind == std::string("fotobuch") ? "1" : "0", "innen");
        for (const auto& [spread, label] : spreads) {
            const std::string out = folder + p.kind + "-" + label + ".png";
            SCOPED_TRACE(out);
            if (wxFileExists(wxString::FromUTF8(out.c_str())))
                wxRemoveFile(wxString::FromUTF8(out.c_str()));
            // The tool starts no GUI: nothing may ask the display and trip
            // the toolkit's checks or warnings on the way.
            wxString errors;
            EXPECT_EQ(0, RunRenderBook({p.format, p.cover, p.pages, spread, "3", out, "1200"}, &errors));
            EXPECT_EQ("", errors);
            wxImage image;
            ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(out.c_str()), wxBITMAP_TYPE_PNG));
            EXPECT_EQ(1200, image.GetWidth());
        }
    }
    EXPECT_NE(0, RunRenderBook({"Unbekannt", "Hardcover", "24", "cover", "3", folder + "x.png"}));
    EXPECT_NE(0, RunRenderBook({"A4 hoch", "Hardcover", "24", "99", "3", folder + "x.png"}));
}
