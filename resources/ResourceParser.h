// Reads the client configuration "resource.xml" (root "Resources") into
// ResourceTables: texts, colours, image entries, shapes and graphics, fonts
// and font aliases, export options, countries and the client record.
//
// Use:
//     ResourceParser reader;
//     StatefulParser parser(&reader);
//     if (parser.Parse(stream)) tables = reader.TakeTables();
// After a failed parse the partial tables must be discarded: the store keeps
// nothing of a file with an XML error.
//
// Sections may come in any order and repeat; a repeated section starts its
// table afresh. Elements with missing or invalid required attributes are
// skipped with their content, silently. Texts are kept exactly as written,
// CDATA included, without trimming.
#pragma once

#include "foundation/ParserDelegate.h"
#include "resources/ResourceTables.h"

class ResourceParser : public ParserDelegate {
public:
    ResourceParser() = default;
    ResourceParser(const ResourceParser&) = delete;
    ResourceParser& operator=(const ResourceParser&) = delete;

    int32_t StartElement(int32_t state, const wxString& name, const wxArrayString& attributes,
                         ParserDelegate*& child) override;
    void EndElement(int32_t state, const wxString& name) override;
    void Characters(int32_t state, const wxString& text) override;

    // Hands over everything read; the reader is empty afterwards.
    ResourceTables TakeTables();

private:
    // The reader's states: one per element kind; leaves take no children.
    enum State : int32_t {
        kSkip = 0,
        kResources = 1,
        kStrings = 2,
        kString = 3,
        kColors = 4,
        kColor = 5,
        kImages = 6,
        kImage = 7,
        kShapes = 8,
        kShape = 9,
        kGraphics = 10,
        kGraphic = 11,
        kFonts = 12,
        kFont = 13,
        kFontMappings = 14,
        kFontMapping = 15,
        kCountries = 16,
        kCountry = 17,
        kPaymentMethod = 18,
        kExportOptions = 19,
        kHeading = 20,
        kDescription = 21,
        kMethod = 22,
        kParam = 23,
        kMandant = 24,
    };

    int32_t StartInResources(const wxString& name, const wxArrayString& attributes);
    int32_t StartShape(const wxArrayString& attributes, int32_t nextState);
    void StartFonts(const wxArrayString& attributes);
    void StartFont(const wxArrayString& attributes);
    int32_t StartFontMapping(const wxArrayString& attributes);
    bool StartMandant(const wxArrayString& attributes);
    int32_t StartMethod(const wxArrayString& attributes);
    int32_t StartCountry(const wxArrayString& attributes);

    ResourceTables tables_;

    // What the open element has collected so far.
    wxString text_;
    wxString key_;
    wxString displayName_;
    wxString interior_;
    bool colored_ = false;
    bool onTop_ = false;
    // The open "Font" element's attributes.
    bool bold_ = true;
    bool italic_ = true;
    wxString fileName_;
    int32_t faceIndex_ = 0;
    // The method whose "Param" elements are being read; owned by the export
    // options.
    ExportMethod* method_ = nullptr;
    // The country being read; it joins the table at its end tag.
    std::unique_ptr<Country> country_;
};
