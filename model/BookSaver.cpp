#include "model/BookSaver.h"

#include "foundation/ObjectDirectory.h"
#include "foundation/UTF8.h"
#include "foundation/XMLWriter.h"
#include "foundation/platform/FileSystem.h"
#include "model/BookPackager.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/CutOutWorkers.h"
#include "model/ExportCutOut.h"
#include "model/FacingPages.h"
#include "model/GraphicsElement.h"
#include "model/ImageElement.h"
#include "model/Spine.h"
#include "model/StoredPictures.h"
#include "model/TextElement.h"
#include "render/ColorEffect.h"
#include "render/FontRegistry.h"
#include "render/FileImageProxy.h"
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

#include <cmath>
#include <cstdint>
#include <string_view>

namespace {

// Lengths are signed in the model; a negative size or border is written as
// the unsigned number the file format holds.
uint32_t AsUnsigned(int32_t value)
{
    return static_cast<uint32_t>(value);
}

// The six lower-case hexadecimal digits of a colour, after `prefix`; only
// the prefix when the colour is not set.
class ColourText {
public:
    explicit ColourText(const wxColour& colour, std::string_view prefix = {})
    {
        static constexpr char kDigits[] = "0123456789abcdef";
        prefix.copy(text_, prefix.size());
        length_ = prefix.size();
        if (!colour.IsOk())
            return;
        for (const unsigned char channel : {colour.Red(), colour.Green(), colour.Blue()}) {
            text_[length_++] = kDigits[channel >> 4];
            text_[length_++] = kDigits[channel & 15];
        }
    }
    std::string_view Get() const { return std::string_view(text_, length_); }

private:
    char text_[16];
    size_t length_;
};

void AddGeometry(XMLWriter& writer, Element& element)
{
    const wxPoint position = element.GetPosition();
    const wxSize size = element.GetSize();
    writer.AddAttribute("posX", int32_t(position.x));
    writer.AddAttribute("posY", int32_t(position.y));
    writer.AddAttribute("sizeX", AsUnsigned(size.x));
    writer.AddAttribute("sizeY", AsUnsigned(size.y));
    writer.AddAttribute("angle", AsUnsigned(element.GetAngle()));
    writer.AddAttribute("border", AsUnsigned(element.GetBorderWidth()));
    writer.AddAttribute("bordercolor", ColourText(element.GetBorderColour()).Get());
}

// The alignment numbers of the text layout as the file writes them; the
// vertical ones use the same words (0 top "left", 1 bottom "right", 2
// middle "center").
const char* AlignmentWord(int alignment)
{
    switch (alignment) {
    case 0: return "left";
    case 1: return "right";
    case 2: return "center";
    case 3: return "justify";
    default: return "";
    }
}

constexpr uint32_t kInvalidTime = 4294967295u;

// "lastMod" as a number (see FormatModificationTime).
uint32_t ModificationSeconds(const wxDateTime& time)
{
    if (!time.IsValid())
        return kInvalidTime;
    const wxLongLong ticks = time.GetValue() / 1000;
    if (ticks < 0 || ticks > INT32_MAX)
        return kInvalidTime;
    return static_cast<uint32_t>(ticks.ToLong());
}

// Whether the picture can be loaded. A file picture whose size is not known
// yet learns it from the file's header (its pixels are not decoded to save a
// book; a file its header does not describe is decoded); a file cut short
// or missing cannot be loaded.
bool CanLoad(RotatedImageProxy* source)
{
    if (source == nullptr)
        return false;
    if (auto* file = dynamic_cast<FileImageProxy*>(source->GetWrapped()))
        return file->IsLoadable();
    const wxSize size = source->GetSize();
    return source->IsOk() && size.x > 0 && size.y > 0;
}

} // namespace

BookSaver::BookSaver(XMLWriter& writer, BookPackager& packager, StoredPictures& stored)
    : writer_(writer), packager_(packager), stored_(stored)
{
}

BookSaver::~BookSaver() = default;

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
    return wxString::Format("%u", static_cast<unsigned>(ModificationSeconds(time)));
}

const wxString& BookSaver::None()
{
    static const wxString none(L"none");
    return none;
}

