// What the editor view does with a drag from a chooser: a picture into an
// image box or behind a page, a content layout onto a page, a background of
// the format or a template background behind a page. Every refusal tells
// the user why (except for kinds no chooser sends) and changes nothing;
// every applied drop is one undo step.
#include "editor/EditorView.h"

#include "shell/TemplatePackageDownload.h"
#include "editor/EditorDecoratorStack.h"
#include "document/BookDataObject.h"
#include "document/BookDocument.h"
#include "document/BookEditor.h"
#include "foundation/MessageBox.h"
#include "foundation/UTF8.h"
#include "foundation/platform/FileSystem.h"
#include "model/Book.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/ElementContainer.h"
#include "model/ImageElement.h"
#include "model/Spine.h"
#include "model/TextElement.h"
#include "render/BuiltinObjects.h"
#include "render/RotatedImageProxy.h"
#include "resources/Background.h"
#include "resources/ContentLayout.h"
#include "resources/Cover.h"
#include "resources/FrameSet.h"
#include "resources/PageLayout.h"

#include <algorithm>

namespace {

enum DropKind : int32_t {
    kDropPicture = 2,
    kDropLayout = 3,
    kDropBackground = 4,
    kDropTemplateBackground = 6,
};

void Refuse(wxWindow* parent, const char* text)
{
    ShowMessageBox(wxString::FromUTF8(text), wxString(), wxOK | wxICON_EXCLAMATION, parent);
}

// A page that can show a background (not the spine), or null.
ElementContainer* AsPage(VisibleBookNode* node)
{
    auto* page = dynamic_cast<ElementContainer*>(node);
    return page && !dynamic_cast<Spine*>(page) ? page : nullptr;
}

// Only a regular file is opened: reading a FIFO or a device could block,
// and the path may come from another program. A missing file is no danger:
// it shows as the placeholder picture.
bool IsOpenable(const wxString& path)
{
    const FileKind kind = GetFileInfo(ToUTF8(path)).kind;
    return kind == FileKind::kNone || kind == FileKind::kRegular;
}

} // namespace

wxDragResult EditorView::OnDragOver(BookDataObject*, const wxPoint& point, wxDragResult)
{
    if (!editor_ || !GetCurrentNode())
        return wxDragNone;
    return HitTest(stack_->MapPoint(point)) ? wxDragCopy : wxDragNone;
}

wxDragResult EditorView::OnDrop(BookDataObject* data, const wxPoint& point, wxDragResult)
{
    if (!editor_ || !GetCurrentNode() || !data)
        return wxDragNone;
    const wxPoint mapped = stack_->MapPoint(point);
    switch (data->GetKind()) {
    case kDropPicture:
        return DropImage(data, mapped);
    case kDropLayout:
        return DropLayout(data, mapped);
    case kDropBackground:
        return DropBackground(data, mapped);
    case kDropTemplateBackground:
        return DropTemplateBackground(data, mapped);
    default:
        return wxDragNone;
    }
}

RefPtr<RotatedImageProxy> EditorView::MakeDroppedPicture(const wxString& path, const wxString& name,
                                                         bool upright)
{
    Book* book = editor_->GetDocument() ? editor_->GetDocument()->GetBook() : nullptr;
    if (!book)
        return RefPtr<RotatedImageProxy>();
    auto picture = MakeRef<RotatedImageProxy>(book->CreateImageProxy(path, name, wxBITMAP_TYPE_ANY));
    // An upside-down view shows the page turned: the picture is turned
    // along, so it stands upright on the page.
    if (upright && stack_->IsUpsideDown())
        picture->SetMirror(FindMirror("both"));
    return picture;
}

wxDragResult EditorView::DropImage(BookDataObject* data, const wxPoint& point)
{
    const wxString path = data->GetText();
    Book* book = editor_->GetDocument() ? editor_->GetDocument()->GetBook() : nullptr;
    if (path.empty() || !book || !IsOpenable(book->ResolvePicturePath(path)))
        return wxDragNone;
    VisibleBookNode* hit = HitTest(point);
    if (auto* box = dynamic_cast<ImageElement*>(hit)) {
        RefPtr<RotatedImageProxy> picture = MakeDroppedPicture(path, path, false);
        return picture && editor_->SetBoxImage(box, picture.get()) ? wxDragCopy : wxDragNone;
    }
    ElementContainer* page = AsPage(hit);
    if (!page) {
        Refuse(GetDialogParent(), "Sie können Bilder nicht auf Textboxen ziehen.");
        return wxDragNone;
    }
    ImageElement* background = page->GetBackgroundElement();
    if (!page->AllowsBackground() || !background) {
        Refuse(GetDialogParent(), "Bei der gewählten Bindung können Sie keine Hintergründe verwenden.");
        return wxDragNone;
    }
    RefPtr<RotatedImageProxy> picture = MakeDroppedPicture(path, "custom::" + path, true);
    if (!picture)
        return wxDragNone;
    if (!background->IsScalingAcceptable(picture->GetSize(), background->GetBorderWidth())) {
        // A format without a usable maxScaling counts as 1 instead of
        // dividing by zero.
        const int64_t scaling = std::max<int64_t>(1, GetMaxScaling());
        const wxSize inner = background->GetInnerSize();
        ShowMessageBox(wxString::Format(wxString::FromUTF8("Das gewählte Bild hat nicht die erforderliche "
                                                           "Auflösung.\r\nBitte wählen Sie ein Bild, das "
                                                           "mindestens %u Pixel breit und %u Pixel hoch ist."),
                                        unsigned(inner.x / scaling), unsigned(inner.y / scaling)),
                       wxString(), wxOK | wxICON_EXCLAMATION, GetDialogParent());
        return wxDragNone;
    }
    return editor_->PlaceBackgroundImage(page, picture.get()) ? wxDragCopy : wxDragNone;
}

