/*
 * Turns the elements of the client configuration into resource tables while the XML is being read.
 * Each start tag maps the enclosing element's state and the tag name to a new state and keeps the
 * attributes in members; text gathers in text_, and the end tag joins both into a table entry.
 * Several element kinds share these members, which works because the elements that use the same
 * ones do not nest. Sections create their tables at the start tag, so the handlers of inner
 * elements rely on the table being there. TakeTables ends a run by moving the result out.
 */
#include "resources/ResourceParser.h"

#include "foundation/XMLValues.h"
#include "resources/EntryDataStream.h"
#include "render/ColourHelpers.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace {

// The value of the last attribute named `name` (a later duplicate wins).
bool FindAttribute(const wxArrayString& attributes, const wchar_t* name, wxString* value)
{
    // The array holds names and values alternately, so i steps by 2 and a last name without a
    // value is ignored. For {name, a, name, b} the result is b. When nothing matches, *value keeps
    // what it held, which callers with preset defaults rely on.
    bool found = false;
    for (size_t i = 0; i + 1 < attributes.GetCount(); i += 2) {
        if (attributes[i] == name) {
            *value = attributes[i + 1];
            found = true;
        }
    }
    return found;
}

// An attribute that is present but empty yields the empty text; the fallback stands in for an
// absent one.
wxString AttributeOr(const wxArrayString& attributes, const wchar_t* name,
                     const wxString& fallback)
{
    wxString value;
    return FindAttribute(attributes, name, &value) ? value : fallback;
}

// Counts and sizes are unsigned in the file; the records keep them as int.
int32_t ToInt32(uint32_t value)
{
    // Clamps instead of wrapping: 3000000000 becomes 2147483647, where a plain conversion would
    // typically give -1294967296.
    return value > uint32_t(std::numeric_limits<int32_t>::max())
        ? std::numeric_limits<int32_t>::max()
        : int32_t(value);
}

} // namespace

int32_t ResourceParser::StartElement(int32_t state, const wxString& name,
                                     const wxArrayString& attributes, ParserDelegate*& /*child*/)
{
    // text_ is empty here: only leaves collect text, and each leaf's end
    // clears it. A child inside a leaf is skipped without touching it.
    switch (state) {
    // The root is looked for in state 0, which is also the state of skipped content.
    case kSkip:
        return name == L"Resources" ? kResources : kSkip;
    case kResources:
        return StartInResources(name, attributes);
    case kStrings:
        // The key has to be remembered here because the end tag carries no attributes; EndElement
        // stores the entry under it, together with the text.
        if (name == L"String" && FindAttribute(attributes, L"name", &key_))
            return kString;
        return kSkip;
    case kColors:
        if (name == L"Color" && FindAttribute(attributes, L"name", &key_))
            return kColor;
        return kSkip;
    case kImages:
        if (name == L"Image" && FindAttribute(attributes, L"name", &key_))
            return kImage;
        return kSkip;
    case kShapes:
        return name == L"Shape" ? StartShape(attributes, kShape) : kSkip;
    case kGraphics:
        return name == L"Graphic" ? StartShape(attributes, kGraphic) : kSkip;
    case kFonts:
        if (name != L"Font")
            return kSkip;
        StartFont(attributes);
        return kFont;
    case kFontMappings:
        return name == L"FontMapping" ? StartFontMapping(attributes) : kSkip;
    case kExportOptions:
        if (name == L"Heading")
            return kHeading;
        if (name == L"Description")
            return kDescription;
        if (name == L"Method")
            return StartMethod(attributes);
        return kSkip;
    case kMethod:
        if (name == L"Param" && FindAttribute(attributes, L"name", &key_))
            return kParam;
        return kSkip;
    case kCountries:
        return name == L"Country" ? StartCountry(attributes) : kSkip;
    case kCountry: {
        wxString typeName;
        PaymentType type = kPaymentCashOnDelivery;
        if (name != L"PaymentMethod" || !FindAttribute(attributes, L"name", &typeName)
            || !ParsePaymentType(typeName, &type))
            return kSkip;
        // The attribute says everything, so the method is added at the start tag. country_ is set
        // here because StartCountry creates it before it returns kCountry.
        country_->AddPaymentMethod(type);
        return kPaymentMethod;
    }
    default:
        // Leaves take no children.
        return kSkip;
    }
}

