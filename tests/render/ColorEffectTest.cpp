/*
 * Checks a chain of colour transformations on single known pixels and on a random image, then the
 * chain's own rules on bounds, length, cloning and naming. Small factories build the
 * transformations, Parts gathers them into a list and Chained moves that list into a ColorEffect
 * in calling order. Expected bytes come either from tables or from running the same
 * transformations in doubles and converting with ReferenceByte. Ownership runs one way, from
 * factory to list to effect, and the destruction counter shows when a transformation is freed.
 */
#include "render/ColorEffect.h"
#include "render/ContrastTransformation.h"
#include "render/GammaTransformation.h"
#include "render/GrayscaleTransformation.h"
#include "render/SepiaTransformation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb& o) const
    {
        return red == o.red && green == o.green && blue == o.blue;
    }
};

// gtest prints a failed comparison through this operator. It has to stay in the same namespace as
// Rgb, or argument-dependent lookup would not find it.
std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.red << ", " << c.green << ", " << c.blue << ")";
}

// Sends one colour through the whole Apply path as a 1 x 1 image. The components must lie in 0 to
// 255, since SetRGB takes bytes and a larger int would be cut to its low 8 bits.
Rgb ApplyToPixel(const ColorEffect& effect, Rgb colour)
{
    wxImage image(1, 1);
    image.SetRGB(0, 0, colour.red, colour.green, colour.blue);
    const wxImage result = effect.Apply(image);
    return Rgb{result.GetRed(0, 0), result.GetGreen(0, 0), result.GetBlue(0, 0)};
}

Rgb Grey(int v)
{
    return Rgb{v, v, v};
}

// Takes over the list and hands its entries to the effect in list order. The order matters:
// contrast before brightness gives other bytes than brightness before contrast.
std::unique_ptr<ColorEffect> Chained(std::vector<std::unique_ptr<ColorTransformation>> parts)
{
    auto effect = std::make_unique<ColorEffect>();
    for (auto& part : parts)
        effect->AddTransformation(std::move(part));
    return effect;
}

// The entries are move-only, so a vector cannot be built from an initializer list of them; each is
// pushed instead. The comma fold runs left to right, which keeps the argument order, and an empty
// call gives an empty list.
template <class... T>
std::vector<std::unique_ptr<ColorTransformation>> Parts(std::unique_ptr<T>... parts)
{
    std::vector<std::unique_ptr<ColorTransformation>> list;
    (list.push_back(std::move(parts)), ...);
    return list;
}

std::unique_ptr<ContrastTransformation> Contrast(double a)
{
    return std::make_unique<ContrastTransformation>(a);
}

// The parameter acts as an exponent on the 0 to 1 channel value. At 0.5, byte 64 is about 0.251,
// its root about 0.501, which gives 128; values above 1 darken.
std::unique_ptr<GammaTransformation> Brightness(double g)
{
    return std::make_unique<GammaTransformation>(g);
}

std::unique_ptr<SepiaTransformation> Sepia()
{
    return std::make_unique<SepiaTransformation>();
}

std::unique_ptr<GrayscaleTransformation> Greyscale()
{
    return std::make_unique<GrayscaleTransformation>();
}

// The per-pixel formula, written out plainly.
unsigned char ReferenceByte(double v)
{
    // NaN needs its own test because it fails both range comparisons and would otherwise reach
    // lround, which has no defined result for it.
    if (std::isnan(v) || v < 0)
        return 0;
    if (v > 1)
        return 255;
    // lround takes halves away from zero, so 0.5 * 255 = 127.5 becomes 128; a plain cast would
    // give 127.
    return static_cast<unsigned char>(std::lround(v * 255));
}

// Counts destructions, to see that dropped transformations are freed.
class CountedTransformation : public ColorTransformation {
public:
    explicit CountedTransformation(int* destroyed)
        : ColorTransformation("counted", "counted"), destroyed_(destroyed)
    {
    }
    ~CountedTransformation() override { ++*destroyed_; }
    std::unique_ptr<ColorTransformation> Clone() const override
    {
        // The clone shares the counter, so its destruction is counted too. The int must outlive
        // the original and its clones.
        return std::make_unique<CountedTransformation>(destroyed_);
    }
    void Apply(double&, double&, double&) const override {}

private:
    int* destroyed_;
};

} // namespace

