#include "app/DesignerApp.h"

#include "app/DesignerCommandLine.h"
#include "app/DesignerStartUp.h"
#include "foundation/Logging.h"
#include "foundation/platform/InstallFolder.h"
#include "foundation/platform/InstanceLock.h"
#include "foundation/platform/ToolTips.h"

#include <wx/intl.h>
#include <wx/toplevel.h>

DesignerApp::DesignerApp() = default;

DesignerApp::~DesignerApp() = default;

bool DesignerApp::OnInit()
{
    SetAppName(kDesignerName);
    SetAppDisplayName(kDesignerName);
    InitLogging(wxString());
    // The user's language for the toolkit's own texts; numbers in files are
    // read and written locale-free, whatever this sets.
    locale_ = std::make_unique<wxLocale>();
    locale_->Init(wxLANGUAGE_DEFAULT);
    wxLocale::AddCatalogLookupPathPrefix(wxString::FromUTF8(GetInstallDirectory()));
    locale_->AddCatalog("vellora");
    if (!Application::OnInit())
        return false;
    // A tool tip belongs to the window the customer works in (see
    // FilterEvent for the one up when another window takes over).
    KeepToolTipsToTheActiveWindow();
    profileClaim_ = ClaimProfile();
    if (!profileClaim_)
        return false;
    return StartDesigner(*this, GetCommandLineDocument());
}

int DesignerApp::OnExit()
{
    ShutDownDesigner(*this);
    Application::OnExit();
    return 0;
}

void DesignerApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    Application::OnInitCmdLine(parser);
    DescribeCommandLine(parser);
}

bool DesignerApp::OnCmdLineParsed(wxCmdLineParser& parser)
{
    // A relative path names a file of the installation, wherever the
    // program was started from.
    SetCommandLineDocument(
        ParseCommandLineDocument(parser, wxString::FromUTF8(GetInstallDirectory())));
    return Application::OnCmdLineParsed(parser);
}

int DesignerApp::FilterEvent(wxEvent& event)
{
    if (event.GetEventType() == wxEVT_ACTIVATE && !static_cast<wxActivateEvent&>(event).GetActive()) {
        if (auto* window = dynamic_cast<wxTopLevelWindow*>(event.GetEventObject()))
            HideToolTipsOf(*window);
    }
    return Application::FilterEvent(event);
}