// Opens a section directly below the root. Assigning a new table drops the one of an earlier
// section of the same name, entries included. An empty section still leaves a table behind, which
// is how ResourceStore::IsValid tells it from an absent one.
int32_t ResourceParser::StartInResources(const wxString& name, const wxArrayString& attributes)
{
    if (name == L"Strings") {
        tables_.strings = std::make_unique<ResourceStringTable>();
        return kStrings;
    }
    if (name == L"Colors") {
        tables_.colours = std::make_unique<ResourceColourTable>();
        return kColors;
    }
    if (name == L"Images") {
        tables_.images = std::make_unique<ResourceStringTable>();
        return kImages;
    }
    if (name == L"Shapes") {
        tables_.shapes = std::make_unique<ShapeDefinitionTable>();
        return kShapes;
    }
    if (name == L"Graphics") {
        tables_.graphics = std::make_unique<ShapeDefinitionTable>();
        return kGraphics;
    }
    if (name == L"Fonts") {
        StartFonts(attributes);
        return kFonts;
    }
    // Mappings go into the alias table of the last "Fonts" element.
    if (name == L"FontMappings")
        return tables_.fontMappings ? kFontMappings : kSkip;
    if (name == L"Countries") {
        tables_.countries = std::make_unique<CountryTable>();
        return kCountries;
    }
    if (name == L"ExportOptions") {
        tables_.exportOptions = std::make_unique<ExportOptions>();
        return kExportOptions;
    }
    if (name == L"Mandant")
        return StartMandant(attributes) ? kMandant : kSkip;
    return kSkip;
}

int32_t ResourceParser::StartShape(const wxArrayString& attributes, int32_t nextState)
{
    // These three are optional and shared by shapes and graphics, so they are reset first;
    // otherwise a shape without an interior would inherit the previous one.
    interior_.clear();
    colored_ = false;
    onTop_ = false;
    if (!FindAttribute(attributes, L"name", &key_)
        || !FindAttribute(attributes, L"displayName", &displayName_))
        return kSkip;
    FindAttribute(attributes, L"interior", &interior_);
    wxString flag;
    if (FindAttribute(attributes, L"colored", &flag))
        colored_ = ParseBool(flag);
    if (FindAttribute(attributes, L"onTop", &flag))
        onTop_ = ParseBool(flag);
    return nextState;
}

void ResourceParser::StartFonts(const wxArrayString& attributes)
{
    tables_.fontDefinitions = std::make_unique<FontDefinitionList>();
    // The list owns the definitions that EndElement appends with new.
    tables_.fontDefinitions->DeleteContents(true);
    tables_.fontMappings = std::make_unique<FontAliasMap>();
    wxString faceName;
    wxString size;
    if (FindAttribute(attributes, L"defaultName", &faceName)
        && FindAttribute(attributes, L"defaultSize", &size) && ParseULong(size) != 0) {
        // Name and size are taken as a pair: a missing half or a size of 0 leaves both as they
        // were, so a new name is not combined with an old size.
        tables_.defaultFontName = faceName;
        tables_.defaultFontSize = ParseULong(size);
    }
    if (FindAttribute(attributes, L"guiName", &faceName)
        && FindAttribute(attributes, L"guiSize", &size) && ParseULong(size) != 0) {
        tables_.guiFontName = faceName;
        tables_.guiFontSize = ParseULong(size);
    }
}

void ResourceParser::StartFont(const wxArrayString& attributes)
{
    // Without the attributes a face counts as bold and italic.
    bold_ = true;
    italic_ = true;
    fileName_.clear();
    faceIndex_ = 0;
    wxString value;
    if (FindAttribute(attributes, L"bold", &value))
        bold_ = ParseBool(value);
    if (FindAttribute(attributes, L"italic", &value))
        italic_ = ParseBool(value);
    // The name is brought into the same form as the keys of the archive index in
    // ResourceStore.cpp.
    if (FindAttribute(attributes, L"filename", &fileName_))
        fileName_ = NormalizeEntryName(fileName_);
    if (FindAttribute(attributes, L"index", &value))
        faceIndex_ = ToInt32(ParseULong(value));
}

// Needs tables_.fontMappings, which StartInResources checks before it enters kFontMappings. A
// later mapping of the same alias replaces the earlier one.
int32_t ResourceParser::StartFontMapping(const wxArrayString& attributes)
{
    wxString alias;
    wxString font;
    wxString scale;
    if (!FindAttribute(attributes, L"alias", &alias) || !FindAttribute(attributes, L"font", &font)
        || !FindAttribute(attributes, L"scale", &scale) || alias.empty() || font.empty()
        || ParseULong(scale) == 0)
        return kSkip;
    (*tables_.fontMappings).insert_or_assign(alias, FontAlias(font, ToInt32(ParseULong(scale))));
    return kFontMapping;
}

