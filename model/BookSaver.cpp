#include "model/BookSaver.h"

#include "foundation/ObjectDirectory.h"
#include "foundation/PlatformHelpers.h"
#include "foundation/XMLWriter.h"
#include "model/BookPackager.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/ExportCutOut.h"
#include "model/FacingPages.h"
#include "model/GraphicsElement.h"
#include "model/ImageElement.h"
#include "model/Spine.h"
#include "model/TextElement.h"
#include "render/ColorEffect.h"
#include "render/ColourHelpers.h"
#include "render/FontRegistry.h"
#include "render/Gradient.h"
#include "render/Graphic.h"
#include "render/ImageProxyFactory.h"
#include "render/ImageMirror.h"
#include "render/ImageReference.h"
#include "render/ImageRotation.h"
#include "render/RotatedImageProxy.h"
#include "render/Shape.h"
#include "render/TextBlock.h"
#include "resources/Cover.h"
#include "resources/LayoutVariant.h"
#include "resources/PageLayout.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <sys/stat.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// One element's attributes, built in order and handed to the writer as the
// null-ended list it takes.
template <size_t N>
class Attributes {
public:
    void Add(const wchar_t* name, const wxString& value)
    {
        names_[count_] = name;
        values_[count_] = value;
        ++count_;
    }
    void Add(const wchar_t* name, int32_t value)
    {
        wchar_t text[16];
        std::swprintf(text, 16, L"%d", value);
        Add(name, wxString(text));
    }
    void Add(const wchar_t* name, uint32_t value)
    {
        wchar_t text[16];
        std::swprintf(text, 16, L"%u", value);
        Add(name, wxString(text));
    }
    void Add(const wchar_t* name, bool value) { Add(name, wxString(value ? L"true" : L"false")); }
    const XMLAttribute* Get()
    {
        for (size_t i = 0; i < count_; ++i)
            list_[i] = {names_[i], values_[i].wc_str()};
        list_[count_] = {nullptr, nullptr};
        return list_.data();
    }

private:
    std::array<const wchar_t*, N> names_{};
    std::array<wxString, N> values_;
    std::array<XMLAttribute, N + 1> list_{};
    size_t count_ = 0;
};

// Lengths are signed in the model; a negative size or border is written as
// the unsigned number the file format holds.
uint32_t AsUnsigned(int32_t value)
{
    return static_cast<uint32_t>(value);
}

template <size_t N>
void AddGeometry(Attributes<N>& attributes, Element& element)
{
    const wxPoint position = element.GetPosition();
    const wxSize size = element.GetSize();
    attributes.Add(L"posX", int32_t(position.x));
    attributes.Add(L"posY", int32_t(position.y));
    attributes.Add(L"sizeX", AsUnsigned(size.x));
    attributes.Add(L"sizeY", AsUnsigned(size.y));
    attributes.Add(L"angle", AsUnsigned(element.GetAngle()));
    attributes.Add(L"border", AsUnsigned(element.GetBorderWidth()));
    attributes.Add(L"bordercolor", ColourToHex(element.GetBorderColour()));
}

wxString NameOf(const wxObject* object)
{
    return object == nullptr ? wxString(L"none") : GetObjectName(object);
}

// The alignment numbers of the text layout as the file writes them; the
// vertical ones use the same words (0 top "left", 1 bottom "right", 2
// middle "center").
wxString AlignmentWord(int alignment)
{
    switch (alignment) {
    case 0: return L"left";
    case 1: return L"right";
    case 2: return L"center";
    case 3: return L"justify";
    default: return wxString();
    }
}

// Whether the picture can be loaded: its file decodes (a size not yet known
// is learnt now, which reads the file).
bool CanLoad(RotatedImageProxy* source)
{
    if (source == nullptr)
        return false;
    const wxSize size = source->GetSize();
    return source->IsOk() && size.x > 0 && size.y > 0;
}

