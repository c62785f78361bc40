/*
 * Builds a book from the start tags, end tags and text of its XML form. StartElement picks a
 * handler by the state of the enclosing element and returns the state in which the new element's
 * content is read; EndElement gets that state back and finishes the part. Options and customer
 * data wait in pending members until "Pages", while a page or spine is filled detached and handed
 * to the book's root at its end tag. Refuse marks the whole read invalid but lets it go on, so
 * further messages can collect. GetBook comes last and gives out the book only if nothing was
 * refused.
 */
#include "model/BookParser.h"

#include "foundation/SafePath.h"
#include "foundation/UTF8.h"
#include "foundation/XMLValues.h"
#include "foundation/platform/FileSystem.h"
#include "model/BookFactory.h"
#include "model/BookOptions.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/ClipArtGraphics.h"
#include "model/FacingCoverPages.h"
#include "model/GraphicsElement.h"
#include "model/ImageElement.h"
#include "model/PicturePaths.h"
#include "model/Spine.h"
#include "model/TextElement.h"
#include "render/BuiltinObjects.h"
#include "render/ColorEffect.h"
#include "render/ColourHelpers.h"
#include "render/FontLimits.h"
#include "render/FontRegistry.h"
#include "render/ImageProxyFactory.h"
#include "render/RotatedImageProxy.h"
#include "render/TextBlock.h"
#include "records/CustomerData.h"
#include "records/CustomerDataParser.h"

#include <wx/filename.h>

#include <algorithm>
#include <utility>

namespace {

// "lastMod" of a picture whose time is not set or not valid.
constexpr uint32_t kUnsetLastMod = 4294967295u;
// Line spacings beyond this are taken for damage, not for a choice.
constexpr uint32_t kMaxLineSpacing = 10000;

// The umlauts stand in the source as UTF-8, so FromUTF8 decodes them explicitly; a plain narrow
// literal would be converted by the current locale.
const wxString kInvalidPage = wxString::FromUTF8("Ungültige Seitendefinition");
const wxString kInvalidCover = wxString::FromUTF8("Ungültige Coverdefinition");
const wxString kInvalidSpine = wxString::FromUTF8("Ungültige Rückendefinition");
const wxString kInvalidBackground = wxString::FromUTF8("Ungültiges Hintergrundelement");
const wxString kInvalidText = wxString::FromUTF8("Ungültiges Textelement");
const wxString kInvalidImage = wxString::FromUTF8("Ungültiges Bildelement");
const wxString kInvalidOption = wxString::FromUTF8("Ungültige Option");
const wxString kInvalidCustomerData = wxString::FromUTF8("Ungültige Kundendaten");
const wxString kUnknownFormat = wxString::FromUTF8("Unbekanntes Format oder Bindung");
const wxString kInvalidVersion = wxString::FromUTF8("Ungültige Versionsnummer");

// Whether `text` is the literal `word`, compared in place (comparing a
// wxString with a literal converts the literal first). The length is known
// at compile time: most names differ in length and cost one comparison.
template <size_t N>
bool Is(const wxString& text, const wchar_t (&word)[N])
{
    // N counts the closing zero of the literal: L"Page" has N = 5 and matches only texts of length
    // 4.
    if (text.length() != N - 1)
        return false;
    const wchar_t* chars = text.wc_str();
    for (size_t i = 0; i + 1 < N; ++i)
        if (chars[i] != word[i])
            return false;
    return true;
}

// The alignment words of the file: "left" 0, "right" 1, "center" 2,
// "justify" 3; any other word leaves `fallback`.
int ReadAlignment(const wxString* word, int fallback)
{
    if (!word)
        return fallback;
    if (Is(*word, L"left"))
        return 0;
    if (Is(*word, L"right"))
        return 1;
    if (Is(*word, L"center"))
        return 2;
    if (Is(*word, L"justify"))
        return 3;
    return fallback;
}

// Turns the degrees of the older "custom:" background form into the names FindRotation is asked
// for. 0 and angles that are not listed give the empty name.
const wchar_t* RotationName(int32_t degrees)
{
    switch (degrees) {
    case 90:
        return L"right";
    case 180:
        return L"180";
    case 270:
        return L"left";
    default:
        return L"";
    }
}

// The same for the mirror code of the "custom:" form: 3 gives "both", codes outside 1 to 3 the
// empty name.
const wchar_t* MirrorName(int32_t code)
{
    switch (code) {
    case 1:
        return L"h";
    case 2:
        return L"v";
    case 3:
        return L"both";
    default:
        return L"";
    }
}

// A colour effect of the file's list: "name(parameter)" pieces separated by
// ",", the parameter in millionths. Null when no piece names a
// transformation.
std::unique_ptr<ColorEffect> ReadEffect(const wxString& list)
{
    std::unique_ptr<ColorEffect> effect;
    int count = 0;
    size_t start = 0;
    // start may equal the length, which yields one last empty piece: "" or a trailing "," ends the
    // loop without adding anything. Names that are not known do not count towards the limit, only
    // transformations really added do.
    while (start <= list.length() && count < ColorEffect::kMaxTransformations) {
        size_t end = list.find(',', start);
        if (end == wxString::npos)
            end = list.length();
        const wxString piece = list.substr(start, end - start);
        start = end + 1;
        if (piece.empty())
            continue;
        // Without a complete pair of brackets the whole piece serves as the name and the parameter
        // stays 0. "x(500000)" gives the name "x" and 500000 / 1000000 = 0.5.
        wxString name = piece;
        int32_t parameter = 0;
        const size_t open = piece.find('(');
        if (open != wxString::npos) {
            const size_t close = piece.find(')', open + 1);
            if (close != wxString::npos) {
                name = piece.substr(0, open);
                parameter = ParseLong(piece.substr(open + 1, close - open - 1));
            }
        }
        std::unique_ptr<ColorTransformation> transformation =
            CreateColorTransformationWithParameter(name, double(parameter) / 1000000.0);
        if (!transformation)
            continue;
        // Created only with the first transformation that is found, so that null tells the caller
        // the list held none.
        if (!effect)
            effect = std::make_unique<ColorEffect>();
        effect->AddTransformation(std::move(transformation));
        ++count;
    }
    return effect;
}

// Takes 64 bits so that a scaled value is cut before it is narrowed. The cast loses nothing as
// long as limit itself fits into 32 bits.
int32_t ClampTo(int64_t value, int64_t limit)
{
    return int32_t(std::max(-limit, std::min(limit, value)));
}

} // namespace

