// Shows every skinned panel, frame decorator, the item chooser and the flow
// sizer in one window, in the skin of a client archive, for review.
// Usage: skin-gallery <folder>/resource.db [--screenshot <file.png>]
// The window itself is framed like a skinned dialog of the archive's skin
// variant. With --screenshot the window's pixels are saved as PNG after its
// first paint and the program ends (exit code 0 when the file was written).

#include "controls/BitmapPanel.h"
#include "controls/ControlDecorator1.h"
#include "controls/ControlDecorator2.h"
#include "controls/ControlDecorator3.h"
#include "controls/ControlDecorator4.h"
#include "controls/ControlDecorator5.h"
#include "controls/CustomPanel.h"
#include "controls/FlowSizer.h"
#include "controls/GuiStyle.h"
#include "controls/InfoPanel.h"
#include "controls/ItemChooser.h"
#include "controls/OverlayPanel.h"
#include "render/FontRegistry.h"
#include "render/ImageLoading.h"
#include "resources/ResourceStore.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <cstdio>
#include <memory>

namespace {

// The exit code: 1 when the screenshot could not be written.
int g_exitCode = 0;

wxStaticText* Caption(wxWindow* parent, const wxString& text, bool bold = false)
{
    auto* caption = new wxStaticText(parent, wxID_ANY, text);
    if (bold)
        caption->SetFont(caption->GetFont().Bold().Larger());
    return caption;
}

// A control with its caption below it.
wxSizer* Captioned(wxWindow* parent, wxWindow* control, const wxString& text)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(control, 0, wxALIGN_CENTRE_HORIZONTAL);
    column->Add(Caption(parent, text), 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP, 2);
    return column;
}

// The content of a demonstrated decorator: a panel with one line of text.
CustomPanel* FramedText(GuiStyle* style, ControlDecorator* decorator, const wxString& text)
{
    auto* content = new CustomPanel(style, decorator);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(content, wxID_ANY, text), 0, wxALL, 4);
    sizer->SetMinSize(wxSize(170, 44));
    content->SetSizer(sizer);
    decorator->SetContent(content);
    return content;
}

class GalleryFrame : public wxFrame {
public:
    GalleryFrame(GuiStyle* style, const wxString& screenshot)
        : wxFrame(nullptr, wxID_ANY, L"Skin-Galerie", wxPoint(0, 0), wxSize(1240, 980),
                  wxBORDER_NONE | wxCLIP_CHILDREN)
        , style_(style)
        , screenshot_(screenshot)
    {
        style_->ApplyToFrame(this);
        frame_ = MakeDialogFrame(this);
        frame_->SetLabel(wxString::Format(L"Skin-Galerie – Variante %d", style_->GetVariant()));
        auto* content = new CustomPanel(style_, frame_);
        BuildContent(content);
        frame_->SetContent(content);

        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(frame_, 1, wxEXPAND);
        SetSizer(sizer);
        // The flow sizers know their width only after a first layout.
        Layout();
        Layout();

        if (!screenshot_.empty())
            frame_->Bind(wxEVT_PAINT, &GalleryFrame::OnFirstPaint, this);
    }

private:
    // The frame a skinned dialog of this variant gets.
    ControlDecorator* MakeDialogFrame(wxWindow* parent)
    {
        switch (style_->GetVariant()) {
        case GuiStyle::kCorvaneVariant:
            return new ControlDecorator3(26, 2, 4, 4, style_, parent);
        case GuiStyle::kKestreviaVariant:
            return new ControlDecorator5(ResourceStore::GetBitmap(L"dialog-top"),
                                         ResourceStore::GetBitmap(L"dialog-bottom"),
                                         ResourceStore::GetBitmap(L"dialog-left"), 4, style_,
                                         parent);
        default:
            return new ControlDecorator1(16, 26, 2, 16, 8, style_, parent);
        }
    }

