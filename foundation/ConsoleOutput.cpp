/*
 * Writes UTF-8 to standard output and standard error in two ways: through lazily created wx text
 * streams, or directly as bytes followed by a flush. Both ways end in the same C streams.
 */
#include "foundation/ConsoleOutput.h"

#include <wx/txtstrm.h>
#include <wx/wfstream.h>

#include <cstdio>

namespace {

struct ConsoleStream {
    explicit ConsoleStream(FILE* file) : out(file), text(out, wxEOL_NATIVE, wxConvUTF8) {}
    // Must stay declared before text, whose constructor takes a reference to it.
    wxFFileOutputStream out;
    wxTextOutputStream text;
};

// Never destroyed: the wx stream would close stdout / stderr at exit.
ConsoleStream& Console(FILE* file)
{
    static ConsoleStream* const out = new ConsoleStream(stdout);
    static ConsoleStream* const err = new ConsoleStream(stderr);
    return file == stdout ? *out : *err;
}

void WriteUtf8(FILE* file, const wxString& text)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    // Uses the buffer's length, so a null character inside the text does not cut it short.
    std::fwrite(bytes.data(), 1, bytes.length(), file);
    std::fflush(file);
}

} // namespace

wxTextOutputStream& GetConsoleOut()
{
    return Console(stdout).text;
}

wxTextOutputStream& GetConsoleErr()
{
    return Console(stderr).text;
}

void PrintOutText(const wxString& text)
{
    WriteUtf8(stdout, text);
}

void PrintErrText(const wxString& text)
{
    WriteUtf8(stderr, text);
}
