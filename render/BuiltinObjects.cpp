/*
 * Fills the object directory with the built-in effects, shapes and gradients, and looks them up
 * again by category and name. Registration runs once and must come before the lookups, which
 * otherwise find nothing. Rotations, mirrorings, shapes and gradients are handed out as the shared
 * instances, whereas colour transformations act as prototypes from which each caller gets an
 * object of its own.
 */
#include "render/BuiltinObjects.h"

#include "foundation/ObjectDirectory.h"
#include "render/ColorTransformation.h"
#include "render/ContrastTransformation.h"
#include "render/EllipseShape.h"
#include "render/FlowerShape.h"
#include "render/GammaTransformation.h"
#include "render/Gradient.h"
#include "render/GrayscaleTransformation.h"
#include "render/HeartShape.h"
#include "render/ImageEffect.h"
#include "render/ImageMirror.h"
#include "render/ImageRotation.h"
#include "render/MirrorBothEffect.h"
#include "render/MirrorHEffect.h"
#include "render/MirrorVEffect.h"
#include "render/RectangleShape.h"
#include "render/Rotate180Effect.h"
#include "render/Rotate270Effect.h"
#include "render/Rotate90Effect.h"
#include "render/SepiaTransformation.h"
#include "render/StarShape.h"

#include <mutex>
#include <vector>

// These strings are constructed during static initialisation, whose order across source files is
// not fixed, so initialisers of globals elsewhere must not register or look up objects.
const wxString kRotateCategory = "rotate";
const wxString kMirrorCategory = "mirror";
const wxString kEffectCategory = "effect";
const wxString kColorCategory = "color";
const wxString kShapeCategory = "shape";
const wxString kGradientCategory = "gradient";

namespace {

// Every built-in object, kept for the whole run. The directory does not own
// them, and a built-in shape that a client shape replaces must stay alive for
// whoever still holds it.
std::vector<wxObject*>& BuiltinObjects()
{
    // The vector is allocated and never deleted, so no destructor runs for it at exit and the
    // pointers in it stay valid to the very end.
    static auto* objects = new std::vector<wxObject*>;
    return *objects;
}

void Register(const wxString& category, const wxString& key, wxObject* object)
{
    BuiltinObjects().push_back(object);
    RegisterObject(category, key, object);
}

void RegisterAll()
{
    Register(kRotateCategory, "right", new Rotate90Effect);
    Register(kRotateCategory, "180", new Rotate180Effect);
    Register(kRotateCategory, "left", new Rotate270Effect);
    Register(kMirrorCategory, "h", new MirrorHEffect);
    Register(kMirrorCategory, "v", new MirrorVEffect);
    Register(kMirrorCategory, "both", new MirrorBothEffect);
    Register(kColorCategory, "grayscale", new GrayscaleTransformation);
    Register(kColorCategory, "sepia", new SepiaTransformation);
    // The 0.0 belongs to the prototype alone: CreateColorTransformation copies it, while
    // CreateColorTransformationWithParameter passes the caller's value to Create.
    Register(kColorCategory, "brightness", new GammaTransformation(0.0));
    Register(kColorCategory, "contrast", new ContrastTransformation(0.0));
    Register(kShapeCategory, "ellipse", new EllipseShape);
    Register(kShapeCategory, "heart", new HeartShape);
    Register(kShapeCategory, "star", new StarShape);
    Register(kShapeCategory, "rounded", new RectangleShape);
    Register(kShapeCategory, "flower", new FlowerShape);

    // Keys list the fading sides by initial in the order l, r, t, b; names
    // spell them out. The side bits count up from 1 to 15.
    static const char* const kInitials[] = {"l", "r", "t", "b"};
    // Both tables are indexed by bit number, so their entries must stay in the same order; bit 0
    // is left and bit 3 is bottom.
    static const char* const kSideNames[] = {"left", "right", "top", "bottom"};
    // Starting at 1 leaves out the combination without any side, which would have an empty key.
    // Sides 5, bits 0 and 2, gives the key "lt" and the name "left-top".
    for (int sides = 1; sides <= 15; ++sides) {
        wxString key;
        wxString name;
        for (int side = 0; side < 4; ++side) {
            if (!(sides & (1 << side)))
                continue;
            key += kInitials[side];
            // The separator goes in only before a second or later side, so a single side is named
            // plainly, such as "top".
            if (!name.empty())
                name += "-";
            name += kSideNames[side];
        }
        Register(kGradientCategory, key, new Gradient(name, sides));
    }
}

template <class T>
T* Find(const wxString& category, const wxString& name)
{
    return LookupObject<T>(category, name);
}

} // namespace

void RegisterBuiltinObjects()
{
    static std::once_flag registered;
    // Threads that arrive during the first call wait here until RegisterAll has finished, so none
    // returns to a half-filled directory.
    std::call_once(registered, RegisterAll);
}

void RegisterShape(Shape* shape)
{
    // A null shape is ignored. Unlike Register, this does not add the shape to BuiltinObjects, so
    // keeping it alive is left to the caller.
    if (shape)
        RegisterObject(kShapeCategory, shape->GetName(), shape);
}

ImageRotation* FindRotation(const wxString& name)
{
    return Find<ImageRotation>(kRotateCategory, name);
}

ImageMirror* FindMirror(const wxString& name)
{
    return Find<ImageMirror>(kMirrorCategory, name);
}

ImageEffect* FindEffect(const wxString& name)
{
    return Find<ImageEffect>(kEffectCategory, name);
}

Shape* FindShape(const wxString& name)
{
    return Find<Shape>(kShapeCategory, name);
}

Gradient* FindGradient(const wxString& name)
{
    return Find<Gradient>(kGradientCategory, name);
}

std::unique_ptr<ColorTransformation> CreateColorTransformation(const wxString& name)
{
    // The prototype is shared and reached through a const pointer; cloning it lets callers alter
    // their copy without affecting later lookups.
    const ColorTransformation* prototype = Find<ColorTransformation>(kColorCategory, name);
    return prototype ? prototype->Clone() : nullptr;
}

std::unique_ptr<ColorTransformation> CreateColorTransformationWithParameter(const wxString& name,
                                                                            double parameter)
{
    const ColorTransformation* prototype = Find<ColorTransformation>(kColorCategory, name);
    return prototype ? prototype->Create(parameter) : nullptr;
}