wxDragResult EditorView::DropLayout(BookDataObject* data, const wxPoint& point)
{
    ElementContainer* page = AsPage(FindPageAt(point));
    PrintableArea* node = GetCurrentNode();
    if (!page || !node) {
        Refuse(GetDialogParent(), "Sie können Layouts nicht auf Bild- oder Textboxen ziehen.");
        return wxDragNone;
    }
    BookRoot* root = editor_->GetBookRoot();
    const PageLayout* layout = root ? root->GetPageLayout() : nullptr;
    const ContentLayout* content = layout ? layout->FindContentLayout(data->GetText()) : nullptr;
    const FrameSet* frames = content ? content->FindFrameSet(uint32_t(page->GetRangeMask())) : nullptr;
    if (!frames) {
        Refuse(GetDialogParent(), "Das Layout kann auf diese Seite nicht angewendet werden.");
        return wxDragNone;
    }
    ElementSelection boxes;
    const wxPoint origin = CollectPageElements(page, boxes);
    if (LayoutLacksFrames(boxes, frames)
        && ShowMessageBox(wxString::FromUTF8("Das neue Layout enthält nicht genug Boxen, um alle Ihre "
                                             "Eingaben aus dem aktuellen Layout zu übernehmen. Möchten Sie "
                                             "das neue Layout trotzdem anwenden?"),
                          wxString(), wxYES_NO | wxICON_QUESTION, GetDialogParent())
               != wxYES)
        return wxDragNone;
    double xScale = 1.0;
    double yScale = 1.0;
    auto* bookPage = dynamic_cast<BookPage*>(page);
    const int kind = bookPage ? bookPage->GetPageKind() : 0;
    const Cover* cover = root->GetCover();
    if ((kind == kPageFrontCover || kind == kPageBackCover) && cover
        && (frames->Matches(kRangeLeft) || frames->Matches(kRangeRight)) && layout->GetPageWidth() > 0
        && layout->GetPageHeight() > 0) {
        // An inner page's frames stretched to one cover page (not to the
        // whole cover with its spine).
        xScale = double(cover->GetPageWidth()) / layout->GetPageWidth();
        yScale = double(cover->GetPageHeight()) / layout->GetPageHeight();
    }
    editor_->GetSelection().clear();
    return editor_->ChangeLayout(node->GetContainer(), origin, boxes, frames, xScale, yScale) ? wxDragCopy
                                                                                                : wxDragNone;
}

ElementContainer* EditorView::BackgroundTarget(const wxPoint& point)
{
    ElementContainer* page = AsPage(HitTest(point));
    if (!page) {
        Refuse(GetDialogParent(), "Sie können Hintergründe nicht auf Bild- oder Textboxen ziehen.");
        return nullptr;
    }
    if (!page->AllowsBackground()) {
        Refuse(GetDialogParent(), "Bei der gewählten Bindung können Sie keine Hintergründe verwenden.");
        return nullptr;
    }
    return page;
}

wxDragResult EditorView::DropBackground(BookDataObject* data, const wxPoint& point)
{
    ElementContainer* page = BackgroundTarget(point);
    if (!page)
        return wxDragNone;
    BookRoot* root = editor_->GetBookRoot();
    const PageLayout* layout = root ? root->GetPageLayout() : nullptr;
    const Background* background = layout ? layout->FindBackground(data->GetText()) : nullptr;
    if (!background)
        return wxDragNone;
    if (background->GetType() == Background::kColour)
        return editor_->SetBackground(page, background->GetColour()) ? wxDragCopy : wxDragNone;
    RefPtr<RotatedImageProxy> picture =
        MakeDroppedPicture(background->GetContent(), background->GetContent(), true);
    return picture && editor_->PlaceBackgroundImage(page, picture.get()) ? wxDragCopy : wxDragNone;
}

wxDragResult EditorView::DropTemplateBackground(BookDataObject* data, const wxPoint& point)
{
    ElementContainer* page = BackgroundTarget(point);
    if (!page)
        return wxDragNone;
    const wxString path = data->GetText();
    // The catalogue knows only its own templates, which lie inside the
    // template folder: anything else is refused before any file is read.
    if (!DownloadTemplatePackageByName(GetDialogParent(), path, wxString::FromUTF8("diesen Hintergrund")))
        return wxDragNone;
    RefPtr<RotatedImageProxy> picture = MakeDroppedPicture(path, path, true);
    return picture && editor_->PlaceBackgroundImage(page, picture.get()) ? wxDragCopy : wxDragNone;
}

wxDragResult EditorView::DropText(BookDataObject* data, const wxPoint& point)
{
    if (auto* box = dynamic_cast<TextElement*>(HitTest(point)))
        return editor_->SetBoxText(box, data->GetText()) ? wxDragCopy : wxDragNone;
    Refuse(GetDialogParent(), "Sie können Texte nur auf Textboxen ziehen.");
    return wxDragNone;
}
