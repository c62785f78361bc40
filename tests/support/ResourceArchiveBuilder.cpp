/*
 * Collects the parts of a client configuration and turns them into zip bytes or a zip file. The
 * setters only store text and flags and return the builder for chaining; the XML is composed from
 * that state on each call, so a builder can be written, changed and written again. Write() and
 * Bytes() both pass Entries() to the zip functions, which share WriteZipTo() and differ in the
 * stream they give it. The XML passed in is not parsed, so a test can store malformed text.
 */
#include "tests/support/ResourceArchiveBuilder.h"

#include "tests/support/ScopedTempDir.h"

#include <wx/image.h>
#include <wx/wfstream.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <algorithm>

namespace fixtures {

const char kTestMandant[] =
    "<Mandant name=\"test\" displayName=\"Testlabor\" id=\"7\" origin=\"TEST\""
    " updateURL=\"http://127.0.0.1:1/update\" priceURL=\"http://127.0.0.1:1/prices\""
    " couponURL=\"http://127.0.0.1:1/coupon\" templateURL=\"http://127.0.0.1:1/templates\"/>";
const char kTestStrings[] = "<Strings><String name=\"hello\">Hallo</String></Strings>";
const char kTestColors[] = "<Colors><Color name=\"red\">ff0000</Color></Colors>";
const char kTestImages[] = "<Images/>";
const char kTestExportOptions[] =
    "<ExportOptions><Method name=\"upload\" type=\"ftp\"/></ExportOptions>";
const char kTestCountries[] =
    "<Countries><Country name=\"Deutschland\" zipLength=\"5\">"
    "<PaymentMethod name=\"Rechnung\"/></Country></Countries>";

ResourceArchiveBuilder::ResourceArchiveBuilder()
{
    Section("Mandant", kTestMandant);
    Section("Strings", kTestStrings);
    Section("Colors", kTestColors);
    Section("Images", kTestImages);
    Section("ExportOptions", kTestExportOptions);
    Section("Countries", kTestCountries);
}

ResourceArchiveBuilder ResourceArchiveBuilder::Empty()
{
    // The constructor has already put in the default sections, so they are cleared again here.
    ResourceArchiveBuilder builder;
    builder.sections_.clear();
    return builder;
}

ResourceArchiveBuilder& ResourceArchiveBuilder::Section(const std::string& name,
                                                        const std::string& xml)
{
    // A linear search over a vector keeps the sections in insertion order, which a map would lose.
    const auto found = std::find_if(sections_.begin(), sections_.end(),
                                    [&](const auto& section) { return section.first == name; });
    // Dropping an absent section does nothing. A section dropped and then set again goes to the
    // end, as its old place is gone.
    if (xml.empty()) {
        if (found != sections_.end())
            sections_.erase(found);
    } else if (found != sections_.end()) {
        found->second = xml;
    } else {
        sections_.emplace_back(name, xml);
    }
    return *this;
}

ResourceArchiveBuilder& ResourceArchiveBuilder::Append(const std::string& xml)
{
    appended_ += xml;
    return *this;
}

ResourceArchiveBuilder& ResourceArchiveBuilder::ResourceXml(const std::string& text)
{
    wholeText_ = text;
    // The flag marks the replacement, not the text, so an empty text gives an empty "resource.xml"
    // rather than the generated one.
    replaced_ = true;
    return *this;
}

ResourceArchiveBuilder& ResourceArchiveBuilder::WithoutResourceXml()
{
    withoutResourceXml_ = true;
    return *this;
}

ResourceArchiveBuilder& ResourceArchiveBuilder::Entry(const std::string& name,
                                                      const std::string& bytes, bool stored)
{
    entries_.push_back({name, bytes, stored});
    return *this;
}

std::string ResourceArchiveBuilder::BuildResourceXml() const
{
    // A replacement wins over sections and appended text, whichever was set first.
    if (replaced_)
        return wholeText_;
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Resources>\n";
    for (const auto& section : sections_)
        text += section.second + "\n";
    text += appended_;
    text += "</Resources>\n";
    return text;
}

std::vector<ZipEntrySpec> ResourceArchiveBuilder::Entries() const
{
    std::vector<ZipEntrySpec> entries;
    // This flag also beats a replacement text. An entry named "resource.xml" added through Entry()
    // is still written.
    if (!withoutResourceXml_)
        entries.push_back({"resource.xml", BuildResourceXml(), false});
    entries.insert(entries.end(), entries_.begin(), entries_.end());
    return entries;
}

bool ResourceArchiveBuilder::Write(const std::string& path) const
{
    return WriteZip(path, Entries());
}

std::string ResourceArchiveBuilder::Bytes() const
{
    return MakeZip(Entries());
}

namespace {

// Writes the archive to `out`, which must be seekable so that the sizes go
// into the local headers.
bool WriteZipTo(wxOutputStream& out, const std::vector<ZipEntrySpec>& entries)
{
    wxZipOutputStream zip(out, -1, wxConvUTF8);
    for (const ZipEntrySpec& entrySpec : entries) {
        const wxString name = wxString::FromUTF8(entrySpec.name);
        // The empty check must come first, as back() on an empty string is undefined. Bytes and
        // the stored flag of a folder entry are ignored.
        if (!entrySpec.name.empty() && entrySpec.name.back() == '/') {
            zip.PutNextDirEntry(name);
            continue;
        }
        auto* entry = new wxZipEntry(name);
        entry->SetMethod(entrySpec.stored ? wxZIP_METHOD_STORE : wxZIP_METHOD_DEFLATE);
        // The stream takes ownership of the entry, so it is not deleted here.
        zip.PutNextEntry(entry);
        zip.Write(entrySpec.bytes.data(), entrySpec.bytes.size());
        zip.CloseEntry();
    }
    // Closing writes the zip's central directory, which readers need to find the entries.
    return zip.Close();
}

} // namespace

std::string MakeZip(const std::vector<ZipEntrySpec>& entries)
{
    wxMemoryOutputStream out;
    WriteZipTo(out, entries);
    // CopyTo() fills a buffer that already exists, so the string gets its full size first.
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

// Straight to the file: a memory stream grows by each write's size, which
// makes archives of a few hundred kilobytes slow under the sanitizers.
bool WriteZip(const std::string& path, const std::vector<ZipEntrySpec>& entries)
{
    wxFFileOutputStream out(wxString::FromUTF8(path), L"wb");
    // The file is closed explicitly, after the zip stream, so that an error while flushing also
    // makes the result false.
    return out.IsOk() && WriteZipTo(out, entries) && out.Close();
}

std::string MakeSolidPng(int width, int height, unsigned char red, unsigned char green,
                         unsigned char blue)
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    // The pixels need no clearing, since SetRGB() below covers the whole image.
    wxImage image(width, height, false);
    image.SetRGB(wxRect(0, 0, width, height), red, green, blue);
    wxMemoryOutputStream out;
    if (!image.SaveFile(out, wxBITMAP_TYPE_PNG))
        return std::string();
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

} // namespace fixtures
