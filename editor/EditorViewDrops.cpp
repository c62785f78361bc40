// What the editor view does with a drag from a chooser: it finds what lies
// under the point, asks the drop rules what the drop becomes, tells the user
// a refusal or asks the rules' question, and carries the change out. Every
// applied drop is one undo step.
#include "editor/EditorView.h"

#include "shell/TemplatePackageDownload.h"
#include "editor/EditorDecoratorStack.h"
#include "document/BookDataObject.h"
#include "document/BookDocument.h"
#include "document/BookEditor.h"
#include "document/DropRules.h"
#include "foundation/MessageBox.h"
#include "model/PrintableArea.h"
#include "render/RotatedImageProxy.h"

namespace {

// OnDrop compares these values with the number the dragged data reports, so each must equal what
// the drag source sends. A kind without an entry here ends as wxDragNone.
enum DropKind : int32_t {
    kDropPicture = 2,
    kDropLayout = 3,
    kDropBackground = 4,
    kDropTemplateBackground = 6,
};

} // namespace

// This only tests whether something lies under the pointer and does not ask the drop rules. A copy
// cursor can therefore still be followed by a refusal in OnDrop.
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
    // The point is mapped once, here. The functions below expect a mapped point and hand it on
    // unchanged, so mapping again further down would shift the hit.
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

// All kinds of drop share this path. The rule is a member function of DropRules that turns the
// text into a decision, and the decision names one change and holds the values it needs. The
// result is wxDragCopy only if the editor reports that the change was made.
wxDragResult EditorView::Drop(DropRule rule, const wxString& text, const wxPoint& point)
{
    DropSite site;
    site.node = GetCurrentNode();
    site.hit = HitTest(point);
    site.page = FindPageAt(point);
    site.upsideDown = stack_->IsUpsideDown();
    site.collectPageBoxes = [this](ElementContainer* page, ElementSelection& boxes) {
        return CollectPageElements(page, boxes);
    };
    BookDocument* document = editor_->GetDocument();
    // Without a document the rules get a null book. The site is moved into them, so it must not be
    // read after this line.
    const DropRules rules(document ? document->GetBook() : nullptr, std::move(site));
    const DropDecision decision = (rules.*rule)(text);

    wxWindow* parent = GetDialogParent();
    bool done = false;
    switch (decision.change) {
    case DropDecision::kRefused:
        // A refusal without a text ends the drop silently.
        if (!decision.refusal.empty())
            ShowMessageBox(decision.refusal, wxString(), wxOK | wxICON_EXCLAMATION, parent);
        return wxDragNone;
    case DropDecision::kBoxPicture:
        // The picture is tested first, so the editor is not called without one and the drop ends
        // as wxDragNone. The decision keeps its reference until this function returns.
        done = decision.picture && editor_->SetBoxImage(decision.imageBox, decision.picture.get());
        break;
    case DropDecision::kBackgroundPicture:
        done = decision.picture && editor_->PlaceBackgroundImage(decision.page, decision.picture.get());
        break;
    case DropDecision::kTemplateBackground: {
        // The catalogue knows only its own templates, which lie inside the
        // template folder: anything else is refused before any file is read.
        if (!DownloadTemplatePackageByName(parent, decision.path,
                                           wxString::FromUTF8("diesen Hintergrund")))
            return wxDragNone;
        // The picture is made only after the download step has succeeded, because it is built from
        // that same path.
        RefPtr<RotatedImageProxy> picture = rules.MakePicture(decision.path, decision.path, true);
        done = picture && editor_->PlaceBackgroundImage(decision.page, picture.get());
        break;
    }
    case DropDecision::kBackgroundColour:
        done = editor_->SetBackground(decision.page, decision.colour);
        break;
    case DropDecision::kLayout:
        if (!decision.question.empty()
            && ShowMessageBox(decision.question, wxString(), wxYES_NO | wxICON_QUESTION, parent) != wxYES)
            return wxDragNone;
        // The selection is emptied only once any question has been answered with yes, so another
        // answer leaves it as it was.
        editor_->GetSelection().clear();
        done = editor_->ChangeLayout(decision.container, decision.origin, decision.boxes,
                                     decision.frames, decision.xScale, decision.yScale);
        break;
    case DropDecision::kBoxText:
        done = editor_->SetBoxText(decision.textBox, decision.text);
        break;
    }
    return done ? wxDragCopy : wxDragNone;
}

wxDragResult EditorView::DropImage(BookDataObject* data, const wxPoint& point)
{
    return Drop(&DropRules::Picture, data->GetText(), point);
}

wxDragResult EditorView::DropLayout(BookDataObject* data, const wxPoint& point)
{
    return Drop(&DropRules::Layout, data->GetText(), point);
}

wxDragResult EditorView::DropBackground(BookDataObject* data, const wxPoint& point)
{
    return Drop(&DropRules::Background, data->GetText(), point);
}

wxDragResult EditorView::DropTemplateBackground(BookDataObject* data, const wxPoint& point)
{
    return Drop(&DropRules::TemplateBackground, data->GetText(), point);
}

// OnDrop has no case that leads here, so a caller must itself bring an already mapped point, data
// that is not null and a view with an editor.
wxDragResult EditorView::DropText(BookDataObject* data, const wxPoint& point)
{
    return Drop(&DropRules::Text, data->GetText(), point);
}