// The registry's answers for the names read so far. A book names the same
// few rotations, mirrors, shapes, gradients and colour effects on every
// picture; each is looked up once per read.
struct BookParser::KnownNames {
    template <typename T>
    using Answers = std::vector<std::pair<wxString, T*>>;

    // A null answer is remembered like any other, so a name the registry lacks is not looked up
    // again either. The objects are borrowed: nothing here frees them.
    template <typename T>
    static T* Find(Answers<T>& answers, const wxString& name, T* (*lookUp)(const wxString&))
    {
        for (const auto& answer : answers)
            if (answer.first == name)
                return answer.second;
        T* found = lookUp(name);
        // A damaged file may name thousands: only the first few are kept.
        if (answers.size() < kKept)
            answers.emplace_back(name, found);
        return found;
    }

    // Only lists without a result are remembered. A real effect is owned by the one picture that
    // receives it, so it has to be built anew each time.
    std::unique_ptr<ColorEffect> ReadEffect(const wxString& list)
    {
        if (std::find(emptyEffects.begin(), emptyEffects.end(), list) != emptyEffects.end())
            return nullptr;
        // The leading :: reaches the free function above; without it the call would recurse into
        // this member.
        std::unique_ptr<ColorEffect> effect = ::ReadEffect(list);
        if (!effect && emptyEffects.size() < kKept)
            emptyEffects.push_back(list);
        return effect;
    }

    // The answers are searched one after the other, so the bound also keeps each search short.
    static constexpr size_t kKept = 32;
    Answers<ImageRotation> rotations;
    Answers<ImageMirror> mirrors;
    Answers<Shape> shapes;
    Answers<Gradient> gradients;
    // Effect lists that named no transformation ("none", "").
    std::vector<wxString> emptyEffects;
};

// The attribute list of one start tag, looked up by name.
class BookParser::Attributes {
public:
    explicit Attributes(const wxArrayString& list) : list_(list) {}

    bool Empty() const { return list_.GetCount() < 2; }

    // The value, or null when the attribute is absent. Names are literals.
    template <size_t N>
    const wxString* Find(const wchar_t (&name)[N]) const
    {
        // Names lie at even places, each value right after its name. The bound i + 1 passes over a
        // last name without a value, and of duplicate names the first one wins.
        for (size_t i = 0; i + 1 < list_.GetCount(); i += 2)
            if (Is(list_[i], name))
                return &list_[i + 1];
        return nullptr;
    }

    // The value, or the empty text when the attribute is absent.
    template <size_t N>
    const wxString& Text(const wchar_t (&name)[N]) const
    {
        // Static, because the method returns a reference that must outlive the call.
        static const wxString kNone;
        const wxString* value = Find(name);
        return value ? *value : kNone;
    }

    // The fallback stands only for an absent attribute; a value that is present goes through
    // ParseULong whatever it says.
    template <size_t N>
    uint32_t Unsigned(const wchar_t (&name)[N], uint32_t fallback = 0) const
    {
        const wxString* value = Find(name);
        return value ? ParseULong(*value) : fallback;
    }

    template <size_t N>
    int32_t Signed(const wchar_t (&name)[N]) const
    {
        const wxString* value = Find(name);
        return value ? ParseLong(*value) : 0;
    }

    // An absent attribute gives an invalid colour, which callers can tell by IsOk.
    template <size_t N>
    wxColour Colour(const wchar_t (&name)[N]) const
    {
        const wxString* value = Find(name);
        return value ? ColourFromHex(*value) : wxColour();
    }

private:
    // Not a copy: the list must outlive this object and any pointer Find has returned.
    const wxArrayString& list_;
};

const wxString BookParser::kOpeningMessage =
    wxString::FromUTF8("Die Datei enthält kein gültiges Vellora");

