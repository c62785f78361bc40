/*
 * Builds the text by testing the dynamic type of each view. Dump calls itself for the two children
 * of a composite and passes a single view's navigation and decorator stack to DumpStack. Nothing
 * is changed, and neither the view nor a composite's children may be null.
 */
#include "tests/products/ViewDump.h"

#include "editor/EditorDecoratorStack.h"
#include "editor/EditorView.h"
#include "editor/LegendDecorator.h"
#include "editor/LegendStrategy.h"
#include "editor/MetaView.h"
#include "editor/NavigationStrategy.h"
#include "editor/ReadonlyView.h"
#include "editor/SelectionDecorator.h"
#include "model/DecoratorStack.h"
#include "calendar/CalendarDecorator.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace {

// Gives the dynamic class of a polymorphic object, even through a base reference.
template <class T>
std::string ClassName(const T& object)
{
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status);
    // If demangling fails, name is null; the raw type name is used and freeing null does nothing.
    std::string result = status == 0 ? name : typeid(object).name();
    std::free(name);
    return result;
}

// "<navigation> <caption band>(<legend>)[ remembered][ selection]
// calendar<preview mode>", the decorators from the outermost inwards.
std::string DumpStack(const NavigationStrategy& navigation, const DecoratorStack& stack,
                      const LegendDecorator* remembered = nullptr)
{
    std::string dump = ClassName(navigation);
    for (PrintableArea* area = stack.GetOutermost(); area != nullptr;) {
        auto* decorator = dynamic_cast<RenderableDecorator*>(area);
        // The first area that is no decorator ends the chain.
        if (decorator == nullptr)
            break;
        if (auto* legend = dynamic_cast<LegendDecorator*>(decorator))
            dump += " " + ClassName(*legend) + "(" + ClassName(*legend->GetLegend()) + ")" +
                    (legend == remembered ? " remembered" : "");
        else if (dynamic_cast<SelectionDecorator*>(decorator))
            dump += " selection";
        else if (auto* calendar = dynamic_cast<CalendarDecorator*>(decorator))
            dump += " calendar" + std::to_string(calendar->GetPreviewMode());
        area = decorator->GetInner();
    }
    return dump;
}

} // namespace

std::string Dump(BookView* view)
{
    if (auto* meta = dynamic_cast<MetaView*>(view)) {
        return ClassName(*view) + (meta->OwnsChildren() ? " owns [" : " [") +
               Dump(meta->GetFirstChild()) + " | " + Dump(meta->GetSecondChild()) + "]";
    }
    if (auto* readonly = dynamic_cast<ReadonlyView*>(view))
        return ClassName(*view) + " " + DumpStack(*readonly->GetNavigation(), *readonly->GetDecoratorStack());
    if (auto* editor = dynamic_cast<EditorView*>(view)) {
        const EditorDecoratorStack& stack = *editor->GetDecoratorStack();
        return ClassName(*view) + " " + DumpStack(*editor->GetNavigation(), stack, stack.GetLegend());
    }
    return ClassName(*view);
}
