// Shows what a client installation offers, for review: prints the client
// record and the sizes of the configuration's tables, then renders every
// registered frame shape (the built-in ones and the client's) and every
// clip-art graphic into one contact sheet.
// Usage: vellora-client-sheet [installation folder] [sheet.png]
// Defaults: the staged installation of the build and client-sheet.png in the
// build folder. An installation the designer could not start on ends it
// with exit code 1 after the record, and no sheet.

#include "foundation/ObjectDirectory.h"
#include "foundation/StatefulParser.h"
#include "render/BuiltinObjects.h"
#include "render/Graphic.h"
#include "render/ImageLoading.h"
#include "render/Shape.h"
#include "resources/FontShapeRegistration.h"
#include "resources/ResourceParser.h"
#include "resources/ResourceStore.h"

#include <agg_embedded_raster_fonts.h>
#include <agg_glyph_raster_bin.h>
#include <agg_pixfmt_rgb.h>
#include <agg_renderer_base.h>
#include <agg_renderer_raster_text.h>
#include <agg_rendering_buffer.h>

#include <wx/image.h>
#include <wx/init.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Pixels. Each entry takes a square of kCell with a strip of kLabel below for its name, so rows
// are 170 apart and the sheet is 6 * 150 = 900 wide.
constexpr int kCell = 150;
constexpr int kLabel = 20;
constexpr int kColumns = 6;
// The matrix that leaves every point where it is: shapes and graphics are drawn unturned and
// unscaled.
const ShapeMatrix kIdentity = {1, 0, 0, 1, 0, 0};

void Print(const wxString& text)
{
    std::printf("%s\n", static_cast<const char*>(text.utf8_str()));
}

// Runs before main has checked the installation, so it must cope with an unusable one: the client,
// the resource file, the fonts and the export options may each be missing and are tested before
// use.
void PrintClient()
{
    using namespace ResourceStore;
    Print(wxString::Format("installation      %s", GetInstallDirectory()));
    Print(wxString::Format("valid             %s", IsValid() ? "yes" : "NO"));
    if (const Mandant* mandant = GetMandant()) {
        Print(wxString::Format("client            %s (%s), id %u, origin %s", mandant->GetName(),
                               mandant->GetDisplayName(), mandant->GetId(), mandant->GetOrigin()));
        Print("  update          " + mandant->GetUpdateURL());
        Print("  prices          " + mandant->GetPriceURL());
        Print("  coupons         " + mandant->GetCouponURL());
        Print("  templates       " + mandant->GetTemplateURL());
    }

    // The store answers by key; the counts come from reading the file again.
    ResourceTables tables;
    // If the file does not open or does not parse, `tables` stays as constructed. The tables are
    // taken from the reader only after a complete parse, so no half-read counts appear.
    if (const auto stream = OpenStream(GetFileName(kResourceFile))) {
        ResourceParser reader;
        StatefulParser parser(&reader);
        if (parser.Parse(*stream))
            tables = reader.TakeTables();
    }
    // -1 marks a table that is not there, to tell it from an empty one, which counts 0. The font
    // lines below follow the same rule.
    auto count = [](const auto& table) { return table ? long(table->size()) : -1L; };
    Print(wxString::Format("strings           %ld", count(tables.strings)));
    Print(wxString::Format("colours           %ld", count(tables.colours)));
    Print(wxString::Format("images            %ld", count(tables.images)));
    Print(wxString::Format("shapes            %zu", GetShapes().size()));
    Print(wxString::Format("graphics          %zu", GetGraphics().size()));
    const FontDefinitionList* fonts = GetFontDefinitions();
    const FontAliasMap* aliases = GetFontMappings();
    Print(wxString::Format("font definitions  %ld", fonts ? long(fonts->size()) : -1L));
    Print(wxString::Format("font aliases      %ld", aliases ? long(aliases->size()) : -1L));
    Print(wxString::Format("default font      %s %u, GUI font %s %u", GetDefaultFontName(),
                           GetDefaultFontSize(), GetGuiFontName(), GetGuiFontSize()));
    Print(wxString::Format("countries         %zu", GetCountries().size()));
    if (const ExportOptions* options = GetExportOptions()) {
        for (int32_t type = 0; type < kExportTypeCount; ++type) {
            // Export types without a method are passed over, so only what the client offers is
            // listed.
            if (const ExportMethod* method = options->GetMethod(type))
                Print(wxString::Format("export %-10s %s (%s), %zu parameters",
                                       ExportMethod::GetTypeName(type), method->GetName(),
                                       method->GetDisplayName(), method->GetParameterCount()));
        }
    }
}

