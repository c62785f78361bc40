// Client configuration archives for tests: a "resource.xml" built from
// sections, further entries (images, SVGs, "layout.xml", ...), written as a
// zip file such as "resource.db" into a test's folder. Shared by every test
// binary that needs a resource store.
//
// Use:
//     fixtures::ResourceArchiveBuilder archive;          // a valid minimal client
//     archive.Section("Strings", "<Strings><String name=\"a\">x</String></Strings>")
//            .Entry("images/a.png", fixtures::MakeSolidPng(4, 4, 255, 0, 0));
//     archive.Write(dir.File("resource.db"));
// Sections are written in the order they were first set; a section set again
// keeps its place, an empty text drops it.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace fixtures {

// The sections of the minimal valid configuration that the builder starts
// with (the store's validity check passes on it):
//   Mandant  name "test", display name "Testlabor", id 7, origin "TEST",
//            URLs http://127.0.0.1:1/{update,prices,coupon,templates}
//   Strings  "hello" = "Hallo"
//   Colors   "red" = ff0000
//   Images   (none)
//   ExportOptions  one Method "upload" of type "ftp"
//   Countries      "Deutschland", postcodes of 5 digits, "Rechnung"
extern const char kTestMandant[];
extern const char kTestStrings[];
extern const char kTestColors[];
extern const char kTestImages[];
extern const char kTestExportOptions[];
extern const char kTestCountries[];

struct ZipEntrySpec {
    std::string name;  // a name ending with '/' makes a folder entry
    std::string bytes;
    bool stored = false; // true: no compression
};

class ResourceArchiveBuilder {
public:
    // Starts with the minimal valid configuration above.
    ResourceArchiveBuilder();
    // Starts with a "Resources" root and no section.
    static ResourceArchiveBuilder Empty();

    // Sets section `name` to `xml` (the whole element); "" drops it.
    ResourceArchiveBuilder& Section(const std::string& name, const std::string& xml);
    // Text written inside the root after the sections.
    ResourceArchiveBuilder& Append(const std::string& xml);
    // Replaces the whole generated file by `text` (any bytes).
    ResourceArchiveBuilder& ResourceXml(const std::string& text);
    // Leaves "resource.xml" out of the archive.
    ResourceArchiveBuilder& WithoutResourceXml();
    // Adds an entry; an entry of the same name added again is written again.
    ResourceArchiveBuilder& Entry(const std::string& name, const std::string& bytes,
                                  bool stored = false);

    // The "resource.xml" text as it will be written.
    std::string BuildResourceXml() const;
    // The entries as they will be written: "resource.xml" first.
    std::vector<ZipEntrySpec> Entries() const;
    // Writes the archive to `path` (replacing a file there); true on success.
    bool Write(const std::string& path) const;
    // The archive's bytes.
    std::string Bytes() const;

private:
    std::vector<std::pair<std::string, std::string>> sections_;
    std::string appended_;
    std::string wholeText_;
    bool replaced_ = false;
    bool withoutResourceXml_ = false;
    std::vector<ZipEntrySpec> entries_;
};

// A zip archive of the entries, in order, names as UTF-8.
std::string MakeZip(const std::vector<ZipEntrySpec>& entries);
// MakeZip written to `path`; true on success.
bool WriteZip(const std::string& path, const std::vector<ZipEntrySpec>& entries);

// A PNG of one colour (wx's PNG handler is installed when missing).
std::string MakeSolidPng(int width, int height, unsigned char red, unsigned char green,
                         unsigned char blue);

} // namespace fixtures