    void BuildContent(CustomPanel* content)
    {
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(Caption(content, L"Panels", true), 0, wxBOTTOM, 4);
        column->Add(BuildPanels(content), 0, wxEXPAND | wxBOTTOM, 12);
        column->Add(Caption(content, L"Rahmen", true), 0, wxBOTTOM, 4);
        column->Add(BuildDecorators(content), 0, wxEXPAND | wxBOTTOM, 12);
        column->Add(Caption(content, L"Auswahl und Fließlayout", true), 0, wxBOTTOM, 4);
        column->Add(BuildChooserAndFlow(content), 0, wxEXPAND);
        content->SetSizer(column);
    }

    wxSizer* BuildPanels(CustomPanel* parent)
    {
        auto* flow = new FlowSizer(10, 8, 0);

        auto* plain = new CustomPanel(style_, parent);
        plain->SetBackgroundColour(style_->GetTabBackgroundColour());
        plain->SetMinSize(wxSize(100, 50));
        new wxStaticText(plain, wxID_ANY, L"CustomPanel", wxPoint(6, 16));
        flow->Add(Captioned(parent, plain, L"CustomPanel"));

        const wxBitmap& face = ResourceStore::GetBitmap(L"button-color");
        const wchar_t* drawNames[] = {L"Ursprung", L"oben rechts", L"zentriert", L"gekachelt",
                                      L"Ursprung (4)"};
        for (int mode = 0; mode <= 4; ++mode) {
            auto* panel = new BitmapPanel(style_, parent);
            panel->SetBackgroundColour(style_->GetLeftBackgroundColour());
            panel->drawMode = mode;
            panel->SetBitmap(face);
            panel->SetMinSize(wxSize(110, 50));
            flow->Add(Captioned(parent, panel, wxString::Format(L"Zeichnen %d: %s", mode,
                                                                drawNames[mode])));
        }
        const wchar_t* sizeNames[] = {L"frei", L"genau", L"mindestens", L"höchstens"};
        for (int mode = 0; mode <= 3; ++mode) {
            auto* panel = new BitmapPanel(style_, parent);
            panel->SetBackgroundColour(style_->GetRightBackgroundColour());
            panel->sizeMode = mode;
            panel->drawMode = BitmapPanel::kDrawCentred;
            panel->SetMinSize(wxSize(40, 20));
            panel->SetMaxSize(wxSize(90, 40));
            panel->SetBitmap(face);
            flow->Add(Captioned(parent, panel, wxString::Format(L"Größe %d: %s", mode,
                                                                sizeNames[mode])));
        }

        auto* overlay = new OverlayPanel(style_, parent);
        overlay->sizeMode = BitmapPanel::kSizeExact;
        overlay->SetBitmap(ResourceStore::GetBitmap(L"chooser-a1"));
        overlay->SetOverlay(ResourceStore::GetBitmap(L"button-act-color"), wxPoint(60, 45));
        flow->Add(Captioned(parent, overlay, L"OverlayPanel"));

        auto* info = new InfoPanel(style_, parent);
        info->SetBackgroundColour(style_->GetDialogBackgroundColour());
        info->SetForegroundColour(style_->GetDialogTextColour());
        info->margin = 4;
        info->minLines = 3;
        info->SetMaxSize(wxSize(280, -1));
        info->SetText(wxString::FromUTF8(
            "Wählen Sie hier das Format Ihres Fotobuchs. Größe, Seitenzahl und Einband "
            "können Sie später noch ändern, ohne dass Ihre Bilder verloren gehen."));
        flow->Add(Captioned(parent, info, L"InfoPanel"));
        return flow;
    }

