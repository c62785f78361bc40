// Writes one demo book of every product kind (tools/DemoBookBuilder.h) as
// book files, and renders each book's first spread to a PNG for review.
// Run by the build after the libraries; the tests of model/ read its books.
// With "--set templates" it writes the template books of the demo template
// server instead, each beside copies of the pictures it uses, as a template
// package holds them.
//
// Usage: demo-books [--set demo|templates] [--out <folder>] [--pictures <folder>]
//                   [--stage <folder>] [--packager folder|path|name] [--png <folder>]
//                   [--only <file name>]
//   --set       demo: the demo books (default); templates: the template books,
//               pictures recorded by bare file name and copied beside them
//               (the packager is always "name")
//   --out       where the books go (default: ./demo-books or ./template-books)
//   --pictures  the demo pictures (default: <out>/../demo-pictures), or the
//               template server's pictures for the template books
//   --stage     the staged installation with "resource.db"
//   --packager  folder: pictures copied into "<book>.vl-Dateien" (default);
//               path: pictures recorded where they are;
//               name: pictures recorded by bare file name (books that travel
//               with their pictures in one served folder)
//   --png       also render each book's first spread into this folder
//   --only      write only the book of this file name

#include "foundation/SafeFileWriter.h"
#include "foundation/XMLWriter.h"
#include "model/BookNodeVisitor.h"
#include "model/BookPaths.h"
#include "model/FacingPages.h"
#include "model/ImageElement.h"
#include "model/SimpleBookPackager.h"
#include "model/SubdirBookPackager.h"
#include "render/OffscreenBuffer.h"
#include "render/AGGContext.h"
#include "tools/DemoBookBuilder.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>

namespace {

struct Options {
    wxString set = "demo";
    wxString out;
    wxString pictures;
    wxString stage = wxString::FromUTF8(VELLORA_STAGE_DIR);
    wxString packager; // default: "folder", for the template books "name"
    wxString png;
    wxString only;
};

bool ParseArguments(int argc, char** argv, Options* options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc)
            return false;
        const wxString value = wxString::FromUTF8(argv[++i]);
        if (name == "--set")
            options->set = value;
        else if (name == "--out")
            options->out = value;
        else if (name == "--pictures")
            options->pictures = value;
        else if (name == "--stage")
            options->stage = value;
        else if (name == "--packager")
            options->packager = value;
        else if (name == "--png")
            options->png = value;
        else if (name == "--only")
            options->only = value;
        else
            return false;
    }
    const bool templates = options->set == "templates";
    if (!templates && options->set != "demo")
        return false;
    if (options->out.empty())
        options->out = templates ? "template-books" : "demo-books";
    // The books' paths, and with them the picture paths they record, are
    // formed from this folder.
    options->out = AbsoluteBookPath(wxGetCwd(), options->out);
    if (options->out.length() > 1 && options->out.Last() == '/')
        options->out.RemoveLast();
    if (options->pictures.empty())
        options->pictures = options->out + "/../demo-pictures";
    if (options->packager.empty())
        options->packager = templates ? "name" : "folder";
    if (templates && options->packager != "name")
        return false;
    return options->packager == "folder" || options->packager == "path" ||
           options->packager == "name";
}

// The files of the pictures a book shows, each once.
class PictureFileCollector : public BookNodeVisitor {
public:
    void VisitImage(ImageElement* element) override
    {
        if (element != nullptr && !element->IsEmpty())
            files.insert(element->GetReference().GetSource()->GetFileName());
    }
    void VisitBackground(ImageElement* element) override { VisitImage(element); }

    std::set<wxString> files;
};

// Copies the book's pictures into `folder`, where its bare names find them.
bool CopyPicturesBeside(Book& book, const wxString& folder)
{
    PictureFileCollector collector;
    book.GetRoot()->Accept(collector);
    bool copied = true;
    for (const wxString& file : collector.files) {
        const wxString target = folder + "/" + file.AfterLast('/');
        if (!wxFileName(file).SameAs(wxFileName(target)) && !wxCopyFile(file, target, true)) {
            std::fprintf(stderr, "demo-books: cannot copy %s\n", file.utf8_str().data());
            copied = false;
        }
    }
    return copied;
}