const wxString& BookSaver::NameOf(const wxObject* object)
{
    if (object == nullptr)
        return None();
    // The registry is searched once per object and save: a book uses few.
    for (const auto& known : names_) {
        if (known.first == object)
            return known.second;
    }
    const wxString& name = GetObjectName(object);
    names_.emplace_back(object, name);
    return names_.back().second;
}

const wxString& BookSaver::CanonicalFace(const wxString& face)
{
    // Text boxes mostly share a face or two: ask the font registry only when
    // the face changes.
    if (!faceKnown_ || face != face_) {
        face_ = face;
        canonicalFace_ = GetCanonicalFaceName(face);
        faceKnown_ = true;
    }
    return canonicalFace_;
}

void BookSaver::VisitRootBegin(BookRoot* root)
{
    root->GetOptions().WriteXML(writer_);
    writer_.BeginStartTag("Pages");
    writer_.AddAttribute("pageLayout", root->GetPageLayout()->GetName());
    const LayoutVariant* variant = root->GetLayoutVariant();
    writer_.AddAttribute("variant", variant ? variant->GetName() : wxString());
    writer_.AddAttribute("cover", root->GetCover()->GetName());
    writer_.EndStartTag(false);
}

void BookSaver::VisitRootEnd(BookRoot*)
{
    writer_.EndElement("Pages");
    // The cut-outs are complete before the save ends: the package reads them.
    if (cutOuts_)
        for (const wxString& message : cutOuts_->Finish())
            packager_.GetErrors().Add(message);
}

namespace {

void StartArea(XMLWriter& writer, const char* name, ElementContainer* area)
{
    writer.BeginStartTag(name);
    writer.AddAttribute("background", ColourText(area->GetBackgroundColour(), "color:").Get());
    FacingPages* spread = area->GetSpread();
    writer.AddAttribute("spreadImage", spread != nullptr && spread->GetSpreadBackground());
    writer.EndStartTag(false);
}

const char* PageElementName(BookPage* page)
{
    const int kind = page->GetPageKind();
    return kind == 5 || kind == 6 ? "Cover" : "Page";
}

} // namespace

void BookSaver::VisitSpineBegin(Spine* spine)
{
    StartArea(writer_, "Spine", spine);
}

void BookSaver::VisitSpineEnd(Spine*)
{
    writer_.EndElement("Spine");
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
    writer_.BeginStartTag("GraphicsElement");
    AddGeometry(writer_, *element);
    writer_.AddAttribute("opacity", AsUnsigned(element->GetOpacity()));
    Graphic* graphic = element->GetGraphic();
    writer_.AddAttribute("file", graphic ? graphic->GetName() : wxString());
    writer_.EndStartTag(true);
}

void BookSaver::VisitText(TextElement* element)
{
    if (packager_.ExportsTexts()) {
        WriteTextAsImage(element);
        return;
    }
    TextBlock& block = element->GetTextBlock();
    writer_.BeginStartTag("TextElement");
    AddGeometry(writer_, *element);
    writer_.AddAttribute("bgcolor", ColourText(element->GetBackgroundColour()).Get());
    writer_.AddAttribute("opacity", AsUnsigned(element->GetOpacity()));
    // The face the user chose: when this machine lacks it the box draws
    // with a stand-in, and writing the stand-in would lose the choice.
    const wxString& missing = element->GetMissingFace();
    writer_.AddAttribute("font", missing.empty() ? CanonicalFace(element->GetFontFace()) : missing);
    writer_.AddAttribute("size", AsUnsigned(element->GetFontSize()));
    writer_.AddAttribute("style", AsUnsigned(element->GetFontStyle()));
    writer_.AddAttribute("weight", AsUnsigned(element->GetFontWeight()));
    writer_.AddAttribute("lineheight", AsUnsigned(block.GetLineSpacing()));
    writer_.AddAttribute("color", ColourText(block.GetColour()).Get());
    writer_.AddAttribute("align", AlignmentWord(block.hAlign));
    writer_.AddAttribute("valign", AlignmentWord(block.vAlign));
    const wxString& text = block.GetText();
    writer_.EndStartTag(text.empty());
    if (!text.empty()) {
        writer_.WriteCData(text);
        writer_.EndElement("TextElement");
    }
}