    wxSizer* BuildDecorators(CustomPanel* parent)
    {
        auto* flow = new FlowSizer(10, 10, 0);
        auto add = [&](ControlDecorator* decorator, const wxString& label,
                       const wxString& text) {
            if (!label.empty())
                decorator->SetLabel(label);
            FramedText(style_, decorator, text);
            flow->Add(decorator);
        };
        add(new ControlDecorator1(16, 26, 2, 16, 8, style_, parent), L"",
            L"Dialograhmen, ohne Titel");
        add(new ControlDecorator1(16, 26, 2, 16, 8, style_, parent), L"Dialograhmen",
            L"ControlDecorator1 (16, 26, 2, 16, 8)");
        add(new ControlDecorator1(8, 26, 2, 0, 8, style_, parent), L"",
            L"Gruppenrahmen, ohne Titel");
        add(new ControlDecorator1(8, 26, 2, 0, 8, style_, parent), L"Gruppe",
            L"ControlDecorator1 (8, 26, 2, 0, 8)");
        add(new ControlDecorator3(26, 2, 4, 4, style_, parent), L"Dialograhmen",
            L"ControlDecorator3 (26, 2, 4, 4)");
        add(new ControlDecorator3(26, 2, 0, 0, style_, parent), L"",
            L"Gruppenrahmen, ohne Titel");
        add(new ControlDecorator3(26, 2, 0, 0, style_, parent), L"Eine lange Gruppenüberschrift",
            L"ControlDecorator3 (26, 2, 0, 0)");

        auto* plate = new ControlDecorator2(10, 8, style_, parent);
        plate->SetBackgroundColour(style_->GetTabBackgroundColour());
        plate->squareTopLeft = true;
        add(plate, L"", L"ControlDecorator2, oben links eckig");

        // The plate's colour is the decorator's foreground: the content gets
        // its own colours from its owner.
        auto* titled = new ControlDecorator4(10, 8, style_, parent);
        titled->SetForegroundColour(style_->GetTabBackgroundColour());
        add(titled, L"Überschrift", L"ControlDecorator4");
        titled->GetContent()->SetBackgroundColour(style_->GetTabBackgroundColour());
        titled->GetContent()->SetForegroundColour(style_->GetDialogTextColour());
        for (wxWindow* child : titled->GetContent()->GetChildren())
            child->SetForegroundColour(style_->GetDialogTextColour());

        auto* bitmaps = new ControlDecorator5(
            ResourceStore::GetBitmap(L"dialog-top"), ResourceStore::GetBitmap(L"dialog-bottom"),
            ResourceStore::GetBitmap(L"dialog-left"), 4, style_, parent);
        add(bitmaps, L"", L"ControlDecorator5 (dialog-top, -bottom, -left, 4)");
        return flow;
    }

    wxSizer* BuildChooserAndFlow(CustomPanel* parent)
    {
        auto* row = new wxBoxSizer(wxVERTICAL);

        std::vector<const wxBitmap*> filled, empty;
        for (int i = 1; i <= 4; ++i) {
            filled.push_back(&ResourceStore::GetBitmap(wxString::Format(L"chooser-a%d", i)));
            empty.push_back(&ResourceStore::GetBitmap(wxString::Format(L"chooser-%d", i)));
        }
        auto* chooser = new ItemChooser(style_, parent, wxID_ANY,
                                        ResourceStore::GetBitmap(L"chooser-aleft"),
                                        ResourceStore::GetBitmap(L"chooser-aright"),
                                        ResourceStore::GetBitmap(L"chooser-left"),
                                        ResourceStore::GetBitmap(L"chooser-right"), 4, filled,
                                        empty);
        const wchar_t* formats[] = {L"21 × 15", L"30 × 21", L"20 × 20", L"30 × 30", L"15 × 21",
                                    L"21 × 28", L"40 × 30", L"10 × 10", L"A4 hoch"};
        for (const wchar_t* format : formats)
            chooser->AddItem(format, nullptr);
        row->Add(Captioned(parent, chooser, L"ItemChooser mit 9 Einträgen"), 0, wxBOTTOM, 10);

        auto* flow = new FlowSizer(6, 6, wxALIGN_CENTRE_HORIZONTAL);
        const wchar_t* words[] = {L"Fotobuch", L"Kalender", L"Postkarte", L"Grußkarte",
                                  L"Klappkarte", L"Flipchart", L"Leinwand", L"Poster"};
        for (const wchar_t* word : words) {
            auto* panel = new CustomPanel(style_, parent);
            panel->SetBackgroundColour(style_->GetButtonBackgroundColour());
            panel->SetForegroundColour(style_->GetButtonTextColour());
            auto* text = new wxStaticText(panel, wxID_ANY, word);
            auto* sizer = new wxBoxSizer(wxVERTICAL);
            sizer->Add(text, 0, wxALL, 8);
            panel->SetSizer(sizer);
            flow->Add(panel);
        }
        row->Add(flow, 0, wxEXPAND);
        row->Add(Caption(parent, L"FlowSizer, zentriert"), 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP, 2);
        return row;
    }

