// A wizard host for one order page at a time, with a known country table in
// the preferences and a working customer record that the page edits.
//
// Countries (name, display name, postcode length, payment types):
//   "DE"  "Deutschland" 5  all five methods and Giropay
//   "AT"  "Österreich"  4  Rechnung, Kreditkarte, Vorauskasse
//   "XX"  "Nirgendwo"   5  none
#pragma once

#include "shell/MainDialog.h"
#include "records/CustomerData.h"

#include <gtest/gtest.h>

#include <wx/string.h>

class MainDialogPlugin;
class wxWindow;

class WizardPageFixture : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // The host the page is made with; destroyed with its pages at the end.
    MainDialog* Host();
    // Destroys the host and its pages; the next Host() makes a new one.
    void ResetHost();
    // A filled record for a customer in Germany delivering to the billing
    // address.
    static void FillDemoCustomer(CustomerData& record);

    // Runs the page's OnNext with every message box recorded, answering a
    // question with `answer`; checks that at most one box came, with the
    // page as parent, the application's caption and the exclamation icon.
    // Returns its text, or "" when the page went on without one.
    wxString Next(MainDialogPlugin* page, int answer = wxNO);

    // Controls of the current page, found by id.
    void SetText(int id, const wxString& text);
    wxString GetText(int id) const;
    wxWindow* Window(int id) const;

    CustomerData record;
    long lastBoxStyle = 0; // the style of the last box Next saw

private:
    MainDialog* host_ = nullptr;
};
