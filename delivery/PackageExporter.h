// Writes the order package of one product: a zip file in the temporary
// folder or the one given (name prefix "vlt", mode 0600) holding, in this order,
//   "book.dat"       the book in its transfer form, pictures named
//                    "image<n>.img" (written at preparation),
//   "book.vl.orig"   the saved book file, byte for byte (only for a book
//                    that has a file),
//   "image<n>.img"   each picture file the book data names, byte for byte,
//                    n counting from 0 in the order the book met them.
// Every entry is deflated at level 6 and named in UTF-8; archives beyond
// 4 GiB, and entries of that size, come out in the Zip64 form. The pictures
// are deflated ahead of their steps on worker threads, a few at a time, and
// copied into the package in order.
//
// Steps: step 0 adds "book.dat" (and "book.vl.orig"), step k >= 1 the
// picture k-1. Messages: 1001 (preparation: no book-data file), 1002
// (begin: no package file), 1003 (finish: the file reports an error), 1005
// and 1006 (step 0), 1007 (a picture, with its step). The package is the
// only output file; the book-data file goes with the exporter.
#pragma once

#include "delivery/Exporter.h"

#include <deque>
#include <future>
#include <memory>
#include <string>

class TempFile;
class WorkerPool;
class TransferBookPackager;
class wxFileOutputStream;
class wxZipOutputStream;

class PackageExporter : public Exporter {
public:
    // The book is borrowed and must outlive the exporter. The creator name
    // and version are recorded in the book data (OrderExport passes the
    // application's display name and the program version).
    PackageExporter(Book* book, const wxString& creatorName, const wxString& creatorVersion);
    ~PackageExporter() override;

    // The folder (ending with '/') for the package, the book data and the
    // pictures made for it, instead of the temporary folder: an order
    // export's own folder. Call it before the preparation.
    void SetTempFolder(const wxString& folder) { tempFolder_ = folder; }

    // The pictures the preparation collected, plus 1.
    int GetStepCount() override;

protected:
    // Saves the book data with a fresh packager (so a preparation tried
    // again starts clean) that tells `monitor` "Verarbeite Bild <n>" per
    // picture; then "Bestellung wird vorbereitet".
    bool DoPrepare(ProgressMonitor* monitor) override;
    bool DoBegin() override;
    bool DoFinish() override;
    // Closes the streams; the incomplete package stays listed.
    void DoAbort() override;
    bool ExportStep() override;

private:
    bool AddBookData();
    bool AddPicture(unsigned picture);
    // Queues the pictures after those packed or being packed, up to a few
    // ahead of the step that needs them.
    void PackAhead();
    // Adds the file at `path` as the next entry.
    bool AddEntry(const wxString& path, const wxString& name);
    void CloseStreams();

    wxString creatorName_;
    wxString creatorVersion_;
    wxString tempFolder_; // empty: the temporary folder
    std::unique_ptr<TransferBookPackager> packager_;
    std::unique_ptr<TempFile> bookData_;
    // Open between begin and finish or abort only.
    std::unique_ptr<wxFileOutputStream> fileStream_;
    std::unique_ptr<wxZipOutputStream> zipStream_;
    // The pictures from `firstPacked_` on, packed or being packed (each a
    // zip archive of its one entry; empty when not packed).
    std::deque<std::future<std::string>> packed_;
    unsigned firstPacked_ = 0;
    // Last: it goes first, dropping the jobs not started.
    std::unique_ptr<WorkerPool> packers_;
};
