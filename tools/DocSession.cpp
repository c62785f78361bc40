// doc-session: one editing session on a book file through the real document
// layer, for review. It opens the book as the designer's document, makes a
// new text box, moves it, deletes it, undoes twice, redoes once and saves
// under a new name, printing after each step the undo and redo menu labels
// and the registered book files with their reference counts. Message boxes
// are printed and answered with OK or No.
//
//   xvfb-run -a doc-session ["<book>.vl" [<saved as>.vl]]
//
// Defaults: the build's demo "Fotobuch A4 Hardcover.vl", saved as
// "Fotobuch (Sitzung).vl" in a new temporary folder. The per-user files of
// the run go to a temporary XDG_DATA_HOME as well. The text box goes on the
// first page the product has (a flipchart's are all cover pages). Whatever
// fails, the tool says so and ends with status 1 after closing the document.

#include "shell/Application.h"
#include "document/BookCommandProcessor.h"
#include "document/BookDocument.h"
#include "document/BookFileRegistry.h"
#include "document/CreateCommand.h"
#include "document/DeleteCommand.h"
#include "document/DummyView.h"
#include "document/MoveCommand.h"
#include "foundation/ConsoleOutput.h"
#include "foundation/Logging.h"
#include "foundation/MessageBox.h"
#include "foundation/platform/TempFolder.h"
#include "model/Book.h"
#include "model/BookPaths.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/TextElement.h"
#include "render/TextBlock.h"
#include "tests/support/StagedApplication.h"

#include <wx/docview.h>
#include <wx/filefn.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Report(const wxString& step, BookDocument* document)
{
    wxCommandProcessor* processor = document->GetCommandProcessor();
    PrintOut(L"%s\n", step);
    PrintOut(L"  Rückgängig: %s\n", processor->GetUndoMenuLabel());
    PrintOut(L"  Wiederholen: %s\n", processor->GetRedoMenuLabel());
    PrintOut(L"  geändert: %s\n", document->IsModified() ? L"ja" : L"nein");
    for (const auto& [path, book] : GetBookFiles())
        PrintOut(L"  registriert: %s (Referenzen: %d)\n", path, book->GetRefCount());
}

// The first page of the book: its first content page, else its first
// cover page; null when it has none.
BookPage* FirstPage(BookRoot& root)
{
    for (unsigned i = 0; i < root.GetPageCount(); ++i) {
        if (BookPage* page = root.GetPage(i))
            return page;
    }
    for (unsigned i = 0; i < root.GetCoverPageCount(); ++i) {
        if (BookPage* page = root.GetCoverPage(i))
            return page;
    }
    return nullptr;
}

// Ends the session on every way out: the document is closed, its changes
// dropped without the question about them (a session whose save failed has
// said so), and the document manager goes, before the toolkit is cleaned
// up.
class Session {
public:
    explicit Session(Application& app) : app_(app) {}
    ~Session()
    {
        if (document_) {
            document_->Modify(false);
            app_.GetDocumentManager()->CloseDocument(document_, true);
        }
        app_.SetDocumentManager(nullptr);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void SetDocument(BookDocument* document) { document_ = document; }

private:
    Application& app_;
    BookDocument* document_ = nullptr;
};

bool Submit(BookDocument* document, wxCommand* command)
{
    if (document->GetCommandProcessor()->Submit(command))
        return true;
    PrintErr(L"Der Schritt \"%s\" ist fehlgeschlagen.\n", command->GetName());
    return false;
}

int Run(const wxString& source, const wxString& target)
{
    auto* app = static_cast<Application*>(wxTheApp);
    if (!FillApplicationFromStage(*app, wxString::FromUTF8(VELLORA_STAGE_DIR))) {
        PrintErr(L"Die Installation in %s ist nicht lesbar.\n", VELLORA_STAGE_DIR);
        return 1;
    }
    SetMessageBoxSink([](const wxString& text, const wxString& caption, long style, wxWindow*) {
        PrintOut(L"[Meldung \"%s\"] %s\n", caption, text);
        return (style & wxYES_NO) ? wxNO : wxOK;
    });
    auto* manager = new wxDocManager;
    new wxDocTemplate(manager, app->GetAppDisplayName(), "*.vl", "", "vl", "Book Document",
                      "Single Page View", wxCLASSINFO(BookDocument), wxCLASSINFO(DummyView),
                      wxTEMPLATE_VISIBLE);
    manager->SetMaxDocsOpen(1);
    app->SetDocumentManager(std::unique_ptr<wxDocManager>(manager));
    Session session(*app);

    auto* document = static_cast<BookDocument*>(manager->CreateDocument(source, wxDOC_SILENT));
    if (!document) {
        PrintErr(L"%s lässt sich nicht öffnen:\n%s", source, GetBookFileError());
        return 1;
    }
    session.SetDocument(document);
    Report(L"geöffnet", document);

    BookPage* page = FirstPage(*document->GetBook()->GetRoot());
    if (!page) {
        PrintErr(L"%s hat keine Seite für die Textbox.\n", source);
        return 1;
    }
    auto box = std::make_unique<TextElement>(page->GetRoot(), 300, 300, 1200, 400);
    box->GetTextBlock().SetText(L"Neue Textbox");
    TextElement* text = box.get();
    if (!Submit(document, new CreateCommand(document, std::move(box), page)))
        return 1;
    Report(L"neue Textbox", document);
    if (!Submit(document, new MoveCommand(document, text, page, wxPoint(600, 900),
                                          text->GetSize(), text->GetAngle(),
                                          page->IndexOfElement(text))))
        return 1;
    Report(L"verschoben", document);
    if (!Submit(document, new DeleteCommand(document, text)))
        return 1;
    Report(L"gelöscht", document);
    document->GetCommandProcessor()->Undo();
    Report(L"rückgängig", document);
    document->GetCommandProcessor()->Undo();
    Report(L"rückgängig", document);
    document->GetCommandProcessor()->Redo();
    Report(L"wiederholt", document);

    if (!document->OnSaveDocument(target)) {
        PrintErr(L"Speichern unter %s fehlgeschlagen:\n%s", target, GetBookFileError());
        return 1;
    }
    Report(wxString::Format(L"gespeichert unter %s", target), document);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const wxString scratch = wxString::FromUTF8(CreateUniqueTempDirectory("doc-session"));
    setenv("XDG_DATA_HOME", std::string((scratch + "data/").utf8_str()).c_str(), 1);
    setenv("NO_AT_BRIDGE", "1", 0);
    wxApp::SetInstance(new Application);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "doc-session needs a display: run it under xvfb-run\n");
        return 1;
    }
    UseConsoleLog();
    const wxString source = argc > 1 ? AbsoluteBookPath(wxGetCwd(), wxString::FromUTF8(argv[1]))
                                     : wxString::FromUTF8(VELLORA_DEMO_BOOKS_DIR) +
                                           "/Fotobuch A4 Hardcover.vl";
    const wxString target = argc > 2 ? AbsoluteBookPath(wxGetCwd(), wxString::FromUTF8(argv[2]))
                                     : scratch + "Fotobuch (Sitzung).vl";
    const int result = Run(source, target);
    wxEntryCleanup();
    return result;
}
