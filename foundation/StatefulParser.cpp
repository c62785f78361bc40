#include "foundation/StatefulParser.h"

#include "foundation/ParserDelegate.h"

StatefulParser::StatefulParser(ParserDelegate* root)
{
    stack_.push_back({0, root});
}

void StatefulParser::StartElement(const wxString& name, const wxArrayString& attributes)
{
    if (skipDepth_ != 0) {
        ++skipDepth_;
        return;
    }
    const ParserStackEntry top = stack_.back();
    if (top.delegate == nullptr) {
        skipDepth_ = 1;
        return;
    }
    ParserDelegate* child = nullptr;
    const int32_t next = top.delegate->StartElement(top.state, name, attributes, child);
    if (next == 0) {
        // A child handed out together with 0 is ignored.
        skipDepth_ = 1;
        return;
    }
    stack_.push_back({next, top.delegate});
    if (child != nullptr && child != top.delegate) {
        // The child's first event is the start tag of the element it was
        // given. It is pushed even when it answers 0: its later events then
        // arrive with state 0.
        ParserDelegate* ignored = nullptr;
        const int32_t first = child->StartElement(0, name, attributes, ignored);
        stack_.push_back({first, child});
    }
}

void StatefulParser::EndElement(const wxString& name)
{
    if (skipDepth_ != 0) {
        --skipDepth_;
        return;
    }
    // The bottom entry belongs to the document level and stays.
    if (stack_.size() < 2)
        return;
    const ParserStackEntry top = stack_.back();
    top.delegate->EndElement(top.state, name);
    stack_.pop_back();
    // A child's sub-tree ends here: the parent hears the same end tag with
    // the state it returned for the element.
    if (stack_.size() >= 2 && stack_.back().delegate != top.delegate) {
        const ParserStackEntry parent = stack_.back();
        parent.delegate->EndElement(parent.state, name);
        stack_.pop_back();
    }
}

void StatefulParser::Characters(const wxString& text)
{
    if (skipDepth_ != 0)
        return;
    const ParserStackEntry& top = stack_.back();
    if (top.delegate != nullptr)
        top.delegate->Characters(top.state, text);
}