TEST(ColorEffectTest, KnownColours)
{
    struct Case {
        const char* what;
        std::unique_ptr<ColorEffect> effect;
        Rgb in;
        Rgb out;
    };
    // For contrast -0.5 the expected greys agree with (v + 0.5) / 2: black gives 0.25, or 63.75,
    // stored as 64, and white gives 0.75, or 191.25, stored as 191.
    Case cases[] = {
        {"grayscale of red", Chained(Parts(Greyscale())), {255, 0, 0}, Grey(76)},
        {"sepia of middle grey", Chained(Parts(Sepia())), Grey(128), {173, 154, 120}},
        // Red and green sums exceed 1.
        {"sepia of white", Chained(Parts(Sepia())), Grey(255), {255, 255, 239}},
        {"contrast -0.5 of black", Chained(Parts(Contrast(-0.5))), Grey(0), Grey(64)},
        {"contrast -0.5 of white", Chained(Parts(Contrast(-0.5))), Grey(255), Grey(191)},
        // a = 0.5 divides by zero: two levels.
        {"contrast 0.5 of 127", Chained(Parts(Contrast(0.5))), Grey(127), Grey(0)},
        {"contrast 0.5 of 128", Chained(Parts(Contrast(0.5))), Grey(128), Grey(255)},
        {"brightness 0.5 of 64", Chained(Parts(Brightness(0.5))), Grey(64), Grey(128)},
        {"brightness 0.5 of 128", Chained(Parts(Brightness(0.5))), Grey(128), Grey(181)},
        {"brightness 2 of 128", Chained(Parts(Brightness(2))), Grey(128), Grey(64)},
        {"brightness 0 turns white", Chained(Parts(Brightness(0))), {0, 12, 200}, Grey(255)},
        // The contrast step goes negative; its square root is not a number.
        {"contrast 0.25 then brightness 0.5 of 32", Chained(Parts(Contrast(0.25), Brightness(0.5))),
         Grey(32), Grey(0)},
        {"empty chain", Chained(Parts()), {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.out, ApplyToPixel(*c.effect, c.in));
    }
}

TEST(ColorEffectTest, ResultHasNoAlphaMaskOrOptions)
{
    wxImage source(2, 2);
    source.SetRGB(1, 1, 10, 20, 30);
    source.SetAlpha();
    source.SetMaskColour(1, 2, 3);
    source.SetOption("quality", 80);
    // An empty chain still has to build a plain RGB image, so the extras must vanish even though
    // the colours stay as they were.
    const wxImage result = ColorEffect().Apply(source);
    ASSERT_TRUE(result.IsOk());
    EXPECT_FALSE(result.HasAlpha());
    EXPECT_FALSE(result.HasMask());
    EXPECT_FALSE(result.HasOption("quality"));
    EXPECT_EQ(10, result.GetRed(1, 1));
    EXPECT_EQ(30, result.GetBlue(1, 1));
    // An invalid source gives an invalid result.
    EXPECT_FALSE(ColorEffect().Apply(wxImage()).IsOk());
}

TEST(ColorEffectTest, WholeImageMatchesThePerPixelFormula)
{
    // The effect tabulates per-channel chains and works in blocks; the result
    // must be the formula's to the last byte, for every kind of chain.
    std::mt19937 random(7);
    const int width = 97;
    const int height = 23; // 2231 pixels: more than one block, a ragged last one
    wxImage source(width, height);
    for (int i = 0; i < width * height * 3; ++i)
        source.GetData()[i] = static_cast<unsigned char>(random() & 0xFF);

    // The chains cover per-channel steps alone, channel mixing alone, mixing before a per-channel
    // step, and mixing between two of them. In the last one, dark channels turn into NaN before
    // the greyscale mix, so that NaN has to reach the mix instead of being turned into a byte
    // early.
    std::vector<std::unique_ptr<ColorEffect>> effects;
    effects.push_back(Chained(Parts(Contrast(0.2), Brightness(0.7))));
    effects.push_back(Chained(Parts(Sepia())));
    effects.push_back(Chained(Parts(Greyscale(), Contrast(-0.3))));
    effects.push_back(Chained(Parts(Brightness(1.5), Sepia(), Contrast(0.1))));
    effects.push_back(Chained(Parts(Contrast(0.25), Brightness(0.5), Greyscale())));

    for (size_t e = 0; e < effects.size(); ++e) {
        SCOPED_TRACE(testing::Message() << "chain " << e);
        const ColorEffect& effect = *effects[e];
        const wxImage result = effect.Apply(source);
        const unsigned char* in = source.GetData();
        const unsigned char* out = result.GetData();
        for (int p = 0; p < width * height; ++p) {
            // The values stay unrounded and unclamped doubles from step to step; ReferenceByte
            // converts them once at the end. Clamping in between would change chains whose middle
            // values leave 0 to 1.
            double r = in[3 * p] / 255.0;
            double g = in[3 * p + 1] / 255.0;
            double b = in[3 * p + 2] / 255.0;
            for (int t = 0; t < effect.GetTransformationCount(); ++t)
                effect.GetTransformation(t)->Apply(r, g, b);
            // ASSERT ends the test at the first wrong byte, which avoids thousands of failure
            // messages for one cause.
            ASSERT_EQ(ReferenceByte(r), out[3 * p]) << "pixel " << p;
            ASSERT_EQ(ReferenceByte(g), out[3 * p + 1]) << "pixel " << p;
            ASSERT_EQ(ReferenceByte(b), out[3 * p + 2]) << "pixel " << p;
        }
    }
}

TEST(ColorEffectTest, GetTransformationBounds)
{
    ColorEffect effect;
    EXPECT_EQ(nullptr, effect.GetTransformation(0));
    EXPECT_EQ(nullptr, effect.GetTransformation(-1));
    effect.AddTransformation(Contrast(0.1));
    effect.AddTransformation(nullptr); // ignored
    effect.AddTransformation(Brightness(2));
    EXPECT_EQ(2, effect.GetTransformationCount());
    ASSERT_NE(nullptr, effect.GetTransformation(1));
    // The ignored null takes no slot, so brightness sits at index 1 directly after contrast.
    EXPECT_EQ("brightness", effect.GetTransformation(1)->GetName());
    EXPECT_EQ(nullptr, effect.GetTransformation(2));
    EXPECT_EQ(nullptr, effect.GetTransformation(-1));
}

TEST(ColorEffectTest, TransformationsBeyondNineAreDropped)
{
    // A book file decides how many transformations it lists.
    int destroyed = 0;
    {
        ColorEffect effect;
        for (int i = 0; i < 12; ++i)
            effect.AddTransformation(std::make_unique<CountedTransformation>(&destroyed));
        EXPECT_EQ(9, effect.GetTransformationCount());
        // The three surplus objects are freed during AddTransformation, while the effect is still
        // alive. The other nine go with the effect at the end of the block, which makes 12.
        EXPECT_EQ(3, destroyed);
        EXPECT_NE(nullptr, effect.GetTransformation(8));
        EXPECT_EQ(nullptr, effect.GetTransformation(9));
        EXPECT_EQ(ColorEffect::kMaxTransformations, effect.GetTransformationCount());
    }
    EXPECT_EQ(12, destroyed);
}

TEST(ColorEffectTest, CloneIsIndependent)
{
    auto effect = Chained(Parts(Contrast(0.3), Sepia(), Brightness(0.8)));
    std::unique_ptr<ImageEffect> clone = effect->Clone();
    auto* copy = dynamic_cast<ColorEffect*>(clone.get());
    ASSERT_NE(nullptr, copy);
    ASSERT_EQ(3, copy->GetTransformationCount());
    for (int i = 0; i < 3; ++i) {
        // Different pointers with equal names and parameters show a deep copy.
        EXPECT_NE(effect->GetTransformation(i), copy->GetTransformation(i));
        EXPECT_EQ(effect->GetTransformation(i)->GetName(), copy->GetTransformation(i)->GetName());
        EXPECT_EQ(effect->GetTransformation(i)->GetParameter(),
                  copy->GetTransformation(i)->GetParameter());
    }
    const Rgb before = ApplyToPixel(*copy, Grey(100));
    // Destroying the source before the second run shows that the clone holds nothing owned by it.
    effect.reset();
    EXPECT_EQ(before, ApplyToPixel(*copy, Grey(100)));
    EXPECT_EQ("Helligkeit/Kontrast", copy->GetName());
}

TEST(ColorEffectTest, TransformationNamesAndParameters)
{
    struct Case {
        std::unique_ptr<ColorTransformation> transformation;
        const char* name;
        const char* displayName;
        double parameter;
    };
    Case cases[] = {
        {Contrast(-0.25), "contrast", "Kontrast", -0.25},
        {Brightness(3), "brightness", "Helligkeit", 3},
        {Greyscale(), "grayscale", "Graustufen", 0},
        {Sepia(), "sepia", "Sepia", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.name, c.transformation->GetName());
        EXPECT_EQ(c.displayName, c.transformation->GetDisplayName());
        EXPECT_EQ(c.parameter, c.transformation->GetParameter());
        const auto made = c.transformation->Create(0.7);
        // Create makes a new object of the same class as the one it is called on, so the class
        // info pointers must match.
        EXPECT_EQ(c.transformation->GetClassInfo(), made->GetClassInfo());
        // Grayscale and sepia ignore the parameter.
        EXPECT_EQ(c.parameter == 0 ? 0.0 : 0.7, made->GetParameter());
    }
}