// Returning false leaves a record read earlier in place. Six attributes are required; a missing
// displayName falls back to the name.
bool ResourceParser::StartMandant(const wxArrayString& attributes)
{
    wxString name, origin, updateURL, priceURL, couponURL, templateURL;
    if (!FindAttribute(attributes, L"name", &name) || !FindAttribute(attributes, L"origin", &origin)
        || !FindAttribute(attributes, L"updateURL", &updateURL)
        || !FindAttribute(attributes, L"priceURL", &priceURL)
        || !FindAttribute(attributes, L"couponURL", &couponURL)
        || !FindAttribute(attributes, L"templateURL", &templateURL))
        return false;
    const uint32_t id = ParseULong(AttributeOr(attributes, L"id", wxString()));
    const wxString displayName = AttributeOr(attributes, L"displayName", name);
    tables_.mandant = std::make_unique<Mandant>(name, displayName, id, origin, updateURL,
                                                priceURL, couponURL, templateURL);
    return true;
}

int32_t ResourceParser::StartMethod(const wxArrayString& attributes)
{
    wxString name;
    wxString typeName;
    int32_t type = 0;
    if (!FindAttribute(attributes, L"name", &name) || !FindAttribute(attributes, L"type", &typeName)
        || !ExportMethod::ParseType(typeName, &type))
        return kSkip;
    auto method =
        std::make_unique<ExportMethod>(name, AttributeOr(attributes, L"displayName", name));
    // The plain pointer is taken before ownership moves to the export options; "Param" elements
    // write through it until the end tag clears it.
    method_ = method.get();
    tables_.exportOptions->SetMethod(type, std::move(method));
    return kMethod;
}

int32_t ResourceParser::StartCountry(const wxArrayString& attributes)
{
    // A missing or zero zipLength skips the country together with the payment methods inside it.
    wxString name;
    wxString zipLength;
    if (!FindAttribute(attributes, L"name", &name) || !FindAttribute(attributes, L"zipLength", &zipLength)
        || ParseULong(zipLength) == 0)
        return kSkip;
    country_ = std::make_unique<Country>(name, ToInt32(ParseULong(zipLength)));
    wxString displayName;
    if (FindAttribute(attributes, L"displayName", &displayName))
        country_->SetDisplayName(displayName);
    return kCountry;
}

// The state is the one StartElement returned for this element, so skipped elements reach the
// default case and store nothing. For strings, colours and images a later entry with the same key
// replaces the earlier one.
void ResourceParser::EndElement(int32_t state, const wxString& /*name*/)
{
    switch (state) {
    case kString:
        (*tables_.strings)[key_] = text_;
        break;
    case kColor:
        (*tables_.colours)[key_] = ColourFromHex(text_);
        break;
    case kImage:
        (*tables_.images)[key_] = text_;
        break;
    case kShape:
        tables_.shapes->Put(key_, std::make_unique<ShapeDefinition>(
                                      key_, displayName_, text_, interior_, colored_, onTop_));
        break;
    case kFont:
        tables_.fontDefinitions->Append(
            new FontDefinition(text_, bold_, italic_, fileName_, faceIndex_));
        break;
    case kGraphic:
        // A graphic always draws in its own colours, over everything.
        tables_.graphics->Put(
            key_, std::make_unique<ShapeDefinition>(key_, displayName_, text_, interior_, true, true));
        break;
    case kHeading:
        tables_.exportOptions->SetHeading(text_);
        break;
    case kDescription:
        tables_.exportOptions->SetDescription(text_);
        break;
    case kMethod:
        // The pointer must not outlast the element, since a repeated "ExportOptions" section
        // destroys the method it points to.
        method_ = nullptr;
        break;
    case kCountry: {
        // The name is copied first: the order in which call arguments are evaluated is not fixed,
        // so country_ could already be moved from when GetName runs.
        const wxString countryName = country_->GetName();
        tables_.countries->Put(countryName, std::move(country_));
        break;
    }
    case kParam:
        if (method_ != nullptr)
            method_->SetParameter(key_, text_);
        break;
    default:
        break;
    }
    text_.clear();
}

// Appends, so a text delivered in several pieces comes together. White space between the tags of a
// section falls to the default case and is dropped.
void ResourceParser::Characters(int32_t state, const wxString& text)
{
    switch (state) {
    case kString:
    case kColor:
    case kImage:
    case kShape:
    case kGraphic:
    case kFont:
    case kHeading:
    case kDescription:
    case kParam:
        text_ += text;
        break;
    default:
        break;
    }
}

ResourceTables ResourceParser::TakeTables()
{
    // method_ points into the tables about to leave, and after a parse that broke off country_ may
    // hold a half-read country; both are dropped so that the reader starts clear.
    method_ = nullptr;
    country_.reset();
    return std::exchange(tables_, ResourceTables());
}
