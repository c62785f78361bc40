/*
 * Declares one optional file parameter and later reads it back by position, so parsing has to
 * happen between the two calls; without a parameter the answer is empty.
 */
#include "app/DesignerCommandLine.h"

#include "app/DesignerStartUp.h"
#include "foundation/ProgramVersion.h"
#include "foundation/UTF8.h"
#include "foundation/platform/Paths.h"

#include <wx/cmdline.h>

void DescribeCommandLine(wxCmdLineParser& parser)
{
    parser.SetLogo(wxString::Format("%s %s", kDesignerName, GetVersionText()));
    parser.AddParam("Velloradatei", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
}

wxString ParseCommandLineDocument(const wxCmdLineParser& parser, const wxString& base)
{
    if (parser.GetParamCount() == 0)
        return wxString();
    return wxString::FromUTF8(ResolvePath(ToUTF8(base), ToUTF8(parser.GetParam(0))));
}