// The factory is used here at once and again whenever a book is created, so it must not be null
// and must outlive the reading.
BookParser::BookParser(BookFactory* factory)
    : factory_(factory), scale_(factory->GetCoordinateScale()), known_(std::make_unique<KnownNames>())
{
    // errors_ therefore is not empty even after a good read; whether the read succeeded is told by
    // valid_ alone.
    errors_.Add(kOpeningMessage);
}

// A read broken off between a start tag and its end tag leaves a page or spine here that the root
// has not taken.
BookParser::~BookParser()
{
    // Pending parts belong to the book's root; they go before the book.
    page_.reset();
    spine_.reset();
}

// Has to be called before the book is created, since StartBook and StartPages pass baseFolder_ on.
// "/a/b.x" gives the base folder "/a/" and the picture folder "/a/b.x-Dateien".
void BookParser::SetBookPath(const wxString& path)
{
    const wxFileName file(path);
    baseFolder_ = file.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR, wxPATH_UNIX);
    pictureFolder_ = path + "-Dateien";
}

// A folder that is not empty makes ResolvePicture join every stored name to it and skip the search
// for pictures written on Windows.
void BookParser::ConfinePicturesTo(const wxString& folder)
{
    confineFolder_ = folder;
}

// Returns kSkip so that a handler can end with "return Refuse(...)" and have the refused element's
// content passed over. An empty message makes the read invalid without adding a line. No code here
// sets valid_ back to true.
int32_t BookParser::Refuse(const wxString& message)
{
    if (!message.empty())
        errors_.Add(message);
    valid_ = false;
    return kSkip;
}

// An element that is not known in its state gives kSkip without a refusal, so foreign elements do
// not spoil the read. Text, pictures, backgrounds, graphics and single options have no case of
// their own: whatever is nested in them is skipped.
int32_t BookParser::StartElement(int32_t state, const wxString& name,
                                 const wxArrayString& list, ParserDelegate*& child)
{
    const Attributes attributes(list);
    switch (state) {
    case kSkip:
        // kSkip is the only state that accepts "Book", so the reading has to begin in it.
        return Is(name, L"Book") ? StartBook(attributes) : kSkip;
    case kBook:
        if (Is(name, L"Pages"))
            return StartPages(attributes);
        if (Is(name, L"Folders"))
            return kFolders;
        if (Is(name, L"Covers"))
            return kCovers;
        if (Is(name, L"CustomerData")) {
            // child only borrows the delegate. It stays owned here until the end tag, where
            // EndElement takes its result and destroys it.
            customerDataParser_ = std::make_unique<CustomerDataParser>();
            child = customerDataParser_.get();
            return kCustomerData;
        }
        if (Is(name, L"Options")) {
            // Of several lists before "Pages" the last one applies.
            pendingOptions_ = std::make_unique<BookOptions>();
            return kOptions;
        }
        return kSkip;
    case kFolders:
        if (!Is(name, L"Folder"))
            return kSkip;
        // text_ is shared by folders and text boxes, and Characters only appends to it, so it has
        // to start out empty.
        text_.clear();
        return kFolder;
    case kPages:
        if (Is(name, L"Page"))
            return StartPage(attributes, false, kInvalidPage);
        if (Is(name, L"Cover"))
            return StartPage(attributes, true, kInvalidCover);
        if (Is(name, L"Spine"))
            return StartSpine(attributes);
        if (Is(name, L"BackgroundElement"))
            return StartBackground(state, attributes);
        return kSkip;
    // Inside "Covers" a cover page is called "Page", inside "Pages" it is called "Cover". In
    // version 2 "Covers" must follow "Pages", because the book its pages need is created there.
    case kCovers:
        if (Is(name, L"Page"))
            return StartPage(attributes, true, kInvalidCover);
        if (Is(name, L"Spine"))
            return StartSpine(attributes);
        return kSkip;
    // The three areas share their handlers. The state is passed along because FindElement and
    // StartGraphics treat the spine differently.
    case kPage:
    case kCoverPage:
    case kSpine:
        if (Is(name, L"TextElement"))
            return StartText(state, attributes);
        if (Is(name, L"ImageElement"))
            return StartImage(state, attributes);
        if (Is(name, L"BackgroundElement"))
            return StartBackground(state, attributes);
        if (Is(name, L"GraphicsElement"))
            return StartGraphics(state, attributes);
        return kSkip;
    case kOptions:
        return Is(name, L"Option") ? StartOption(attributes) : kSkip;
    default:
        return kSkip;
    }
}