// A stand-in photo: a diagonal gradient from blue to orange.
wxImage Photo(int size)
{
    // The false skips clearing the memory, which is fine because the loops set every pixel.
    wxImage photo(size, size, false);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // t grows along the diagonal from 0 to just under 255. With size 150 the first corner
            // has t = 0 and the colour (60, 110, 220); the last has 298 * 255 / 300 = 253 and the
            // colour (249, 173, 31). All channels stay within a byte.
            const int t = (x + y) * 255 / (2 * size);
            photo.SetRGB(x, y, (unsigned char)(60 + t * 3 / 4), (unsigned char)(110 + t / 4),
                         (unsigned char)(220 - t * 3 / 4));
        }
    }
    return photo;
}

// Lays `layer` with its alpha over `sheet` at (x, y).
void Blend(wxImage& sheet, const wxImage& layer, int x, int y)
{
    // Null when the layer has no alpha channel; it is then laid on fully opaque.
    const unsigned char* alpha = layer.GetAlpha();
    for (int j = 0; j < layer.GetHeight(); ++j) {
        for (int i = 0; i < layer.GetWidth(); ++i) {
            const int a = alpha ? alpha[j * layer.GetWidth() + i] : 255;
            // Weighted mean in whole numbers: alpha 255 gives exactly the layer's value and 0
            // exactly the sheet's. With 200 over 100 at alpha 128 it is (25600 + 12700) / 255 =
            // 150.
            auto mix = [a](int under, int over) { return (unsigned char)((over * a + under * (255 - a)) / 255); };
            // Nothing is clipped here, so the layer must lie wholly inside the sheet at (x, y).
            sheet.SetRGB(x + i, y + j, mix(sheet.GetRed(x + i, y + j), layer.GetRed(i, j)),
                         mix(sheet.GetGreen(x + i, y + j), layer.GetGreen(i, j)),
                         mix(sheet.GetBlue(x + i, y + j), layer.GetBlue(i, j)));
        }
    }
}

// Writes straight into the sheet's pixels, with y as the top of the text. Characters outside
// printable ASCII become '?', one for one, so an umlaut in a name costs a letter but not the
// label.
void Label(wxImage& sheet, int x, int y, const wxString& text)
{
    std::string ascii;
    for (const wxUniChar c : text)
        ascii += (c >= 32 && c < 127) ? char(c.GetValue()) : '?';
    // The buffer wraps the memory of the image and copies nothing. wxImage stores rows of three
    // bytes per pixel without padding, hence the row length of width * 3.
    agg::rendering_buffer buffer(sheet.GetData(), unsigned(sheet.GetWidth()),
                                 unsigned(sheet.GetHeight()), sheet.GetWidth() * 3);
    agg::pixfmt_rgb24 format(buffer);
    agg::renderer_base<agg::pixfmt_rgb24> renderer(format);
    agg::glyph_raster_bin<agg::rgba8> glyphs(agg::gse7x11_bold);
    agg::renderer_raster_htext_solid<agg::renderer_base<agg::pixfmt_rgb24>,
                                     agg::glyph_raster_bin<agg::rgba8>>
        writer(renderer, glyphs);
    writer.color(agg::rgba8(30, 30, 30));
    const double width = glyphs.width(ascii.c_str());
    // Centres the text in the cell: a width of 100 starts at 25. A text of 170 would start at -10,
    // so the lower limit of 2 keeps its beginning readable and lets the end run on to the right.
    writer.render_text(x + std::max(2.0, (kCell - width) / 2), y + glyphs.height() - glyphs.base_line(),
                       ascii.c_str(), true);
}

// The photo cut to the shape; a shape that draws itself adds its border.
void DrawShape(wxImage& sheet, int x, int y, Shape& shape)
{
    const int inset = 12;
    // Leaves a margin of 12 on each side, so the shape gets 126 x 126 and has room for a border
    // that reaches beyond its outline.
    const wxRect rect(inset, inset, kCell - 2 * inset, kCell - 2 * inset);
    wxImage cutout = Photo(kCell);
    shape.RenderMask(cutout, rect);
    // The shape paints on a plain white canvas of its own, so that the loop below can tell what it
    // painted. A shape that paints nothing leaves the canvas white, and blending it then changes
    // nothing.
    wxImage border(kCell, kCell);
    border.SetRGB(wxRect(0, 0, kCell, kCell), 255, 255, 255);
    shape.Fill(border, rect, 3.0, wxColour(40, 40, 40), 255, kIdentity);
    // Creates the alpha channel that GetAlpha needs; the loop then sets every value of it.
    border.InitAlpha();
    // White stays transparent: only what the shape painted shows.
    unsigned char* alpha = border.GetAlpha();
    for (int i = 0; i < kCell * kCell; ++i) {
        // Only pure white counts as untouched. A soft edge pixel of, say, (254, 254, 254) becomes
        // fully opaque.
        const bool white = border.GetData()[3 * i] == 255 && border.GetData()[3 * i + 1] == 255
            && border.GetData()[3 * i + 2] == 255;
        alpha[i] = white ? 0 : 255;
    }
    // The layer blended last covers the other. A shape that is on top shows its border over the
    // photo; otherwise the photo hides whatever part of the border lies under it.
    if (shape.IsOnTop()) {
        Blend(sheet, cutout, x, y);
        Blend(sheet, border, x, y);
    } else {
        Blend(sheet, border, x, y);
        Blend(sheet, cutout, x, y);
    }
}

