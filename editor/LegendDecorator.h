// The caption band of a page view: the outermost decorator of the view's
// stack. It draws the band with the captions of its legend strategy next to
// the page area, and turns the page area (never the band) by half a turn
// when the view's navigation says the node is shown upside down.
// HorizontalLegendDecorator and VerticalLegendDecorator say where the bands
// go; this class holds the legend, the band height and the turn.
#pragma once

#include "model/SimpleDecorator.h"

#include <wx/gdicmn.h>

#include <memory>

class LegendStrategy;

class LegendDecorator : public SimpleDecorator {
public:
    // How the band height is measured: the default font's sample text on a
    // screen DC. Tests install their own; null restores the real one.
    using SampleExtentSource = wxSize (*)();
    static void SetSampleExtentSource(SampleExtentSource source);

    // Takes the legend over (not null; its navigation is the view's).
    explicit LegendDecorator(LegendStrategy* legend);
    ~LegendDecorator() override;

    LegendStrategy* GetLegend() const { return legend_.get(); }
    bool IsUpsideDown() const;
    // A device point of the turned page area back to where it is drawn:
    // mirrored through the area's centre when upside down, else unchanged.
    virtual wxPoint MapPoint(const wxPoint& point);

    // 0 until the first placing, then fixed: the sample text height and a
    // quarter of it.
    int GetBandHeight() const { return bandHeight_; }
    const wxPoint& GetCentre() const { return centre_; }

    // The hint editor views show in the band. It names the blue line that
    // editable pages draw inside their paddings, so it stands only over a
    // node with such a page: calendars, canvases and cards without
    // paddings draw no line.
    static const wxString& Hint();
    bool ShowsHint() const;

protected:
    // Places the inner area into `target`, remembers its centre and takes the
    // inner area's rectangle grown by `above` and `below` pixels as its own.
    // False (nothing placed) without inner area.
    bool PlaceAround(const wxRect& target, int above, int below);
    // Measures the band height on the first call.
    int BandHeight();
    // Renders the inner area, turned about its centre when upside down.
    bool RenderInner(RenderContext& context, RenderPass pass);
    // Fills the band rectangle with the decorator's background colour and
    // leaves the context set for black text in the default font.
    void FillBand(RenderContext& context, const wxRect& band);
    // The width of a text in the context's font.
    static int TextWidth(RenderContext& context, const wxString& text);

private:
    std::unique_ptr<LegendStrategy> legend_;
    int bandHeight_ = 0;
    wxPoint centre_{0, 0};
};
