// The process set up for the staged demo client, as the demo-book tool sets
// itself up (DemoBookBuilder::SetUpProcess), for the span of one test. The
// set-up is process-wide: the resource store loads the stage, the font
// registry switches to the client's template faces and the text boxes
// capture the client's default face. Other tests of the binary expect the
// installed faces and a store they point where they need it, so the end of
// the scope puts those back.
#pragma once

#include "model/TextElement.h"
#include "render/FontRegistry.h"
#include "resources/ResourceStore.h"
#include "tools/DemoBookBuilder.h"

#include <wx/string.h>

class ScopedDemoProcess {
public:
    ScopedDemoProcess() : previousFolder_(ResourceStore::GetInstallDirectory())
    {
        // The store loads once; a lookup made before would keep the
        // installation's store and the stage would never be read.
        ResourceStore::ResetForTesting();
        ok_ = DemoBookBuilder::SetUpProcess(wxString::FromUTF8(VELLORA_STAGE_DIR));
    }
    ~ScopedDemoProcess()
    {
        ResourceStore::ResetForTesting();
        ResourceStore::SetInstallDirectory(previousFolder_);
        ResetFontRegistryForTesting();
        TextElement::CaptureDefaults();
    }
    ScopedDemoProcess(const ScopedDemoProcess&) = delete;
    ScopedDemoProcess& operator=(const ScopedDemoProcess&) = delete;

    // Whether the stage was a valid client installation.
    bool IsOk() const { return ok_; }

private:
    wxString previousFolder_;
    bool ok_ = false;
};