// The state is the one StartElement returned for this element. A refused element ends as kSkip, so
// nothing is finished for it and elementCounter_ stays where it was.
void BookParser::EndElement(int32_t state, const wxString& /*name*/)
{
    switch (state) {
    case kBook:
        EndBook();
        break;
    case kFolder:
        folders_.push_back(text_);
        text_.clear();
        break;
    case kPage:
    case kCoverPage:
        EndPage(state == kCoverPage);
        break;
    case kSpine:
        EndSpine();
        break;
    case kText:
        // The text may arrive in several pieces, so it is set as a whole only at the end tag.
        if (textElement_)
            textElement_->GetTextBlock().SetText(text_);
        textElement_ = nullptr;
        text_.clear();
        // Moves FindElement on to the next box of the area. Backgrounds do not count, since they
        // are not looked up by position.
        ++elementCounter_;
        break;
    case kImage:
    case kGraphics:
        ++elementCounter_;
        break;
    case kCustomerData: {
        // Customer data that yields no result makes the whole read invalid, not just this part.
        std::unique_ptr<CustomerData> data;
        if (customerDataParser_)
            data = customerDataParser_->TakeCustomerData();
        customerDataParser_.reset();
        if (data)
            pendingCustomerData_ = std::move(data);
        else
            Refuse(kInvalidCustomerData);
        break;
    }
    default:
        break;
    }
}

void BookParser::Characters(int32_t state, const wxString& text)
{
    // Text between other elements, such as line breaks and indentation, is dropped here.
    if (state == kFolder || state == kText)
        text_ += text;
}

int32_t BookParser::StartBook(const Attributes& attributes)
{
    folders_.clear();
    creationTime_ = 0;
    // Without the attribute the file counts as version 1.
    version_ = int32_t(attributes.Unsigned(L"version", 1));
    // "cwd" becomes folder 0 and the "Folder" entries follow it: with two of them the indices are
    // 0, 1 and 2. Without "cwd" the entries start at 0.
    if (const wxString* cwd = attributes.Find(L"cwd"))
        folders_.push_back(*cwd);
    creationTime_ = attributes.Signed(L"creation");

    // Version 2 names its format at "Pages", so there is no book until then; version 1 names it
    // right here.
    if (version_ == 2)
        return kBook;
    if (version_ != 1)
        return Refuse(kInvalidVersion);
    const wxString* layout = attributes.Find(L"pageLayout");
    const wxString* cover = attributes.Find(L"cover");
    if (layout && cover)
        book_ = factory_->CreateEmptyBook(*layout, wxString(), *cover);
    // Reached with no book both when an attribute is missing and when the factory does not create
    // the format.
    if (!book_)
        return Refuse(kUnknownFormat);
    book_->SetBaseFolder(baseFolder_);
    return kBook;
}

int32_t BookParser::StartPages(const Attributes& attributes)
{
    if (version_ == 2) {
        const wxString* layout = attributes.Find(L"pageLayout");
        const wxString* cover = attributes.Find(L"cover");
        // Once a book exists the message is left out, but the read becomes invalid all the same.
        if (!layout || !cover)
            return Refuse(book_ ? wxString() : kUnknownFormat);
        // A second "Pages" naming a format starts the book afresh.
        book_ = factory_->CreateEmptyBook(*layout, attributes.Text(L"variant"), *cover);
        if (!book_)
            return Refuse(kUnknownFormat);
        book_->SetBaseFolder(baseFolder_);
    }
    if (!book_)
        return Refuse(wxString());
    // Customer data and options are handed over here, before the pages of this element are
    // created. They are read as children of "Book" and may come before the book exists, which is
    // why they have to wait.
    if (pendingCustomerData_) {
        book_->SetCustomerData(*pendingCustomerData_);
        pendingCustomerData_.reset();
    }
    if (pendingOptions_) {
        book_->GetRoot()->SetOptions(*pendingOptions_);
        pendingOptions_.reset();
    }
    return kPages;
}

int32_t BookParser::StartPage(const Attributes& attributes, bool cover, const wxString& message)
{
    // Kept until the end tag, since the spread is known only after the root has taken the page.
    // The spine uses the same flag, so a value left over from the part before must go.
    spreadFlag_ = false;
    const wxString* background = attributes.Find(L"background");
    if (const wxString* flag = attributes.Find(L"spreadImage"))
        spreadFlag_ = ParseBool(*flag);
    // A page must carry "background", though its value may be empty; ApplyBackgroundValue then
    // changes nothing.
    if (!background || !book_)
        return Refuse(message);
    // The page belongs to page_ and not yet to the root, so CurrentArea finds it while its
    // elements are read.
    page_ = cover ? book_->CreateCoverPage() : book_->CreatePage();
    elementCounter_ = 0;
    // A page that names a content layout has its boxes already.
    newElements_ = attributes.Find(L"layout") == nullptr;
    ApplyBackgroundValue(*page_, *background);
    return cover ? kCoverPage : kPage;
}

int32_t BookParser::StartSpine(const Attributes& attributes)
{
    spreadFlag_ = false;
    if (const wxString* flag = attributes.Find(L"spreadImage"))
        spreadFlag_ = ParseBool(*flag);
    if (!book_)
        return Refuse(kInvalidSpine);
    // May be null, which is refused. Unlike a page, the spine may lack the "background" attribute.
    spine_ = book_->CreateSpine();
    if (!spine_)
        return Refuse(kInvalidSpine);
    elementCounter_ = 0;
    // FindElement has rules of its own for the spine and does not ask this flag there.
    newElements_ = false;
    if (const wxString* background = attributes.Find(L"background"))
        ApplyBackgroundValue(*spine_, *background);
    return kSpine;
}

