// Limits every font request is held to: book files and zoom levels can ask
// for any size, and the toolkit and FreeType fail beyond a few ten thousand
// points.
#pragma once

// Point sizes beyond this are made, drawn and searched at this size
// (13333 pixels on the 96-dpi grid).
constexpr int kMaxFontPointSize = 10000;
