#include "model/PersistenceStrategy.h"

#include "foundation/FileErrorTexts.h"
#include "foundation/SafeFileWriter.h"
#include "foundation/StatefulParser.h"
#include "foundation/UTF8.h"
#include "foundation/XMLWriter.h"
#include "foundation/platform/FileStatusScope.h"
#include "foundation/platform/FileSystem.h"
#include "foundation/platform/FolderLock.h"
#include "foundation/platform/Paths.h"
#include "model/BookParser.h"
#include "model/BookPaths.h"
#include "model/StoredPictures.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/wfstream.h>

namespace {

// Why the book file could not be saved in `folder`: the cause when the
// customer can act on it (a full disk, a read-only one), else the plain
// fact.
wxString CannotSaveText(int error, const wxString& folder)
{
    const wxString cause = WriteFailureText(error, folder);
    return cause.empty() ? wxString::FromUTF8("Die Datei kann nicht gespeichert werden.") : cause;
}

// The book is saved, but the file it replaced did not become the backup,
// which is therefore older than the customer believes.
wxString PreviousNotKeptText(int error, const wxString& backupPath)
{
    wxString text = wxString::Format(
        wxString::FromUTF8("Das Buch wurde gespeichert, aber seine vorige Fassung konnte nicht "
                           "als Sicherung %s aufbewahrt werden."),
        backupPath);
    const wxString cause =
        WriteFailureText(error, wxFileName(backupPath).GetPath(wxPATH_GET_VOLUME, wxPATH_UNIX));
    if (!cause.empty())
        text += "\r\n" + cause;
    return text;
}

// The book is in place, but the disk did not take its name (or its
// backup's) for good: a power cut could still bring the previous file back.
wxString NotWrittenOutText(int error, const wxString& folder)
{
    wxString text = wxString::Format(
        wxString::FromUTF8("Das Buch wurde gespeichert, aber der Datenträger hat nicht bestätigt, "
                           "dass es im Ordner %s dauerhaft angekommen ist. Bitte speichern Sie "
                           "es noch einmal, bevor Sie den Rechner ausschalten oder den "
                           "Datenträger entfernen."),
        folder);
    const wxString cause = WriteFailureText(error, folder);
    if (!cause.empty())
        text += "\r\n" + cause;
    return text;
}

wxString CannotOpenText()
{
    return wxGetTranslation("Sorry, could not open this file.", "vellora");
}

// A file or a link, which is not followed.
bool PathExists(const wxString& path)
{
    const FileKind kind = GetEntryInfo(ToUTF8(path)).kind;
    return kind == FileKind::kRegular || kind == FileKind::kLink;
}

} // namespace

PersistenceStrategy::PersistenceStrategy(BookFactory* factory, const wxString& path,
                                         std::unique_ptr<BookPackager> packager)
    : path_(AbsoluteBookPath(wxString::FromUTF8(GetWorkingFolder()), path)), packager_(std::move(packager)),
      factory_(factory)
{
}

PersistenceStrategy::~PersistenceStrategy() = default;

bool PersistenceStrategy::PrepareSave()
{
    return true;
}

bool PersistenceStrategy::RemoveExtraFiles()
{
    return true;
}

wxString PersistenceStrategy::MakeBackupPath(const wxString& folder) const
{
    const wxFileName file(path_);
    wxString name = file.GetName() + ".vorher";
    if (file.HasExt())
        name += "." + file.GetExt();
    return folder + name;
}

wxString PersistenceStrategy::GetFolder() const
{
    return wxFileName(path_).GetPath(wxPATH_GET_VOLUME, wxPATH_UNIX);
}

bool PersistenceStrategy::SaveBook(Book& book)
{
    // Saves in other processes (another designer, books in the same folder)
    // write beside this one; what an interrupted save left is tidied, and
    // unused pictures removed, only while no other save runs here.
    const wxString folder = GetFolder();
    FolderLock lock(folder);
    const bool alone = lock.TryExclusive();
    if (!PrepareSave())
        return false;
    const wxString backupPath = GetBackupPath();
    ErrorList& errors = packager_->GetErrors();
    // A save killed between its steps left hidden files beside the book,
    // the previous version perhaps only among them: it becomes the backup
    // before this save makes the book the backup.
    if (alone)
        SafeFileWriter::TidyInterrupted(path_, backupPath);
    lock.Share();

    // Everything goes to a temporary file beside the book first; the old
    // file and its backup are not touched until the new one is complete.
    SafeFileWriter file(path_);
    if (!file.IsOk()) {
        errors.Add(CannotSaveText(file.GetErrorNumber(), folder));
        return false;
    }
    // The times refreshed here and the writer's check that each picture
    // exists come from one look at each file.
    FileStatusScope files;
    book.RefreshImages();
    bool good;
    // The boxes whose pictures were copied show the copies only once the
    // book that names them has taken its place: after a failure the book in
    // memory still names the pictures it named, which are all still there.
    StoredPictures stored;
    {
        XMLWriter writer(file.GetStream());
        good = book.Save(writer, *packager_, &stored);
    }
    // Any message (a picture that cannot be loaded or copied) fails the
    // save, and so does a byte that cannot reach the file (no room, a size
    // limit), before the previous file or its backup is touched. The
    // previous file becomes the backup (replacing an older one) only once
    // the new file has taken its place.
    // The pictures the book names are on the disk before the book is: a
    // power cut after the commit must not leave a book whose copies were
    // still in memory.
    good = good && file.GetStream().IsOk() && !errors.HasErrors() && packager_->SyncToDisk() &&
           file.CommitKeepingPrevious(backupPath);
    if (!good) {
        // The pictures copied for the failed save go again.
        packager_->Abandon();
        if (!errors.HasErrors())
            errors.Add(CannotSaveText(file.GetErrorNumber(), folder));
        return false;
    }
    stored.Apply(book.GetImageFactory());
    if (!file.KeptPrevious())
        errors.Add(PreviousNotKeptText(file.GetBackupErrorNumber(), backupPath));
    if (!file.FolderSynced())
        errors.Add(NotWrittenOutText(file.GetFolderSyncErrorNumber(), folder));
    if (lock.TryExclusive())
        packager_->Finish();
    return true;
}

RefPtr<Book> PersistenceStrategy::LoadBook()
{
    ErrorList& errors = packager_->GetErrors();
    // Relative picture paths resolve against the book's folder, which is
    // handed to the reader: the process's working folder stays as it is.
    // The folder is looked at first: once the file is open, its folder can
    // always be entered, and a book in a folder that is gone or is no folder
    // is reported as such.
    const wxString folder =
        wxFileName(path_).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR, wxPATH_UNIX);
    if (!folder.empty() && !CanEnterFolder(ToUTF8(folder))) {
        errors.Add(wxString::Format(wxString::FromUTF8("Fehler beim Öffnen des Verzeichnisses %s"),
                                    folder));
        return RefPtr<Book>();
    }
    wxFileInputStream stream(path_);
    if (!stream.IsOk()) {
        errors.Add(CannotOpenText());
        return RefPtr<Book>();
    }
    BookParser reader(factory_);
    if (pictureFolder_.empty())
        reader.SetBookPath(path_);
    else
        reader.ConfinePicturesTo(pictureFolder_);
    StatefulParser parser(&reader);
    RefPtr<Book> book;
    if (parser.Parse(stream))
        book = reader.GetBook();
    errors.Append(reader.GetErrors());
    return book;
}

bool PersistenceStrategy::Remove()
{
    if (!PathExists(path_))
        return true;
    if (!RemoveFile(ToUTF8(path_)))
        return false;
    return RemoveExtraFiles();
}