int32_t BookParser::StartOption(const Attributes& attributes)
{
    const wxString* name = attributes.Find(L"name");
    const wxString* value = attributes.Find(L"value");
    if (!name || !value)
        return Refuse(kInvalidOption);
    // pendingOptions_ is set here: this state is reached only through "Options", whose start tag
    // creates the list.
    pendingOptions_->SetValue(*name, *value);
    return kOption;
}

void BookParser::EndPage(bool cover)
{
    // Moved out first, so that CurrentArea no longer sees the page, whichever way this method
    // ends.
    std::unique_ptr<BookPage> page = std::move(page_);
    if (!page || !book_)
        return;
    BookRoot* root = book_->GetRoot();
    BookPage* raw = page.get();
    // The root owns the page only when it answers true. Then the pointer is released; otherwise
    // the local owner deletes the page on return.
    const bool taken = cover ? root->AddCoverPage(raw) : root->AddPage(raw);
    if (!taken)
        return; // a page the product has no place for goes without a word
    page.release();
    // Asked only after the root has placed the page, and it can still be null.
    if (FacingPages* spread = raw->GetSpread())
        spread->SetSpreadBackground(spreadFlag_);
}

void BookParser::EndSpine()
{
    // Ownership goes as in EndPage: a spine the root does not take is deleted on return, without a
    // message.
    std::unique_ptr<Spine> spine = std::move(spine_);
    if (!spine || !book_)
        return;
    Spine* raw = spine.get();
    if (!book_->GetRoot()->SetSpine(raw))
        return;
    spine.release();
    if (FacingPages* spread = raw->GetSpread())
        spread->SetSpreadBackground(spreadFlag_);
}

void BookParser::EndBook()
{
    // In version 2 there is no book if no usable "Pages" came.
    if (!book_)
        return;
    // Done only now because in version 2 the folders can be read before the book exists.
    for (size_t i = 0; i < folders_.size(); ++i)
        book_->SetFolder(i, folders_[i]);
    // 0 means that the file gave no creation time.
    if (creationTime_ != 0)
        book_->SetCreationTime(creationTime_);
}

// The page or spine whose elements are being read; null outside both, as for a background directly
// in "Pages".
ElementContainer* BookParser::CurrentArea() const
{
    if (page_)
        return page_.get();
    return spine_.get();
}

// The largest coordinate a file may ask for: 16 times the longer outer side, so an area of 3000 x
// 2000 allows 48000. Outside a page or spine the cover spread is the measure. Without any size the
// result is 16, never 0.
int64_t BookParser::Limit() const
{
    wxSize outer(0, 0);
    if (ElementContainer* area = CurrentArea())
        outer = area->GetOuterSize();
    else if (book_ && book_->GetRoot()->GetCoverSpread())
        outer = book_->GetRoot()->GetCoverSpread()->GetOuterSize();
    return 16 * int64_t(std::max(1, std::max(outer.x, outer.y)));
}

wxRect BookParser::ReadFrame(const Attributes& attributes) const
{
    const int64_t limit = Limit();
    // Widened before the multiplication, which could overflow in 32 bits. The two sides stand or
    // fall together: if one is 0 or beyond the limit, both become 0.
    int64_t width = int64_t(attributes.Unsigned(L"sizeX")) * scale_;
    int64_t height = int64_t(attributes.Unsigned(L"sizeY")) * scale_;
    // A size the file cannot mean (negative numbers arrive wrapped around)
    // counts as none, and the box keeps its own.
    if (width <= 0 || width > limit || height <= 0 || height > limit)
        width = height = 0;
    // Positions may be negative, and one that is too large is pulled back to the limit instead of
    // being dropped.
    const int64_t x = int64_t(attributes.Signed(L"posX")) * scale_;
    const int64_t y = int64_t(attributes.Signed(L"posY")) * scale_;
    return wxRect(ClampTo(x, limit), ClampTo(y, limit), int32_t(width), int32_t(height));
}

// Everything but the frame, so that it serves backgrounds as well, which are given none.
void BookParser::ApplyBoxLook(Element& element, const Attributes& attributes) const
{
    // Whole turns are dropped: 450 becomes 90.
    element.SetAngle(int(attributes.Unsigned(L"angle") % 360));
    element.SetBorderWidth(ClampTo(int64_t(attributes.Unsigned(L"border")) * scale_, Limit()));
    const wxColour borderColour = attributes.Colour(L"bordercolor");
    if (borderColour.IsOk())
        element.SetBorderColour(borderColour);
    // An absent opacity means 100, and a larger value is cut to 100.
    element.SetOpacity(int32_t(std::min<uint32_t>(attributes.Unsigned(L"opacity", 100), 100)));
}

// Without a usable size the position is ignored too, and the box stays where it is.
void BookParser::ApplyFrame(Element& element, const Attributes& attributes) const
{
    const wxRect frame = ReadFrame(attributes);
    if (frame.width != 0 && frame.height != 0) {
        element.SetPosition(frame.GetPosition());
        element.SetSize(frame.GetSize());
    }
}

