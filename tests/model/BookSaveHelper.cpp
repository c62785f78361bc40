// One save of a book with the folder strategy, in a process of its own, for
// the tests that kill a save at each of its file steps or make one of them
// fail. It loads the book (or makes a new one of the tests' format when
// there is none), shows the given version (BookVersion.h) and saves it
// under the same path. Before the save begins it prints the line
// "speichern"; then the save's messages, one per line.
//
//   book-save-helper [--danach <other>.vl] <book>.vl <text> [<picture>...]
//
// With --danach the same book in memory is saved once more, as a customer
// saves elsewhere after a save failed: the helper then prints "im Speicher
// unverändert" when the first save left the first page's boxes as they were
// (or "im Speicher geändert:" and what they showed before and after; a save
// that succeeded points them at the copies),
// and "danach gespeichert" or "danach nicht gespeichert:" with the second
// save's messages.
//
// Status 0 when the first save saved, 1 when not, 2 on a wrong call or a
// book that cannot be loaded.

#include "model/BookFactory.h"
#include "model/SubdirPersistenceStrategy.h"
#include "render/BuiltinObjects.h"
#include "render/ImageLoading.h"
#include "tests/model/BookVersion.h"
#include "tests/support/BookFileFixtures.h"

#include <wx/filefn.h>
#include <wx/init.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void PrintErrors(const ErrorList& errors)
{
    for (unsigned i = 0; i < errors.GetCount(); ++i)
        std::printf("%s\n", static_cast<const char*>(errors[i].utf8_str()));
}

} // namespace

int main(int argc, char** argv)
{
    const char* other = nullptr;
    if (argc > 2 && std::strcmp(argv[1], "--danach") == 0) {
        other = argv[2];
        argc -= 2;
        argv += 2;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: book-save-helper [--danach <other>.vl] <book>.vl <text> "
                             "[<picture>...]\n");
        return 2;
    }
    wxInitializer initializer;
    if (!initializer.IsOk())
        return 2;
    InstallImageHandlers();
    RegisterBuiltinObjects();
    RecordingImageFactory images;
    std::unique_ptr<BookFactory> factory = MakeTestBookFactory(&images);
    const wxString path = wxString::FromUTF8(argv[1]);

    RefPtr<Book> book;
    if (wxFileExists(path)) {
        SubdirPersistenceStrategy loader(factory.get(), path, "Vellora", "1.0");
        book = loader.LoadBook();
    } else {
        book = factory->CreateBook("T", "", "Hard", 2);
    }
    if (!book) {
        std::fprintf(stderr, "the book cannot be loaded\n");
        return 2;
    }
    ShowVersion(*book, argv[2], std::vector<std::string>(argv + 3, argv + argc));

    const std::string before = DescribeFirstPage(*book);
    std::printf("speichern\n");
    std::fflush(stdout);
    SubdirPersistenceStrategy saver(factory.get(), path, "Vellora", "1.0");
    const bool saved = saver.SaveBook(*book);
    PrintErrors(saver.GetPackager().GetErrors());
    if (other) {
        const std::string after = DescribeFirstPage(*book);
        if (after == before)
            std::printf("im Speicher unverändert\n");
        else
            std::printf("im Speicher geändert:\n%s->\n%s", before.c_str(), after.c_str());
        SubdirPersistenceStrategy elsewhere(factory.get(), wxString::FromUTF8(other), "Vellora",
                                            "1.0");
        if (elsewhere.SaveBook(*book)) {
            std::printf("danach gespeichert\n");
        } else {
            std::printf("danach nicht gespeichert:\n");
            PrintErrors(elsewhere.GetPackager().GetErrors());
        }
    }
    std::fflush(stdout);
    return saved ? 0 : 1;
}
