#include "model/ClipArtGraphics.h"

#include "resources/ResourceStore.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

struct GraphicTable {
    std::mutex mutex;
    std::map<wxString, std::unique_ptr<Graphic>> graphics;
};

GraphicTable& Table()
{
    // Never destroyed: boxes of books still alive at exit point into it, and
    // the graphics' own clean-up must not run after the resource store's.
    static GraphicTable* table = new GraphicTable;
    return *table;
}

} // namespace

Graphic* GetSharedGraphic(const wxString& name)
{
    if (name.empty())
        return nullptr;
    GraphicTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto found = table.graphics.find(name);
    if (found != table.graphics.end())
        return found->second.get();
    std::unique_ptr<Graphic> graphic = ResourceStore::CreateGraphic(name);
    if (!graphic)
        return nullptr;
    Graphic* made = graphic.get();
    table.graphics.emplace(name, std::move(graphic));
    return made;
}

size_t GetSharedGraphicCount()
{
    GraphicTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    return table.graphics.size();
}