// The caller makes sure that book_ is set. A class other than text or image gives a graphics
// element, and the new element belongs to nobody until an area takes it.
std::unique_ptr<Element> BookParser::MakeElement(const wxClassInfo* kind, const wxRect& rect)
{
    BookRoot* root = book_->GetRoot();
    if (kind == wxCLASSINFO(TextElement))
        // StartText sets the face right after.
        return std::make_unique<TextElement>(root, rect.x, rect.y, rect.width, rect.height,
                                             TextElement::FaceFollows());
    if (kind == wxCLASSINFO(ImageElement))
        return std::make_unique<ImageElement>(root, rect.x, rect.y, rect.width, rect.height);
    return std::make_unique<GraphicsElement>(root, rect.x, rect.y, rect.width, rect.height);
}

// The file does not name its boxes; they are matched by order. The element with number
// elementCounter_ belongs to the box at that place. With two boxes from a layout a third element
// finds nothing and null makes the caller refuse; on a page without a layout it is added at the
// end.
Element* BookParser::FindElement(int32_t state, const wxClassInfo* kind,
                                 const Attributes& attributes, bool isText)
{
    ElementContainer* area = CurrentArea();
    if (!area || !book_)
        return nullptr;
    const size_t count = area->GetElementCount();
    const size_t at = size_t(elementCounter_);
    Element* found = nullptr;
    if (state == kSpine) {
        // A spine takes the boxes it has. A new one is added only for a text on a spine that is
        // still empty.
        if (at < count) {
            found = area->GetElement(at);
            if (!isText && version_ == 2 && dynamic_cast<TextElement*>(found)) {
                // A picture where the spine variant has a text frame: the
                // frame gives way to the picture, which goes to the end.
                std::unique_ptr<Element> text = area->RemoveElement(found);
                found = area->AddElement(MakeElement(kind, ReadFrame(attributes)));
            }
        } else if (isText && count == 0) {
            found = area->AddElement(MakeElement(kind, ReadFrame(attributes)));
        }
    } else if (at < count) {
        found = area->GetElement(at);
    } else if (newElements_) {
        found = area->AddElement(MakeElement(kind, ReadFrame(attributes)));
    }
    // A box of another class is not converted: it stays in its area and the caller refuses the
    // element.
    if (found && !found->IsKindOf(kind))
        return nullptr;
    return found;
}

int32_t BookParser::StartText(int32_t state, const Attributes& attributes)
{
    const wxString* font = attributes.Find(L"font");
    if (!font)
        return Refuse(kInvalidText);
    auto* element = dynamic_cast<TextElement*>(
        FindElement(state, wxCLASSINFO(TextElement), attributes, true));
    if (!element)
        return Refuse(kInvalidText);

    uint32_t size = attributes.Unsigned(L"size");
    // A size the fonts cannot have keeps the box's own.
    if (size == 0 || size > uint32_t(kMaxFontPointSize))
        size = uint32_t(element->GetFontSize());
    uint32_t style = attributes.Unsigned(L"style", wxFONTSTYLE_NORMAL);
    if (style != wxFONTSTYLE_NORMAL && style != wxFONTSTYLE_ITALIC && style != wxFONTSTYLE_SLANT)
        style = wxFONTSTYLE_NORMAL;
    // The toolkit knows the weights 100 to 900 in steps of 100.
    uint32_t weight = attributes.Unsigned(L"weight", wxFONTWEIGHT_NORMAL);
    // Rounds to the nearest hundred: 649 becomes 600 and 650 becomes 700. The bounds keep the
    // result within 100 to 900, since 50 gives 100 and 949 gives 900.
    if (weight < 50 || weight >= 950)
        weight = wxFONTWEIGHT_NORMAL;
    weight = (weight + 50) / 100 * 100;
    element->SetFontFace(*font, int(size), int(style), int(weight));
    ApplyBoxLook(*element, attributes);
    // Passed on even when it is absent and thus invalid, whereas the text colour below is set only
    // when valid and otherwise stays the block's own.
    element->SetBackgroundColour(attributes.Colour(L"bgcolor"));
    TextBlock& block = element->GetTextBlock();
    const wxColour colour = attributes.Colour(L"color");
    if (colour.IsOk())
        block.SetColour(colour);
    block.hAlign = ReadAlignment(attributes.Find(L"align"), TextBlock::kLeft);
    // Read with the same words as the horizontal alignment, so "center" stores 2 here as well;
    // other words give kTop.
    block.vAlign = ReadAlignment(attributes.Find(L"valign"), TextBlock::kTop);
    uint32_t spacing = attributes.Unsigned(L"lineheight", uint32_t(GetDefaultLineSpacing()));
    if (spacing > kMaxLineSpacing)
        spacing = uint32_t(GetDefaultLineSpacing());
    block.SetLineSpacing(int(spacing));
    ApplyFrame(*element, attributes);
    // Borrowed from the area, which owns the element; EndElement stores the collected text through
    // it.
    textElement_ = element;
    text_.clear();
    return kText;
}

