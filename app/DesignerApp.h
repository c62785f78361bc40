// The designer's application object: names the program, reads the command
// line, sets up the user's language and runs start-up (StartDesigner);
// after the main loop, shut-down (ShutDownDesigner). A start-up that fails
// or hands over to the update chain ends without shut-down, and so does a
// second designer on the same profile (ClaimProfile).
#pragma once

#include "shell/Application.h"

#include <memory>

class InstanceLock;
class wxLocale;

class DesignerApp : public Application {
public:
    DesignerApp();
    ~DesignerApp() override;

    bool OnInit() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;
    // Takes down the tool tips of a window that stops being the active one:
    // the dialog or message that took its place would have them over it
    // (KeepToolTipsToTheActiveWindow keeps them from coming back).
    int FilterEvent(wxEvent& event) override;

private:
    std::unique_ptr<wxLocale> locale_;
    std::unique_ptr<InstanceLock> profileClaim_;
};