bool IsExistingFile(const wxString& path)
{
    struct stat info;
    return stat(path.utf8_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Writes `image` to `path` as PNG (with alpha) or JPEG 90; false on any
// failure. Quiet: this runs on the saver thread.
bool SaveCutOut(wxImage& image, const wxString& path, bool png)
{
    wxLogNull quiet;
    if (path.empty() || !image.IsOk())
        return false;
    wxFileOutputStream stream(path);
    if (!stream.IsOk())
        return false;
    if (!png)
        image.SetOption(wxIMAGE_OPTION_QUALITY, 90);
    if (!image.SaveFile(stream, png ? wxBITMAP_TYPE_PNG : wxBITMAP_TYPE_JPEG))
        return false;
    return stream.Close() && stream.GetLastError() == wxSTREAM_NO_ERROR;
}

wxString ExportError(int code, const wxString& path)
{
    return wxString::Format(wxString::FromUTF8("%d Fehler beim Exportieren von %s, freier "
                                               "Speicherplatz: %lu MB"),
                            code, path, static_cast<unsigned long>(GetFreeDiskSpaceMB()));
}

} // namespace

BookSaver::BookSaver(XMLWriter& writer, BookPackager& packager, ImageProxyFactory* imageFactory)
    : writer_(writer), packager_(packager), imageFactory_(imageFactory)
{
}

wxString BookSaver::FormatEffectList(const ColorEffect* effect)
{
    wxString list;
    if (effect == nullptr)
        return list;
    for (int i = 0; i < effect->GetTransformationCount(); ++i) {
        const ColorTransformation* transformation = effect->GetTransformation(i);
        if (!list.empty())
            list += ',';
        list += transformation->GetName();
        const double parameter = transformation->GetParameter();
        if (parameter != 0.0)
            list += wxString::Format("(%lld)", std::llround(parameter * 1000000.0));
    }
    return list;
}

wxString BookSaver::FormatModificationTime(const wxDateTime& time)
{
    if (!time.IsValid())
        return L"4294967295";
    const wxLongLong ticks = time.GetValue() / 1000;
    if (ticks < 0 || ticks > INT32_MAX)
        return L"4294967295";
    return wxString::Format("%u", static_cast<unsigned>(ticks.ToLong()));
}

void BookSaver::VisitRootBegin(BookRoot* root)
{
    root->GetOptions().WriteXML(writer_);
    Attributes<3> attributes;
    attributes.Add(L"pageLayout", root->GetPageLayout()->GetName());
    const LayoutVariant* variant = root->GetLayoutVariant();
    attributes.Add(L"variant", variant ? variant->GetName() : wxString());
    attributes.Add(L"cover", root->GetCover()->GetName());
    writer_.StartElement(L"Pages", attributes.Get());
}

void BookSaver::VisitRootEnd(BookRoot*)
{
    writer_.EndElement(L"Pages");
}

namespace {

void StartArea(XMLWriter& writer, const wchar_t* name, ElementContainer* area)
{
    Attributes<2> attributes;
    attributes.Add(L"background", L"color:" + ColourToHex(area->GetBackgroundColour()));
    FacingPages* spread = area->GetSpread();
    attributes.Add(L"spreadImage", spread != nullptr && spread->GetSpreadBackground());
    writer.StartElement(name, attributes.Get());
}

const wchar_t* PageElementName(BookPage* page)
{
    const int kind = page->GetPageKind();
    return kind == 5 || kind == 6 ? L"Cover" : L"Page";
}

} // namespace

void BookSaver::VisitSpineBegin(Spine* spine)
{
    StartArea(writer_, L"Spine", spine);
}

void BookSaver::VisitSpineEnd(Spine*)
{
    writer_.EndElement(L"Spine");
}

void BookSaver::VisitPageBegin(BookPage* page)
{
    StartArea(writer_, PageElementName(page), page);
}

void BookSaver::VisitPageEnd(BookPage* page)
{
    writer_.EndElement(PageElementName(page));
}

void BookSaver::VisitBackground(ImageElement* element)
{
    // A background without a picture, or whose picture does not load, is
    // left out of the file.
    if (element == nullptr || element->IsEmpty() || !CanLoad(element->GetReference().GetSource()))
        return;
    WriteImage(element, true);
}

void BookSaver::VisitImage(ImageElement* element)
{
    WriteImage(element, false);
}

void BookSaver::VisitGraphics(GraphicsElement* element)
{
    Attributes<9> attributes;
    AddGeometry(attributes, *element);
    attributes.Add(L"opacity", AsUnsigned(element->GetOpacity()));
    Graphic* graphic = element->GetGraphic();
    attributes.Add(L"file", graphic ? graphic->GetName() : wxString());
    writer_.StartElement(L"GraphicsElement", attributes.Get(), true);
}

void BookSaver::VisitText(TextElement* element)
{
    if (packager_.ExportsTexts()) {
        WriteTextAsImage(element);
        return;
    }
    TextBlock& block = element->GetTextBlock();
    Attributes<17> attributes;
    AddGeometry(attributes, *element);
    attributes.Add(L"bgcolor", ColourToHex(element->GetBackgroundColour()));
    attributes.Add(L"opacity", AsUnsigned(element->GetOpacity()));
    // The face the user chose: when this machine lacks it the box draws
    // with a stand-in, and writing the stand-in would lose the choice.
    const wxString& missing = element->GetMissingFace();
    attributes.Add(L"font", missing.empty() ? GetCanonicalFaceName(element->GetFontFace()) : missing);
    attributes.Add(L"size", AsUnsigned(element->GetFontSize()));
    attributes.Add(L"style", AsUnsigned(element->GetFontStyle()));
    attributes.Add(L"weight", AsUnsigned(element->GetFontWeight()));
    attributes.Add(L"lineheight", AsUnsigned(block.GetLineSpacing()));
    attributes.Add(L"color", ColourToHex(block.GetColour()));
    attributes.Add(L"align", AlignmentWord(block.hAlign));
    attributes.Add(L"valign", AlignmentWord(block.vAlign));
    writer_.WriteTextElement(L"TextElement", attributes.Get(), block.GetText());
}

void BookSaver::WriteTextAsImage(TextElement* element)
{
    Attributes<8> attributes;
    AddGeometry(attributes, *element);
    wxString tempPath;
    attributes.Add(L"file", packager_.AddTempImage(&tempPath, false));
    wxImage picture = RenderTextElementImage(*element);
    if (!SaveCutOut(picture, tempPath, true))
        packager_.GetErrors().Add(L"2003 Fehler beim Exportieren einer Textbox.");
    writer_.StartElement(L"ImageElement", attributes.Get(), true);
}

void BookSaver::WriteImage(ImageElement* element, bool background)
{
    ImageReference& reference = element->GetReference();
    RotatedImageProxy* source = reference.GetSource();

    Attributes<19> attributes;
    AddGeometry(attributes, *element);
    attributes.Add(L"opacity", AsUnsigned(element->GetOpacity()));

    const wxPoint origin = reference.GetCropOrigin();
    int32_t offsetX = origin.x;
    int32_t offsetY = origin.y;
    int32_t width = reference.GetCropWidth();
    wxString rotate = NameOf(reference.GetRotation());
    wxString mirror = NameOf(reference.GetMirror());
    wxString effect = FormatEffectList(reference.GetColorEffect());

    const wxSize inner = element->GetInnerSize();
    const bool loadable = CanLoad(source);
    wxString file;
    wxString lastMod = L"0";
    if (source != nullptr) {
        const wxString path = source->GetFileName();
        const wxString name = source->GetName();
        lastMod = FormatModificationTime(source->GetModificationTime());
        if (!loadable) {
            packager_.GetErrors().Add(
                wxString::Format(wxString::FromUTF8("2002 Fehler beim Exportieren von %s."), path));
            file = path;
        } else if (packager_.ExportsImages() && inner.x > 0 && inner.y > 0) {
            // The cut-out, one pixel taller than the crop so that rounding in
            // the lab's scaling never leaves a blank last line.
            const wxSize whole = source->GetSize();
            const wxRect crop = reference.ComputeCropRect(inner, whole);
            wxRect cut(crop.x, crop.y, crop.width, crop.height + 1);
            wxSize target;
            bool exported = true;
            if (crop.width <= 0 || crop.height <= 0) {
                exported = false;
            } else if (inner.x * 100 / cut.width <= 79) {
                target = wxSize(std::min(inner.x, cut.width), std::min(inner.y, cut.height));
                width = inner.x;
            } else if (cut.width * 100 / whole.x <= 79 || cut.height * 100 / whole.y <= 79) {
                target = cut.GetSize();
                width = cut.width;
            } else {
                exported = false;
            }
            if (exported) {
                cut.width = std::min(cut.width, whole.x - cut.x);
                cut.height = std::min(cut.height, whole.y - cut.y);
                wxString tempPath;
                file = packager_.AddTempImage(&tempPath, background);
                wxImage picture = MakeExportCutOut(*source, cut, target);
                const bool png = picture.HasAlpha();
                if (!SaveCutOut(picture, tempPath, png))
                    packager_.GetErrors().Add(ExportError(png ? 2004 : 2001, path));
                // The stored picture has rotation, mirror and colours
                // applied already.
                offsetX = 0;
                offsetY = 0;
                rotate = mirror = L"none";
                effect = L"none";
            } else {
                width = reference.GetCropWidth();
                file = packager_.AddImage(path, name, background);
            }
        } else {
            file = packager_.AddImage(path, name, background);
        }
    }

    attributes.Add(L"file", file);
    attributes.Add(L"lastMod", lastMod);
    attributes.Add(L"offsetX", offsetX);
    attributes.Add(L"offsetY", offsetY);
    attributes.Add(L"width", AsUnsigned(width));
    attributes.Add(L"rotate", rotate);
    attributes.Add(L"mirror", mirror);
    attributes.Add(L"effect", effect);
    attributes.Add(L"shape", NameOf(reference.GetShape()));
    attributes.Add(L"gradient", NameOf(reference.GetGradient()));

    if (source != nullptr && !packager_.IsForTransfer() && file != source->GetName()) {
        const wxString name = source->GetName();
        attributes.Add(L"origFile", name);
        // Only a real copy (an existing file other than the picture's own)
        // is taken over: a bare name ("Strand.jpg") would make the box look
        // for its picture in whatever the working folder is.
        if (file != source->GetFileName() && file.StartsWith("/") && IsExistingFile(file) &&
            imageFactory_ != nullptr) {
            RefPtr<ImageProxy> copy = imageFactory_->GetProxy(file, name, wxBITMAP_TYPE_ANY);
            copy->Unload(kUnloadBeneath);
            reference.SetImage(copy);
        }
    }
    writer_.StartElement(background ? L"BackgroundElement" : L"ImageElement", attributes.Get(), true);
}