int32_t BookParser::StartImage(int32_t state, const Attributes& attributes)
{
    // The attribute must be there, but it may be empty: SetPicture then leaves the box without a
    // picture.
    if (!attributes.Find(L"file"))
        return Refuse(kInvalidImage);
    auto* element = dynamic_cast<ImageElement*>(
        FindElement(state, wxCLASSINFO(ImageElement), attributes, false));
    if (!element)
        return Refuse(kInvalidImage);
    ApplyBoxLook(*element, attributes);
    ApplyFrame(*element, attributes);
    SetPicture(*element, attributes);
    return kImage;
}

int32_t BookParser::StartBackground(int32_t state, const Attributes& attributes)
{
    if (!attributes.Find(L"file"))
        return Refuse(kInvalidBackground);
    PrintableArea* area = nullptr;
    if (state == kPages) {
        // Directly in "Pages": the background across a bound cover.
        if (book_)
            area = dynamic_cast<FacingCoverPages*>(book_->GetRoot()->GetCoverSpread());
    } else {
        area = CurrentArea();
    }
    // area is null when there is no book or the cover spread is not a FacingCoverPages. That is
    // refused just like an area without a background element.
    ImageElement* element = area ? area->GetBackgroundElement() : nullptr;
    if (!element)
        return Refuse(kInvalidBackground);
    ApplyBoxLook(*element, attributes);
    SetPicture(*element, attributes);
    return kBackground;
}

int32_t BookParser::StartGraphics(int32_t state, const Attributes& attributes)
{
    // A spine accepts no graphics element, even with a valid file name.
    if (!attributes.Find(L"file") || state == kSpine)
        return Refuse(kInvalidImage);
    auto* element = dynamic_cast<GraphicsElement*>(
        FindElement(state, wxCLASSINFO(GraphicsElement), attributes, false));
    if (!element)
        return Refuse(kInvalidImage);
    ApplyBoxLook(*element, attributes);
    ApplyFrame(*element, attributes);
    const wxString& file = attributes.Text(L"file");
    // A name the resources lack leaves an empty box, without a message.
    if (!file.empty())
        element->SetGraphic(GetSharedGraphic(file));
    return kGraphics;
}

// Both early returns come before the element is touched, so a name that gives no picture leaves
// the box as it was and adds no message.
void BookParser::SetPicture(ImageElement& element, const Attributes& attributes)
{
    const wxString& file = attributes.Text(L"file");
    if (file.empty())
        return;
    const wxString* original = attributes.Find(L"origFile");
    RefPtr<ImageProxy> picture = MakePicture(file, original ? *original : file);
    if (!picture)
        return;
    // Absent or 0 leaves the proxy's own time alone, 4294967295 sets an invalid time, and other
    // values count as seconds since 1970.
    const uint32_t lastMod = attributes.Unsigned(L"lastMod");
    if (lastMod == kUnsetLastMod)
        picture->SetModificationTime(wxDateTime());
    else if (lastMod != 0)
        picture->SetModificationTime(wxDateTime(time_t(lastMod)));

    ImageReference& reference = element.GetReference();
    reference.SetSource(MakeRef<RotatedImageProxy>(std::move(picture)));
    KnownNames& known = *known_;
    // Each setting is written even when its attribute is absent, with the empty name or 0, so
    // nothing of an earlier picture's look lasts. Only the crop width is left alone when it is 0.
    reference.SetRotation(
        KnownNames::Find(known.rotations, attributes.Text(L"rotate"), &FindRotation));
    reference.SetMirror(KnownNames::Find(known.mirrors, attributes.Text(L"mirror"), &FindMirror));
    reference.SetColorEffect(known.ReadEffect(attributes.Text(L"effect")));
    reference.SetShape(KnownNames::Find(known.shapes, attributes.Text(L"shape"), &FindShape));
    reference.SetGradient(
        KnownNames::Find(known.gradients, attributes.Text(L"gradient"), &FindGradient));
    reference.SetCropOrigin(wxPoint(int(attributes.Unsigned(L"offsetX")),
                                    int(attributes.Unsigned(L"offsetY"))));
    const uint32_t width = attributes.Unsigned(L"width");
    if (width != 0)
        reference.SetCropWidth(int(width));
}

// Knows the prefixes "color:" and "custom:". Other values, and a colour that cannot be read, leave
// the area unchanged without a message.
void BookParser::ApplyBackgroundValue(PrintableArea& area, const wxString& value)
{
    if (value.StartsWith("color:")) {
        const wxColour colour = ColourFromHex(value.substr(6));
        if (colour.IsOk())
            area.SetBackgroundColour(colour);
        return;
    }
    if (!value.StartsWith("custom:"))
        return;
    // "custom:x,y,width,degrees,mirror:path", the older picture form; the
    // path may hold colons of its own (a drive letter).
    const wxString rest = value.substr(7);
    const size_t colon = rest.find(':');
    if (colon == wxString::npos)
        return;
    int32_t numbers[5] = {0, 0, 0, 0, 0};
    const wxString parameters = rest.substr(0, colon);
    size_t start = 0;
    // Numbers missing at the end stay 0 and surplus ones are ignored: "10,20,300" gives 10, 20,
    // 300, 0, 0.
    for (int i = 0; i < 5 && start <= parameters.length(); ++i) {
        size_t end = parameters.find(',', start);
        if (end == wxString::npos)
            end = parameters.length();
        numbers[i] = ParseLong(parameters.substr(start, end - start));
        start = end + 1;
    }
    const wxString path = rest.substr(colon + 1);
    RefPtr<ImageProxy> picture = MakePicture(path, path);
    if (!picture)
        return;
    RefPtr<RotatedImageProxy> rotated = MakeRef<RotatedImageProxy>(std::move(picture));
    // For example 90 and 3 become "right" and "both".
    rotated->SetRotation(FindRotation(RotationName(numbers[3])));
    rotated->SetMirror(FindMirror(MirrorName(numbers[4])));
    // The crop comes after this call because it is stored in the reference of the background
    // element, which is used only once the area has taken the picture.
    if (!area.SetBackgroundImage(rotated.get()))
        return;
    ImageReference& reference = area.GetBackgroundElement()->GetReference();
    reference.SetCropOrigin(wxPoint(numbers[0], numbers[1]));
    if (numbers[2] != 0)
        reference.SetCropWidth(numbers[2]);
}