    void OnFirstPaint(wxPaintEvent& event)
    {
        event.Skip();
        frame_->Unbind(wxEVT_PAINT, &GalleryFrame::OnFirstPaint, this);
        // The X server shows the pixels some time after the paint: look
        // until the corner shows the window's colour in two captures in a
        // row, for at most 30 seconds (a busy machine is slow to show it).
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { TryScreenshot(); });
        timer_.Start(100);
    }

    wxImage Capture()
    {
        const wxSize size = GetClientSize();
        const wxPoint origin = ClientToScreen(wxPoint(0, 0));
        wxBitmap bitmap(size.x, size.y, 24);
        {
            wxMemoryDC memory(bitmap);
            wxScreenDC screen;
            memory.Blit(0, 0, size.x, size.y, &screen, origin.x, origin.y);
        }
        return bitmap.ConvertToImage();
    }

    void TryScreenshot()
    {
        const wxImage image = Capture();
        const int x = image.GetWidth() - 1, y = image.GetHeight() - 1;
        const wxColour corner(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
        const bool drawn = corner == GetBackgroundColour();
        steadyCaptures_ = drawn ? steadyCaptures_ + 1 : 0;
        if (steadyCaptures_ < 2 && ++attempts_ < 300)
            return;
        timer_.Stop();
        const bool succeeded = drawn && image.SaveFile(screenshot_, wxBITMAP_TYPE_PNG);
        if (!succeeded) {
            g_exitCode = 1;
            std::fprintf(stderr, "skin-gallery: cannot write %s\n",
                         static_cast<const char*>(screenshot_.utf8_str()));
        }
        Close(true);
    }

    GuiStyle* style_;
    wxString screenshot_;
    ControlDecorator* frame_ = nullptr;
    wxTimer timer_;
    int steadyCaptures_ = 0;
    int attempts_ = 0;
};

} // namespace

class GalleryApp : public wxApp {
public:
    bool OnInit() override
    {
        wxString archive;
        for (int i = 1; i < argc; ++i) {
            const wxString arg = argv[i];
            if (arg == L"--screenshot" && i + 1 < argc)
                screenshot_ = argv[++i];
            else if (archive.empty() && !arg.StartsWith(L"--"))
                archive = arg;
            else
                return Usage();
        }
        if (archive.empty())
            return Usage();

        const wxFileName file(archive);
        if (file.GetFullName() != L"resource.db" || !file.FileExists()) {
            std::fprintf(stderr, "skin-gallery: %s is no resource.db\n",
                         static_cast<const char*>(archive.utf8_str()));
            return false;
        }
        InstallImageHandlers();
        ResourceStore::SetInstallDirectory(file.GetPathWithSep());
        if (!ResourceStore::IsValid()) {
            std::fprintf(stderr, "skin-gallery: the archive is not a usable client configuration\n");
            return false;
        }
        // The designer knows its fonts before it makes the skin; the
        // registry of the installed faces is all the gallery needs.
        GetFontFaceNames();
        style_ = std::make_unique<GuiStyle>();
        frame_ = new GalleryFrame(style_.get(), screenshot_);
        frame_->Show();
        return true;
    }

    int OnRun() override
    {
        const int result = wxApp::OnRun();
        return result != 0 ? result : g_exitCode;
    }

private:
    bool Usage()
    {
        std::fprintf(stderr, "Usage: skin-gallery <folder>/resource.db [--screenshot <file.png>]\n");
        return false;
    }

    std::unique_ptr<GuiStyle> style_;
    wxString screenshot_;
    GalleryFrame* frame_ = nullptr;
};

wxIMPLEMENT_APP(GalleryApp);