std::unique_ptr<BookPackager> MakePackager(const Options& options, const wxString& bookPath)
{
    const wxString creator = "Vellora";
    const wxString version = "demo";
    if (options.packager == "folder") {
        const wxString folder = bookPath + "-Dateien";
        mkdir(folder.utf8_str(), 0755);
        return std::make_unique<SubdirBookPackager>(folder, creator, version);
    }
    return std::make_unique<SimpleBookPackager>(options.packager == "name", creator, version);
}

// Writes the book through the safe writer; the folder packager then removes
// pictures of earlier runs that the book no longer uses.
bool WriteBook(Book& book, const wxString& path, BookPackager& packager)
{
    SafeFileWriter file(path);
    bool written = false;
    {
        XMLWriter writer(file.GetStream());
        written = book.Save(writer, packager);
    }
    if (!written || packager.GetErrors().HasErrors() || !file.Commit()) {
        std::fprintf(stderr, "demo-books: cannot write %s\n%s", path.utf8_str().data(),
                     packager.GetErrors().GetText().utf8_str().data());
        return false;
    }
    packager.Finish();
    return true;
}

bool RenderFirstSpread(Book& book, const wxString& path)
{
    BookRoot* root = book.GetRoot();
    FacingPages* spread = root->GetCoverSpread();
    if (spread == nullptr || spread->GetPageCount() == 0)
        spread = root->GetSpread(0);
    if (spread == nullptr)
        return false;
    const int width = 1600;
    const wxSize size = spread->GetOuterSize();
    const int height = size.x > 0 ? std::max(50, int(double(width) * size.y / size.x)) : width / 2;
    OffscreenBuffer buffer;
    RenderContext* context = buffer.GetContext(wxRect(0, 0, width, height), wxColour(128, 128, 128));
    const int inset = width / 40;
    spread->Place(wxRect(inset, inset, width - 2 * inset, height - 2 * inset));
    spread->Render(*context, RenderPass::kPreview);
    return buffer.GetImage()->SaveFile(path, wxBITMAP_TYPE_PNG);
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseArguments(argc, argv, &options)) {
        std::fprintf(stderr,
                     "usage: %s [--set demo|templates] [--out <folder>] [--pictures <folder>] "
                     "[--stage <folder>] [--packager folder|path|name] [--png <folder>] "
                     "[--only <file name>]\n",
                     argv[0]);
        return 2;
    }
    wxApp::SetInstance(new wxApp);
    wxInitializer wx(argc, argv);
    if (!wx.IsOk()) {
        std::fprintf(stderr, "demo-books: cannot start wxWidgets\n");
        return 1;
    }
    if (!DemoBookBuilder::SetUpProcess(options.stage)) {
        std::fprintf(stderr, "demo-books: the staged installation is not usable: %s\n",
                     options.stage.utf8_str().data());
        return 1;
    }
    mkdir(options.out.utf8_str(), 0755);
    if (!options.png.empty())
        mkdir(options.png.utf8_str(), 0755);

    const bool templates = options.set == "templates";
    DemoBookBuilder builder(options.pictures);
    int failures = 0;
    for (const DemoBookBuilder::Entry& entry :
         templates ? DemoBookBuilder::GetTemplateBooks() : DemoBookBuilder::GetDemoBooks()) {
        const wxString fileName = wxString::FromUTF8(entry.fileName);
        if (!options.only.empty() && options.only != fileName)
            continue;
        RefPtr<Book> book = (builder.*entry.make)();
        if (!book) {
            std::fprintf(stderr, "demo-books: the staged client cannot make %s\n", entry.fileName);
            ++failures;
            continue;
        }
        const wxString path = options.out + "/" + fileName;
        std::unique_ptr<BookPackager> packager = MakePackager(options, path);
        if (!WriteBook(*book, path, *packager) ||
            (templates && !CopyPicturesBeside(*book, options.out))) {
            ++failures;
            continue;
        }
        std::printf("wrote %s\n", path.utf8_str().data());
        if (!options.png.empty()) {
            const wxString png = options.png + "/" + fileName.BeforeLast('.') + ".png";
            if (!RenderFirstSpread(*book, png)) {
                std::fprintf(stderr, "demo-books: cannot render %s\n", png.utf8_str().data());
                ++failures;
            }
        }
    }
    return failures ? 1 : 0;
}
