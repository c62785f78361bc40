#include "tests/support/FirstShownPage.h"

#include "editor/EditorView.h"
#include "model/ElementContainer.h"
#include "model/FacingPages.h"
#include "model/PrintableArea.h"

namespace {

// The range bits of a front cover page and of a first page.
constexpr int kFrontOrFirst = 16 | 1;

} // namespace

ElementContainer* FirstShownPage(EditorView& view)
{
    PrintableArea* node = view.GetCurrentNode();
    auto* spread = dynamic_cast<FacingPages*>(node);
    if (!spread)
        return node ? node->GetContainer() : nullptr;
    for (ElementContainer* page : {spread->GetRightPage(), spread->GetLeftPage()}) {
        if (page && (page->GetRangeMask() & kFrontOrFirst) != 0)
            return page;
    }
    return spread->GetLeftPage() ? spread->GetLeftPage() : spread->GetRightPage();
}