void DrawGraphic(wxImage& sheet, int x, int y, Graphic& graphic)
{
    wxImage cell(kCell, kCell);
    cell.SetRGB(wxRect(0, 0, kCell, kCell), 255, 255, 255);
    // Same margin of 12 as for the shapes, so both kinds appear at the same size.
    graphic.Draw(cell, wxRect(12, 12, kCell - 24, kCell - 24), 255, kIdentity);
    // Paste replaces the whole cell, so a graphic stands on white and not on the tint of the
    // sheet.
    sheet.Paste(cell, x, y);
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer wx;
    if (!wx.IsOk()) {
        std::fprintf(stderr, "wxWidgets could not be initialised\n");
        return 1;
    }
    // Needed before the sheet is saved, since wxImage writes PNG only with its handler installed.
    InstallImageHandlers();
    // Must come before the first question to the ResourceStore, which PrintClient asks.
    ResourceStore::SetInstallDirectory(wxString::FromUTF8(argc > 1 ? argv[1] : VELLORA_STAGE_DIR));
    const wxString output =
        wxString::FromUTF8(argc > 2 ? argv[2] : VELLORA_BINARY_DIR "/client-sheet.png");

    PrintClient();
    if (!ResourceStore::IsValid()) {
        std::fprintf(stderr, "vellora-client-sheet: %s is no usable client installation\n",
                     static_cast<const char*>(ResourceStore::GetInstallDirectory().utf8_str()));
        return 1;
    }
    // Both registrations have to be done before the shapes are collected below, as the directory
    // can only return what is already in it.
    RegisterBuiltinObjects();
    RegisterShapes();

    std::vector<Shape*> shapes;
    // The query returns only objects of class Shape, which makes the cast valid. The pointers are
    // borrowed from the directory and not deleted here.
    for (wxObject* object : GetObjectsByType(wxCLASSINFO(Shape)))
        shapes.push_back(static_cast<Shape*>(object));
    std::sort(shapes.begin(), shapes.end(),
              [](const Shape* a, const Shape* b) { return GetObjectName(a) < GetObjectName(b); });
    std::vector<std::unique_ptr<Graphic>> graphics;
    for (const wxString& key : ResourceStore::GetGraphics()) {
        // A graphic that cannot be created is reported and left out before the cells are counted,
        // so it leaves no gap in the sheet.
        if (auto graphic = ResourceStore::CreateGraphic(key))
            graphics.push_back(std::move(graphic));
        else
            Print("graphic " + key + " cannot be read");
    }

    const int cells = int(shapes.size() + graphics.size());
    // Rounds up to whole rows: 12 cells give 17 / 6 = 2 and 13 give 18 / 6 = 3. With no cells at
    // all one row remains, because an image of height 0 could not be created or saved.
    const int rows = std::max(1, (cells + kColumns - 1) / kColumns);
    wxImage sheet(kColumns * kCell, rows * (kCell + kLabel));
    sheet.SetRGB(wxRect(0, 0, sheet.GetWidth(), sheet.GetHeight()), 245, 243, 238);
    // Runs on through both loops, so the graphics continue in the row where the shapes end.
    int index = 0;
    for (Shape* shape : shapes) {
        // Cells fill from left to right, then down: index 8 is column 2 of row 1, at x = 300 and y
        // = 170.
        const int x = index % kColumns * kCell;
        const int y = index / kColumns * (kCell + kLabel);
        DrawShape(sheet, x, y, *shape);
        Label(sheet, x, y + kCell + 2, "shape " + GetObjectName(shape));
        ++index;
    }
    for (const auto& graphic : graphics) {
        const int x = index % kColumns * kCell;
        const int y = index / kColumns * (kCell + kLabel);
        DrawGraphic(sheet, x, y, *graphic);
        Label(sheet, x, y + kCell + 2, "graphic " + graphic->GetName());
        ++index;
    }
    if (!sheet.SaveFile(output, wxBITMAP_TYPE_PNG)) {
        std::fprintf(stderr, "cannot write %s\n", static_cast<const char*>(output.utf8_str()));
        return 1;
    }
    Print(wxString::Format("%zu shapes and %zu graphics drawn into %s", shapes.size(),
                           graphics.size(), output));
    return 0;
}
