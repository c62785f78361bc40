#include "shell/MainDialogPlugin.h"

#include "shell/MainDialog.h"
#include "controls/GuiStyle.h"

#include <wx/scrolwin.h>

MainDialogPlugin::MainDialogPlugin(GuiStyle* style, MainDialog* host)
    : CustomPanel(style, host->GetPageArea(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                  "CustomPanel"),
      host_(host)
{
    if (style)
        style->ApplyToPanel(this);
}

void MainDialogPlugin::Navigate(int step)
{
    host_->Navigate(step);
}

void MainDialogPlugin::EndModal(int code)
{
    if (host_->IsModal())
        host_->EndModal(code);
}

void MainDialogPlugin::SetScrollingPart(wxScrolledWindow* part)
{
    scrollingPart_ = part;
    part->SetScrollRate(0, 10);
    part->ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_DEFAULT);
    // Laid out at the part's width (see MainDialog::LayoutScrolled), not
    // at the width of the widest unwrapped text.
    part->SetAutoLayout(false);
    part->Bind(wxEVT_SIZE, &MainDialogPlugin::OnScrollingPartSize, this);
}

bool MainDialogPlugin::Layout()
{
    const bool done = CustomPanel::Layout();
    // A part that keeps its size is not laid out again by the page's sizer,
    // though its content may have changed.
    if (scrollingPart_ && scrollingPart_->GetSizer())
        MainDialog::LayoutScrolled(scrollingPart_, scrollingPart_->GetSizer());
    return done;
}

void MainDialogPlugin::OnScrollingPartSize(wxSizeEvent& event)
{
    event.Skip();
    if (scrollingPart_->GetSizer())
        MainDialog::LayoutScrolled(scrollingPart_, scrollingPart_->GetSizer());
}
