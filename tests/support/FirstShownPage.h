// The page of an editor view's shown node that a customer drops a first
// photo on: the front of a cover spread, the first page of a spread, else
// the one page shown. For the tests that drop photos on the demo products
// (add vellora_test_first_page to LINKS).
#pragma once

class EditorView;
class ElementContainer;

// Null when the view shows no node.
ElementContainer* FirstShownPage(EditorView& view);
