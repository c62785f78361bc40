/*
 * Gathers frame sets whose ranges add up to the layout's own, picks one by page mask and checks
 * that they all agree box by box.
 */
#include "resources/ContentLayout.h"

wxIMPLEMENT_CLASS(ContentLayout, NamedObject);

ContentLayout::ContentLayout(const wxString& name, const wxString& displayName,
                             const wxString& groupName)
    : NamedObject(name, displayName), groupName_(groupName)
{
}

void ContentLayout::AddFrameSet(std::unique_ptr<FrameSet> frameSet)
{
    // The range is read before the move, which leaves the pointer null.
    AddRange(frameSet->GetRange());
    frameSets_.Add(std::move(frameSet));
}

const FrameSet* ContentLayout::FindFrameSet(uint32_t mask) const
{
    for (const FrameSet& frameSet : frameSets_) {
        if (frameSet.Matches(mask))
            return &frameSet;
    }
    return nullptr;
}

bool ContentLayout::IsValid() const
{
    const FrameSet* first = frameSets_.GetFirst();
    if (first == nullptr)
        return false;
    // The first set is the model; comparing sizes first keeps the index below within both lists.
    const std::vector<Frame>& model = first->GetFrames();
    for (const FrameSet& frameSet : frameSets_) {
        const std::vector<Frame>& frames = frameSet.GetFrames();
        if (frames.size() != model.size())
            return false;
        for (size_t i = 0; i < frames.size(); ++i) {
            if (frames[i].type != model[i].type)
                return false;
        }
    }
    return true;
}
