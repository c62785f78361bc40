// The font registry: which faces the designer offers, and how a request
// (face name, point size, family 70, style 90/93, weight 400/700, underline)
// becomes a toolkit font. Both drawing paths use its faces: the device-context
// drawing asks CreateFontOrDefault for toolkit fonts, the anti-aliased drawing
// maps a toolkit font's face back with GetCanonicalFaceName and draws with the
// glyph faces of render/AGGFonts.h, which the registry loads.
//
// Two modes:
// - Template mode: RegisterTemplateFonts builds the registry from the client's
//   font definitions and aliases; only those faces are known.
// - System mode: without template fonts, the first GetFontFaceNames fills the
//   registry with every installed face; their glyph files are then found
//   through fontconfig on first use.
// Start-up order (the resource store): SetFontDirectories, then, when the
// client defines fonts, AddPrivateFontFromMemory for the archive fonts
// (foundation/platform/FontFiles.h) and RegisterTemplateFonts, last
// SetDefaultFont when a default size is configured.
//
// Face names are compared in lower case (ToLower). Sizes are points on the
// 96-dpi design grid. A font returned by pointer belongs to the toolkit's font
// list; never delete it.
//
// Threads: toolkit fonts and the face list are GUI-thread only (FindFont,
// MakeFont and everything that makes fonts assert it). GetCanonicalFaceName,
// FindFontInfo and IsKnownFace only read the registry's tables under its lock
// and may be called from the book loader and saver threads.
#pragma once

#include "render/FontAlias.h"
#include "render/FontDefinition.h"
#include "render/FontInfo.h"
#include "render/FontSystem.h"

#include <wx/arrstr.h>
#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>
#include <wx/string.h>

#include <memory>

class wxDC;

// ---- Registry ------------------------------------------------------------

// Replaces the whole registry by the template fonts. A definition is skipped,
// without a trace, when the system does not know its face, its file is
// neither in memory nor in a font folder, or its glyphs cannot be loaded.
// A template face hides an alias of the same name. GUI thread.
void RegisterTemplateFonts(const FontDefinitionList& definitions, const FontAliasMap& aliases);

// The folders searched, in order, for template font files (their names are
// matched ignoring case: the client data comes from a case-blind system).
void SetFontDirectories(const wxArrayString& directories);

// The known faces, sorted, lower case. Builds the system-mode registry when
// no registry exists yet. GUI thread.
wxArrayString GetFontFaceNames();
// The installed faces, sorted, lower case, enumerated once on first use.
// GUI thread.
wxArrayString GetSystemFontNames();

// The toolkit font for a request, or null for an unknown face. Aliases are
// followed first (at most three steps, their percentages compounding with
// rounding at each step), then the face's variant is resolved
// (FontInfo::ResolveVariant). GUI thread.
wxFont* FindFont(int pointSize, int family, int style, int weight, bool underline,
                 const wxString& faceName);
// A font from the toolkit's font list without consulting the registry. The
// size is clamped to 1..kMaxFontPointSize; family, style and weight values
// the toolkit does not know become 70, 90 and 400. GUI thread.
wxFont* MakeFont(int pointSize, int family, int style, int weight, bool underline,
                 const wxString& faceName);
// Whether FindFont finds a font. GUI thread.
bool IsFontAvailable(int pointSize, int family, int style, int weight, bool underline,
                     const wxString& faceName);

// Whether FindFont would find the face: aliases followed as FindFont does,
// then FindFontInfo. Reads only the registry's tables; never touches a
// toolkit font. Any thread.
bool IsKnownFace(const wxString& faceName);

// The face's FontInfo (aliases not followed), or null. The object lives
// until the process ends. Any thread.
const FontInfo* FindFontInfo(const wxString& faceName);

// The registry's face name for the name a font is known by to the system;
// a name the registry does not know comes back as given, case included.
// Adds nothing to the registry. Any thread.
wxString GetCanonicalFaceName(const wxString& faceName);

// The default font: FindFont(pointSize, 70, 90, 400, false, faceName). False
// for an unknown face, which keeps the previous default. GUI thread.
bool SetDefaultFont(const wxString& faceName, int pointSize);
// The default font; when none was set, the alphabetically first known face
// at 12 points (invalid when there is none; then asked again next time).
wxFont GetDefaultFont();
// FindFont, else the default font's face, family, style, weight and
// underline at the requested size, else the default font itself. Never
// fails (the font is invalid only when there is no face at all). GUI thread.
wxFont CreateFontOrDefault(int pointSize, int family, int style, int weight, bool underline,
                           const wxString& faceName);

// The line spacing (percent) of text elements that store none; 80.
int GetDefaultLineSpacing();
void SetDefaultLineSpacing(int percent);

// ---- Resolutions and sizes -----------------------------------------------

// 96: the design grid.
int GetDesignDPI();
// The screen's logical resolution (the window system's resolution for point
// sizes, without the device scale), measured once. SetScreenDPI overrides
// it; 0 makes the next call measure again.
int GetScreenDPI();
void SetScreenDPI(int dpi);
// The physical resolution of the primary display, from its height in
// logical pixels and millimetres, measured once; 96 when the display
// reports 0 mm. The device scale is not in it: a 4K screen run at twice the
// size has the resolution of its logical pixels.
int GetDisplayDPI();
// MulDivRound(a, b, GetDisplayDPI()) and MulDivRound(a, GetDisplayDPI(), b).
int ScaleFromDisplayDPI(int a, int b);
int ScaleToDisplayDPI(int a, int b);
// The point size for the designer's own texts on this screen: `points`
// unchanged. The window system turns points into pixels at its logical
// resolution (larger where the desktop scales texts) and then enlarges
// everything by the device scale, for the toolkit's texts and the
// designer's alike; dividing by either again would make the designer's
// texts smaller than the toolkit's beside them (half their size at a
// device scale of 2).
int ToScreenPointSize(int points);
// The font at ToScreenPointSize of its size. GUI thread.
wxFont MakeScreenFont(const wxFont& font);

// ---- Measuring -----------------------------------------------------------

// "The quick brown fox jumps over the lazy dog".
const wxString& GetSampleText();
// The sample text's width and height in `font` on `dc`; the dc's font is
// restored afterwards.
wxSize GetSampleTextExtent(wxDC& dc, const wxFont& font);
// The same for the default font on a screen dc. GUI thread.
wxSize GetDefaultFontSampleExtent();

// ---- Pens and brushes ----------------------------------------------------

// From the toolkit's shared lists. GUI thread.
wxBrush FindOrCreateBrush(const wxColour& colour, wxBrushStyle style);
wxPen FindOrCreatePen(const wxColour& colour, int width, wxPenStyle style);

// ---- The system behind the registry --------------------------------------

// Replaces the system the registry asks (ToolkitFontSystem unless replaced;
// null restores it) and returns the previous one.
std::unique_ptr<FontSystem> SetFontSystem(std::unique_ptr<FontSystem> system);

// Back to the state at program start: no registry, nothing enumerated, no
// font folders, no default font, spacing 80, resolutions unmeasured, no
// installed-face locator in the glyph engine.
void ResetFontRegistryForTesting();
