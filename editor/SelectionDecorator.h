// The overlay that shows the editor's selection: over the drawn page, the
// eight handles around every selected box, turned with the box. A single
// selected box gets black squares outlined white and the rotation marks at
// its corners; a group gets white squares outlined black and no marks, as
// a group cannot be turned.
#pragma once

#include "model/SimpleDecorator.h"

class BookEditor;

class SelectionDecorator : public SimpleDecorator {
public:
    // The editor is borrowed; its document's book root is the decorator's.
    explicit SelectionDecorator(BookEditor* editor);

    // The inner area, then the handles of each selected box in selection
    // order, at the box's frame as last placed. False without inner area.
    bool Render(RenderContext& context, RenderPass pass) override;

private:
    BookEditor* editor_;
};
