// The pass a book node is drawn in. Which view draws decides what a node
// shows beside what is printed (the layout chooser's sample texts, the
// editing view's frames of empty boxes and its marks) and whether a node
// stays within its drawn rectangle. The passes that draw on the screen come
// first, in this order; output drawing (order packages, pictures of pages,
// the text-box pictures the saver keeps) comes last.
#pragma once

enum class RenderPass {
    kLayoutPreview, // the layout chooser's previews
    kEditor,        // the editing view
    kOverview,      // the page overview and the background chooser's previews
    kPreview,       // the read-only preview ("Vorschau")
    kOutput,        // drawing for output
};

// Every pass, in order.
constexpr RenderPass kRenderPasses[] = {RenderPass::kLayoutPreview, RenderPass::kEditor,
                                        RenderPass::kOverview, RenderPass::kPreview,
                                        RenderPass::kOutput};

// Every pass but output drawing.
constexpr bool IsScreenPass(RenderPass pass)
{
    return pass <= RenderPass::kPreview;
}
