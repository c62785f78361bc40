// Ends a dialog the way a user does, for the dialog tests: with a click on
// one of its skinned dialog buttons (through the button's event), or with a
// real key typed on the test display (tests using that run alone: their
// suites are named *ScreenTest).
#pragma once

class wxDialog;

// Shows the dialog modally, clicks the skinned button of command `id` and
// answers what ShowModal returned (-1 when the click did not end it).
int CloseWithButton(wxDialog* dialog, int id);
// Shows the dialog modally, types `key` over it and answers what ShowModal
// returned (-1 when the key did not end it).
int CloseWithKey(wxDialog* dialog, int key);
