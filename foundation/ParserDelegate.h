// The interface every XML reader implements. A reader numbers the places it
// can be in (its states, from 1 up) and, for each start tag, returns the
// state for that element, optionally handing the element's sub-tree to a
// child delegate; StatefulParser drives the calls.
//
// The protocol:
// - StartElement returns 0 to skip the element with its whole sub-tree:
//   no delegate hears of its text, its children or its end tag.
// - The state passed in is the one returned for the enclosing element; 0 for
//   the root delegate's first call and for a child delegate's first call.
// - A child handed out through `child` gets the element's start tag first
//   (with state 0), then every event of the sub-tree, then the end tag. Then
//   the parent gets the same end tag with its own state for the element, so
//   it can take the child's result there. A delegate never hands out itself.
// - Text may arrive in several pieces per element: append them.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>

class ParserDelegate {
public:
    virtual ~ParserDelegate() = default;

    // Returns the next state; 0 skips the element. `child` is null on entry;
    // set it to hand the sub-tree over (it is not owned by the parser).
    // `attributes` holds name, value, name, value, ... in start-tag order.
    virtual int32_t StartElement(int32_t state, const wxString& name,
                                 const wxArrayString& attributes, ParserDelegate*& child);
    virtual void EndElement(int32_t state, const wxString& name);
    virtual void Characters(int32_t state, const wxString& text);
};

// The value of the first attribute named `key` in a start tag's name/value
// list; null when the tag has no such attribute.
const wxString* FindAttributeValue(const wxArrayString& attributes, const wchar_t* key);
