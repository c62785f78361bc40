#include "document/BookDocument.h"

#include "shell/Application.h"
#include "shell/MainWindowInterface.h"
#include "shell/ProductCreation.h"
#include "document/BookCommandProcessor.h"
#include "document/BookFileCheck.h"
#include "document/BookFileRegistry.h"
#include "document/PageCountRequest.h"
#include "document/PagesRemovedHint.h"
#include "foundation/MessageBox.h"
#include "model/Book.h"
#include "model/BookPage.h"

#include <wx/filename.h>
#include <wx/frame.h>

wxIMPLEMENT_DYNAMIC_CLASS(BookDocument, wxDocument);

namespace {

// Commands kept for undo.
constexpr int kCommandLimit = 10;

MainWindowInterface* GetMainWindow()
{
    Application* app = GetApplication();
    return app ? app->GetMainWindow() : nullptr;
}

wxWindow* GetMainFrame()
{
    MainWindowInterface* window = GetMainWindow();
    return window ? window->GetFrame() : nullptr;
}

void ShowBookFileError(const wxString& path, wxWindow* parent)
{
    ShowMessageBox(GetBookFileError(), path, wxOK | wxICON_EXCLAMATION, parent);
}

} // namespace

BookDocument::BookDocument() = default;

BookDocument::~BookDocument()
{
    if (book_)
        ReleaseBook(book_);
}

bool BookDocument::OnCreate(const wxString& path, long flags)
{
    sourcePath_ = (flags & wxDOC_NEW) ? path : wxString();
    return wxDocument::OnCreate(path, flags);
}

wxCommandProcessor* BookDocument::OnCreateCommandProcessor()
{
    return new BookCommandProcessor(this, kCommandLimit);
}

bool BookDocument::OnNewDocument()
{
    // The book first, its name after: the toolkit counts every name it
    // hands out, and a wizard the customer cancelled used one up, so that
    // the first new book of a run could be "Unbenannt2".
    Book* book = sourcePath_.empty() ? CreateBookWithWizard(GetMainWindow()).release()
                                     : LoadBookFrom(sourcePath_);
    if (!book)
        return false;
    TakeBook(book);
    if (!wxDocument::OnNewDocument())
        return false;
    Modify(true);
    if (MainWindowInterface* window = GetMainWindow())
        window->AttachDocument(this);
    UpdateAllViews();
    return true;
}

bool BookDocument::OnOpenDocument(const wxString& file)
{
    if (!wxDocument::OnOpenDocument(file))
        return false;
    if (CheckBookFiles(book_, GetDocumentWindow(), true) == kBookFilesChanged)
        Modify(true);
    if (MainWindowInterface* window = GetMainWindow())
        window->AttachDocument(this);
    UpdateAllViews();
    return true;
}

bool BookDocument::DoOpenDocument(const wxString& file)
{
    Book* book = LoadBookFile(file);
    if (!book) {
        ShowBookFileError(file, GetDocumentWindow());
        return false;
    }
    SetTitle(wxFileName(file).GetFullName());
    TakeBook(book);
    return true;
}

bool BookDocument::DoSaveDocument(const wxString& file)
{
    if (!book_ || CheckBookFiles(book_, GetDocumentWindow(), true) == kBookFilesUnusable)
        return false;
    const bool saved = SaveBookFile(book_, file);
    if (saved) {
        // Saved under a new name, the document is called after its file at
        // once: the toolkit's save-as renames it only after this, too late
        // for the main window's title.
        SetTitle(wxFileName(file).GetFullName());
        if (MainWindowInterface* window = GetMainWindow())
            window->UpdateTitle();
        if (!GetBookFileNotice().empty())
            ShowMessageBox(GetBookFileNotice(), file, wxOK | wxICON_WARNING, GetDocumentWindow());
    } else {
        ShowBookFileError(file, GetDocumentWindow());
    }
    return saved;
}

bool BookDocument::OnSaveModified()
{
    if (book_ && !IsModified() &&
        CheckBookFiles(book_, GetDocumentWindow(), true) == kBookFilesChanged)
        Modify(true);
    return wxDocument::OnSaveModified();
}

bool BookDocument::DeleteContents()
{
    TakeBook(nullptr);
    if (MainWindowInterface* window = GetMainWindow())
        window->DetachDocument(this);
    return true;
}