// stored is the name that is searched for, name the one handed to the proxy beside it. Null when
// there is no book, the name is empty or no path results.
RefPtr<ImageProxy> BookParser::MakePicture(const wxString& stored, const wxString& name)
{
    if (!book_ || stored.empty())
        return RefPtr<ImageProxy>();
    const wxString path = ResolvePicture(stored);
    // Only a confined read can get here with an empty path; otherwise ResolvePicture falls back on
    // the stored name.
    if (path.empty())
        return RefPtr<ImageProxy>();
    return book_->GetImageFactory()->GetProxy(FullPicturePath(path), name, wxBITMAP_TYPE_ANY);
}

wxString BookParser::FullPicturePath(const wxString& path)
{
    // The pictures of a book nearly all lie in one folder: the folder part
    // is resolved once and the file name joined to it, which gives what
    // resolving the whole path gives, as long as the name is a plain one.
    const size_t slash = path.find_last_of('/');
    // "/a/b/c.jpg" splits into the folder "/a/b/" and the name "c.jpg". Without a '/' the folder
    // part is empty.
    const size_t nameStart = slash == wxString::npos ? 0 : slash + 1;
    const size_t nameLength = path.length() - nameStart;
    const wchar_t* name = path.wc_str() + nameStart;
    // An empty name, ".", ".." and "~" mean a folder rather than a file in one, so joining them
    // would not give the same path; they are resolved as a whole.
    const bool plain = nameLength != 0 && !(nameLength == 1 && (name[0] == '.' || name[0] == '~'))
        && !(nameLength == 2 && name[0] == '.' && name[1] == '.');
    if (!plain)
        return book_->ResolvePicturePath(path);
    // One folder is remembered. It is resolved anew when the folder part changes, and also for
    // another book, whose answers may differ.
    if (folderBook_ != book_.get() || folderKey_.length() != nameStart
        || path.compare(0, nameStart, folderKey_) != 0) {
        folderKey_ = path.substr(0, nameStart);
        // "." names the base folder itself; a folder resolves with a
        // closing '/'.
        folderResolved_ = book_->ResolvePicturePath(nameStart == 0 ? wxString(".") : folderKey_);
        folderBook_ = book_.get();
    }
    wxString full;
    full.reserve(folderResolved_.length() + nameLength);
    full += folderResolved_;
    full.append(name, nameLength);
    return full;
}

wxString BookParser::ResolvePicture(const wxString& stored) const
{
    // Nothing below applies to a confined read: there is no fallback to the stored path, even if
    // the result is empty.
    if (!confineFolder_.empty())
        return SafeJoinPath(confineFolder_, stored);
    // A path that is not a Windows one is kept without a look at the disk; a Windows one is kept
    // if it leads to a file here.
    if (!IsWindowsPicturePath(stored) || IsRegularFile(ToUTF8(book_->ResolvePicturePath(stored))))
        return stored;
    // Written on Windows: the copy in the picture folder, else one beside
    // the book, found by the file name alone.
    const wxString name = GetPictureFileName(stored);
    // The picture folder goes first, so its copy wins over a file of the same name beside the
    // book.
    for (const wxString* folder : {&pictureFolder_, &baseFolder_}) {
        if (folder->empty())
            continue;
        const wxString candidate = SafeJoinPath(*folder, name);
        if (!candidate.empty() && IsRegularFile(ToUTF8(candidate)))
            return candidate;
    }
    // With no copy found the stored name goes on unchanged, so the picture keeps its reference to
    // it.
    return stored;
}

// To be called once, after the reading: the book is moved out, so a second call gives null. An
// invalid book is let go here.
RefPtr<Book> BookParser::GetBook()
{
    // Parts left unfinished belong to the book's root, so they go before the book can.
    page_.reset();
    spine_.reset();
    RefPtr<Book> book = std::move(book_);
    if (!valid_ || !book)
        return RefPtr<Book>();
    // The base folder served to resolve picture paths during the read and is taken away before the
    // book is handed out.
    book->SetBaseFolder(wxString());
    book->Normalize();
    return book;
}
