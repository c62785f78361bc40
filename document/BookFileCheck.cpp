/*
 * Tests a book's pictures and then its fonts, reports the first kind of trouble found in a message
 * box, and sums up the outcome as one result code. Missing pictures come before changed ones, and
 * fonts are looked at only once neither is left. In interactive use the picture test runs in a
 * loop: the user names a folder, the book's paths are rewritten to it, and the whole test starts
 * again. A silent check asks nothing and leaves paths and images as they are.
 */
#include "document/BookFileCheck.h"

#include "foundation/MessageBox.h"
#include "foundation/platform/UserFolders.h"
#include "model/Book.h"
#include "model/PicturePaths.h"

#include <wx/filedlg.h>

namespace {

constexpr size_t kListedNames = 10;

// Lets the user find the first missing picture; the folder of the chosen
// file, or "" when cancelled. The dialog starts in the user's home folder,
// the working folder the designer would have made it, not in the folder
// the program was started from.
wxString AskNewFolder(const wxString& missing, wxWindow* parent)
{
    const wxString name = GetPictureFileName(missing);
    const wxString extension = name.Contains('.') ? name.AfterLast('.') : wxString();
    // For "a.jpg" the filter becomes "*.jpg", shown under the label "a.jpg"; a name without a dot
    // gets "*.*".
    const wxString pattern = extension.empty() ? wxString("*.*") : "*." + extension;
    wxFileDialog dialog(parent,
                        wxString::Format(L"Bitte geben Sie das Verzeichnis an, in dem sich %s "
                                         L"befindet",
                                         name),
                        GetHomeFolder(), name, name + "|" + pattern, wxFD_OPEN | wxFD_FILE_MUST_EXIST,
                        wxDefaultPosition, wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    // GTK's chooser may name no file when it answered before reading the
    // folder; its folder is known at once.
    const wxString chosen = dialog.GetPath();
    // Only the folder counts, so the user may pick another picture of the same type that lies
    // beside the missing one.
    return chosen.empty() ? dialog.GetDirectory() : GetPictureFolder(chosen);
}

} // namespace

void AppendNameList(const std::vector<wxString>& names, wxString& text)
{
    // With 12 names this writes ten lines and then the dots; with exactly ten, no dots follow.
    for (size_t i = 0; i < names.size() && i < kListedNames; ++i)
        text << names[i] << "\r\n";
    if (names.size() > kListedNames)
        text << "...\r\n";
}

int CheckBookFiles(Book* book, wxWindow* parent, bool interactive)
{
    const wxString caption = book->GetPath();
    const long exclamation = wxOK | wxICON_EXCLAMATION;
    bool relocated = false;
    // Leaves by a return, or by the break once nothing is missing or changed. Both lists are made
    // afresh in each round, so findings from before a relocation do not linger.
    for (;;) {
        std::vector<wxString> missing;
        std::vector<wxString> changed;
        book->CheckImages(&missing, &changed);

        if (!missing.empty()) {
            wxString text(L"Folgende Bilder konnten nicht gefunden werden:\r\n\r\n");
            AppendNameList(missing, text);
            text << L"Mögliche Ursachen sind:\r\n"
                    L"- Die Bilder wurden nachträglich in einen anderen Ordner verschoben.\r\n"
                    L"- Die Bilder liegen auf einem externen Datenspeicher, der nicht zur "
                    L"Verfügung steht.\r\n"
                    L"- Sie haben neue Namen für die Bilder vergeben.";
            if (!interactive) {
                ShowMessageBox(text, caption, exclamation, parent);
                return kBookFilesUnusable;
            }
            text << L"\r\nMöchten Sie den neuen Ort der Bilder angeben?";
            if (ShowMessageBox(text, caption, wxYES_NO | wxICON_QUESTION, parent) != wxYES)
                return kBookFilesUnusable;
            const wxString folder = AskNewFolder(missing.front(), parent);
            if (folder.empty())
                return kBookFilesUnusable;
            // Swaps the folder of the first missing picture only. If pictures are gone from two
            // folders, the next round still finds the second one's missing and asks again. A wrong
            // answer likewise leads back to the question until the user declines or cancels.
            book->ReplacePaths(GetPictureFolder(missing.front()), folder);
            relocated = true;
            continue;
        }

        if (!changed.empty()) {
            wxString text(L"Folgende Bilddateien haben Sie verändert:\r\n\r\n");
            AppendNameList(changed, text);
            if (interactive) {
                // Comes before the message, which tells the user that the crops have already been
                // corrected.
                book->RefreshImages();
                text << L"\r\nSie haben eventuell einige Ihre Fotos nachträglich optimiert. "
                        L"Das Programm hat den Ausschnitt dieser Bilder korrigiert.\r\n"
                        L"Falls Sie Änderungen vorgenommen haben, prüfen Sie bitte diese "
                        L"Bildboxen oder Hintergründe noch einmal.";
                ShowMessageBox(text, caption, exclamation, parent);
                return kBookFilesChanged;
            }
            text << L"\r\nBitte öffnen Sie dieses Dokument erneut und prüfen Sie diese "
                    L"Bildboxen oder Hintergründe noch einmal.";
            ShowMessageBox(text, caption, exclamation, parent);
            return kBookFilesUnusable;
        }
        break;
    }

    std::vector<wxString> fonts;
    book->CheckFonts(&fonts);
    if (!fonts.empty()) {
        wxString text(L"Folgende Schriftarten konnten nicht gefunden werden:\r\n\r\n");
        AppendNameList(fonts, text);
        text << L"\r\nBitte überprüfen Sie die Textboxen und wählen Sie eine andere Schriftart.";
        ShowMessageBox(text, caption, exclamation, parent);
        return kBookFilesUnusable;
    }
    // The last round found nothing wrong, but an earlier one may have rewritten paths; the flag
    // carries that to the caller.
    return relocated ? kBookFilesChanged : kBookFilesFine;
}