bool BookDocument::DeleteAllViews()
{
    for (wxList::compatibility_iterator node = m_documentViews.GetFirst(); node;
         node = node->GetNext()) {
        if (!static_cast<wxView*>(node->GetData())->Close())
            return false;
    }
    wxDocManager* manager = GetDocumentManager();
    const bool hadViews = !m_documentViews.empty();
    deletingViews_ = true;
    // A deleted view takes itself off the list (and a composite its
    // children), so only the list's first view is ever read.
    while (!m_documentViews.empty())
        delete static_cast<wxView*>(m_documentViews.GetFirst()->GetData());
    deletingViews_ = false;
    // As the toolkit does: the last view's going takes the document with it;
    // without views only a document its manager holds is deleted here.
    if (hadViews || (manager && manager->GetDocuments().Member(this)))
        delete this;
    return true;
}

void BookDocument::OnChangedViewList()
{
    if (!deletingViews_)
        wxDocument::OnChangedViewList();
}

Book* BookDocument::LoadBookFrom(const wxString& path)
{
    Book* book = LoadBookFile(path);
    if (!book)
        ShowBookFileError(path, GetDocumentWindow());
    return book;
}

void BookDocument::SetBook(Book* book)
{
    TakeBook(book);
}

void BookDocument::TakeBook(Book* book)
{
    if (book_)
        ReleaseBook(book_);
    copyList_.clear();
    book_ = book;
    if (book_)
        book_->FindImages();
}

void BookDocument::NotifyBookChanged()
{
    if (!book_)
        return;
    book_->FindImages();
    if (MainWindowInterface* window = GetMainWindow())
        window->UpdateUsedImageMarks(this);
}

bool BookDocument::CopyElements(const std::vector<Element*>& elements,
                                const wxPoint& pagePosition)
{
    if (elements.empty())
        return false;
    copyList_.clear();
    for (size_t i = 1; i < elements.size(); ++i) {
        if (elements[i]->GetContainer() != elements[i - 1]->GetContainer()) {
            ShowMessageBox(L"Sie können nur Elemente kopieren, die sich auf der selben "
                           L"Buchseite befinden.",
                           wxString(), wxOK | wxICON_INFORMATION, GetMainFrame());
            return false;
        }
    }
    for (Element* element : elements)
        copyList_.push_back(element->Clone(nullptr));
    copiedPagePosition_ = pagePosition;
    return true;
}

void BookDocument::ChangePageCount()
{
    Application* app = GetApplication();
    PriceModel* prices = app ? app->GetPriceModel() : nullptr;
    const AskPageCountFunction& ask = GetAskPageCount();
    if (!book_ || !prices || !ask)
        return;
    BookRoot* root = book_->GetRoot();
    const unsigned count = root->GetPageCount();
    PageCountChoice choice;
    if (!ask(*book_, *prices, GetMainFrame(), choice))
        return;

    if (choice.printPageNumbers != root->GetPageNumbers()) {
        root->SetPageNumbers(choice.printPageNumbers);
        Modify(true);
        UpdateAllViews();
    }
    // No row chosen: nothing to change (the dialog answers 0 then).
    const unsigned chosen = choice.pageCount;
    if (chosen == 0 || chosen == count)
        return;
    if (chosen < count) {
        const wxString question = wxString::Format(
            L"Wenn Sie fortfahren, werden die Seiten %u bis %u gelöscht. Sind Sie sicher?",
            chosen + 1, count);
        if (ShowMessageBox(question, wxString(), wxYES_NO | wxICON_QUESTION, GetMainFrame()) !=
            wxYES)
            return;
        // The removed pages take their boxes with them, which commands in
        // the history and the views' selections may still point to.
        GetCommandProcessor()->ClearCommands();
        root->RemoveLastPages(count - chosen);
        NotifyBookChanged();
        PagesRemovedHint removed;
        UpdateAllViews(nullptr, &removed);
    } else {
        for (unsigned n = count; n < chosen; ++n) {
            BookPage* page = book_->CreatePage().release();
            if (!root->AddPage(page)) {
                delete page;
                break;
            }
        }
        UpdateAllViews();
    }
    Modify(true);
    if (MainWindowInterface* window = GetMainWindow())
        window->ShowProductInfo(this);
}