void BookSaver::WriteTextAsImage(TextElement* element)
{
    wxString tempPath;
    const wxString file = packager_.AddTempImage(&tempPath, false);
    wxImage picture = RenderTextElementImage(*element);
    if (!CutOutWorkers::SaveCutOut(picture, tempPath, true))
        packager_.GetErrors().Add(L"2003 Fehler beim Exportieren einer Textbox.");
    writer_.BeginStartTag("ImageElement");
    AddGeometry(writer_, *element);
    writer_.AddAttribute("file", file);
    writer_.EndStartTag(true);
}

void BookSaver::WriteImage(ImageElement* element, bool background)
{
    ImageReference& reference = element->GetReference();
    RotatedImageProxy* source = reference.GetSource();

    // First, so that a pending Exif orientation is read from what this
    // learnt rather than by decoding.
    const bool loadable = CanLoad(source);
    const wxPoint origin = reference.GetCropOrigin();
    int32_t offsetX = origin.x;
    int32_t offsetY = origin.y;
    int32_t width = reference.GetCropWidth();
    const wxString* rotate = &NameOf(reference.GetRotation());
    const wxString* mirror = &NameOf(reference.GetMirror());
    const wxString& shape = NameOf(reference.GetShape());
    const wxString& gradient = NameOf(reference.GetGradient());
    wxString effect = FormatEffectList(reference.GetColorEffect());

    const wxSize inner = element->GetInnerSize();
    wxString file;
    uint32_t lastMod = 0;
    wxString path;
    wxString name;
    if (source != nullptr) {
        path = source->GetFileName();
        name = source->GetName();
        lastMod = ModificationSeconds(source->GetModificationTime());
        if (!loadable) {
            packager_.GetErrors().Add(
                wxString::Format(wxString::FromUTF8("2002 Fehler beim Exportieren von %s."), path));
            file = path;
        } else if (packager_.ExportsImages() && inner.x > 0 && inner.y > 0) {
            wxRect cut;
            wxSize target;
            if (ChooseExportCut(reference, inner, source->GetSize(), &cut, &target, &width)) {
                wxString tempPath;
                file = packager_.AddTempImage(&tempPath, background);
                // Made on the workers while the walk goes on; the file
                // only needs the name. Their failures are added at the end.
                if (!cutOuts_)
                    cutOuts_ = std::make_unique<CutOutWorkers>();
                cutOuts_->Add(RefPtr<RotatedImageProxy>::Share(source), cut, target, tempPath,
                              path);
                // The stored picture has rotation, mirror and colours
                // applied already.
                offsetX = 0;
                offsetY = 0;
                rotate = mirror = &None();
                effect = L"none";
            } else {
                width = reference.GetCropWidth();
                file = packager_.AddImage(path, name, background);
            }
        } else {
            file = packager_.AddImage(path, name, background);
        }
    }

    const bool recordOrigin = source != nullptr && !packager_.IsForTransfer() && file != name;
    if (recordOrigin) {
        // Only a real copy (an existing file other than the picture's own)
        // is taken over: a bare name ("Strand.jpg") would make the box look
        // for its picture in whatever the working folder is.
        // The box follows once the save has taken its place.
        if (file != path && file.StartsWith("/") && IsRegularFile(ToUTF8(file)))
            stored_.Add(reference, file, name);
    }

    writer_.BeginStartTag(background ? "BackgroundElement" : "ImageElement");
    AddGeometry(writer_, *element);
    writer_.AddAttribute("opacity", AsUnsigned(element->GetOpacity()));
    writer_.AddAttribute("file", file);
    writer_.AddAttribute("lastMod", lastMod);
    writer_.AddAttribute("offsetX", offsetX);
    writer_.AddAttribute("offsetY", offsetY);
    writer_.AddAttribute("width", AsUnsigned(width));
    writer_.AddAttribute("rotate", *rotate);
    writer_.AddAttribute("mirror", *mirror);
    writer_.AddAttribute("effect", effect);
    writer_.AddAttribute("shape", shape);
    writer_.AddAttribute("gradient", gradient);
    if (recordOrigin)
        writer_.AddAttribute("origFile", name);
    writer_.EndStartTag(true);
}
