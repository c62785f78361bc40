// The built-in rotations, mirrorings, colour transformations, frame shapes and
// gradients, registered once in the object directory under "rotate",
// "mirror", "color", "shape" and "gradient", and the lookups by the short
// names that book files store. Start-up calls RegisterBuiltinObjects once,
// before the resource store registers the client's shapes with RegisterShape.
// Found objects are the shared registered instances (not owned by the caller);
// any unknown, empty or wrongly typed name gives null. Names match exactly,
// case included.
#pragma once

#include <wx/string.h>

#include <memory>

class ColorTransformation;
class Gradient;
class ImageEffect;
class ImageMirror;
class ImageRotation;
class Shape;

// The categories of the object directory used here.
extern const wxString kRotateCategory;   // "rotate"
extern const wxString kMirrorCategory;   // "mirror"
extern const wxString kEffectCategory;   // "effect"
extern const wxString kColorCategory;    // "color"
extern const wxString kShapeCategory;    // "shape"
extern const wxString kGradientCategory; // "gradient"

// Creates and registers every built-in object; a second call does nothing.
void RegisterBuiltinObjects();
// Registers shape under its own name; a client shape named like a built-in
// one replaces it in the directory (the built-in object stays alive).
void RegisterShape(Shape* shape);

ImageRotation* FindRotation(const wxString& name);
ImageMirror* FindMirror(const wxString& name);
// Nothing is registered under "effect": always null unless someone registers.
ImageEffect* FindEffect(const wxString& name);
Shape* FindShape(const wxString& name);
Gradient* FindGradient(const wxString& name);

// A new transformation owned by the caller: a copy of the registered
// prototype, or one made with parameter (ignored by grayscale and sepia).
std::unique_ptr<ColorTransformation> CreateColorTransformation(const wxString& name);
std::unique_ptr<ColorTransformation> CreateColorTransformationWithParameter(const wxString& name,
                                                                            double parameter);
