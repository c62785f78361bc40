// The doc-session tool drives the document layer as a reviewer runs it. Its
// failures end it cleanly, with its message and status 1: it crashed
// (segmentation fault) whenever its save failed, because it returned with
// the changed document still open, and on the demo flipchart, whose pages
// are all cover pages, for want of a page 0 to put its text box on.

#include "tests/support/RunTool.h"
#include "tests/support/ScopedTempDir.h"

#include <wx/filename.h>
#include <wx/process.h>
#include <wx/sstream.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the tool on `book`, saving as `target`; its exit code, and what it
// wrote to standard error in `errors`.
long RunDocSession(const std::string& book, const std::string& target, std::string* errors)
{
    wxProcess process;
    process.Redirect();
    const long code = RunTool({DOC_SESSION_TOOL, book, target}, nullptr, &process);
    wxString text;
    if (wxInputStream* stream = process.GetErrorStream()) {
        wxStringOutputStream out(&text, wxConvUTF8);
        stream->Read(out);
    }
    *errors = std::string(text.utf8_str().data());
    return code;
}

} // namespace

TEST(DocSessionFaultTest, EveryFailureEndsTheToolCleanly)
{
    ScopedTempDir dir;
    // The demo books the build writes, copied: the session saves beside them.
    const fs::path demo(VELLORA_DEMO_BOOKS_DIR);
    for (const char* name : {"Fotobuch A4 Hardcover.vl", "Flipchart.vl"}) {
        fs::copy_file(demo / name, dir.File(name));
        fs::copy(demo / (std::string(name) + "-Dateien"), dir.File(std::string(name) + "-Dateien"),
                 fs::copy_options::recursive);
    }
    const struct {
        const char* what;
        std::string book;
        std::string target;
        long code;
        const char* says; // in its errors
    } kCases[] = {
        {"a save that fails", dir.File("Fotobuch A4 Hardcover.vl"), dir.File("fehlt/Neu.vl"), 1,
         "fehlgeschlagen"},
        {"a flipchart, all of whose pages are cover pages", dir.File("Flipchart.vl"),
         dir.File("Flipchart (Sitzung).vl"), 0, ""},
        {"a book that does not open", dir.File("fehlt.vl"), dir.File("Neu.vl"), 1,
         "lässt sich nicht öffnen"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        std::string errors;
        EXPECT_EQ(c.code, RunDocSession(c.book, c.target, &errors)) << errors;
        EXPECT_NE(std::string::npos, errors.find(c.says)) << errors;
        EXPECT_EQ(std::string::npos, errors.find("Sanitizer")) << errors;
    }
    EXPECT_TRUE(fs::exists(dir.File("Flipchart (Sitzung).vl")));
}
