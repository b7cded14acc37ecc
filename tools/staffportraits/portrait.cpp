// Paints a friendly, flat-style portrait of a haulier's employee with cairo.
#include "portrait.h"

#include <cmath>
#include <random>

namespace StaffPortraits {

namespace {

// The head sits at a fixed place in a 256 x 320 design space; Draw scales it to the target size.
constexpr double DesignWidth = 256.0;
constexpr double DesignHeight = 320.0;
// The head ellipse spans x 72..184 and y 82..218 in design units; every other shape is placed
// relative to these four values.
constexpr double HeadX = 128.0;
constexpr double HeadY = 150.0;
constexpr double HeadRx = 56.0;
constexpr double HeadRy = 68.0;
constexpr double Pi = 3.14159265358979323846;

// The unit circle is built under a temporary translate and scale, so its points are stored already
// transformed; restoring the matrix keeps the path. The new sub-path stops a line joining the
// previous point, so several ellipses can be filled by one cairo_fill.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * Pi);
    cairo_restore(cr);
}

// The arc over the crown that hair styles and the cap start from: from beside the head at height
// bottom, out by bulge, over the head with its highest point lift above the head's top, and down
// the other side.
void CrownArc(cairo_t* cr, double side, double bottom, double bulge, double lift)
{
    // A symmetric cubic Bezier peaks at a quarter of the way from its ends to its control points.
    const double peak = HeadY - HeadRy - lift;
    // For the bottom point B, the curve's middle is at 0.25 * B + 0.75 * control. Solving that for
    // control gives this line. For men's hair: bottom 152 and lift 5 give a peak of 77 and a
    // control of (77 - 38) / 0.75 = 52.
    const double control = (peak - 0.25 * bottom) / 0.75;
    // The path starts on the left and is left open, with the current point at the right-hand end.
    // Callers go on with line_to or close_path from there.
    cairo_move_to(cr, HeadX - HeadRx - side, bottom);
    cairo_curve_to(cr, HeadX - HeadRx - bulge, control, HeadX + HeadRx + bulge, control,
                   HeadX + HeadRx + side, bottom);
}

}  // namespace

Portrait::Portrait(int gender, int ageClass, int variant)
    : gender(gender), ageClass(ageClass)
{
    // One fixed seed per picture: the same class and variant always look the same.
    std::mt19937 random(static_cast<uint32_t>(1000 * gender + 100 * ageClass + variant + 1));
    // Every pick and chance draws the next number from one stream, so adding, removing or
    // reordering a call changes every feature chosen after it.
    auto pick = [&random](int count) { return static_cast<int>(random() % static_cast<uint32_t>(count)); };
    // p is compared in thousandths; p = 0.08 passes for draws 0..79 of 0..999.
    auto chance = [&random](double p) { return (random() % 1000) < p * 1000.0; };

    static const Colour Backgrounds[] = {
        {0.72, 0.84, 0.93}, {0.80, 0.90, 0.78}, {0.96, 0.86, 0.70}, {0.88, 0.80, 0.92},
        {0.95, 0.80, 0.78}, {0.78, 0.88, 0.88}, {0.93, 0.91, 0.74}};
    static const Colour Skins[] = {
        {0.99, 0.87, 0.76}, {0.96, 0.80, 0.67}, {0.91, 0.72, 0.58},
        {0.80, 0.60, 0.45}, {0.62, 0.44, 0.32}, {0.98, 0.84, 0.72}};
    static const Colour Hairs[] = {
        {0.16, 0.12, 0.10}, {0.33, 0.21, 0.13}, {0.50, 0.33, 0.20},
        {0.86, 0.72, 0.45}, {0.70, 0.36, 0.18}, {0.60, 0.47, 0.33}};
    static const Colour Shirts[] = {
        {0.20, 0.35, 0.60}, {0.75, 0.20, 0.20}, {0.25, 0.50, 0.35}, {0.35, 0.35, 0.40},
        {0.85, 0.55, 0.20}, {0.45, 0.30, 0.55}, {0.15, 0.45, 0.55}};

    // The background is chosen by formula, not drawn from the stream. Example: variant 2, age
    // class 1, gender 0 gives (6 + 1 + 0) % 7 = 0.
    background = Backgrounds[(variant * 3 + ageClass + gender * 2) % 7];
    skin = Skins[pick(6)];
    hair = Hairs[pick(6)];
    // Hair turns grey with age: a touch in the forties, mostly grey or white in the fifties.
    static const double Grey[] = {0.0, 0.1, 0.4, 0.7};
    // Grey is indexed by ageClass, so ageClass must be 0..3. With t = 0.7, a red of 0.16 becomes
    // 0.16 + (0.82 - 0.16) * 0.7 = 0.622.
    hair = Mix(hair, Colour{0.82, 0.82, 0.80}, Grey[ageClass]);
    shirt = Shirts[pick(7)];
    // The result is 0..3. One random bit shifts the style by two, so the same variant and class
    // can get either of two styles.
    hairStyle = (variant + pick(2) * 2 + ageClass) % 4;
    // Outfit 0 is the plain shirt; 1, 2 and 3 add a vest, an overall or a jacket in DrawBody.
    outfit = (variant + ageClass + gender) % 4;
    glasses = chance(0.08 + 0.12 * ageClass);
    // Because of short-circuiting, chance is called here only for men. Women and men therefore
    // consume different numbers of draws before openSmile.
    moustache = gender == 0 && chance(0.15 + 0.1 * ageClass);
    stubble = gender == 0 && !moustache && chance(0.35);
    // The cap takes no random draw. It needs no glasses and a variant of 3, 7, 11 and so on, and
    // in Draw it replaces the front hair.
    cap = gender == 0 && !glasses && variant % 4 == 3;
    earrings = gender == 1 && chance(0.5);
    openSmile = chance(0.5);
}

void Portrait::Draw(cairo_t* cr, double width, double height) const
{
    // Save and restore keep the scale, line caps and colours from leaking into a context that the
    // caller reuses for the next portrait.
    cairo_save(cr);
    // The scale is per axis, so a target with another aspect ratio stretches the design; 256 x 320
    // gives a factor of 1.
    cairo_scale(cr, width / DesignWidth, height / DesignHeight);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    DrawBackground(cr, DesignWidth, DesignHeight);
    // Layers are painted back to front: hair behind the head comes before the body and head so
    // they cover it, and glasses come last over the hair.
    DrawHairBehind(cr);
    DrawBody(cr, DesignWidth, DesignHeight);
    DrawHead(cr);
    DrawFace(cr);
    DrawAgeLines(cr);
    DrawBeard(cr);
    if (cap) {
        DrawCap(cr);
    } else {
        DrawHairFront(cr);
    }
    if (glasses) {
        DrawGlasses(cr);
    }
    cairo_restore(cr);
}

void Portrait::DrawBackground(cairo_t* cr, double width, double height) const
{
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0.0, 0.0, 0.0, height);
    // The gradient runs from a colour 35% of the way to white at the top down to the plain
    // background at the bottom.
    const Colour top = Mix(background, Colour{1.0, 1.0, 1.0}, 0.35);
    cairo_pattern_add_color_stop_rgb(gradient, 0.0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1.0, background.r, background.g, background.b);
    cairo_rectangle(cr, 0.0, 0.0, width, height);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    // The context took its own reference in cairo_set_source, so the pattern can be released after
    // the fill.
    cairo_pattern_destroy(gradient);

    // A soft halo behind the head.
    Ellipse(cr, HeadX, HeadY + 10.0, 105.0, 105.0);
    SetColour(cr, Colour{1.0, 1.0, 1.0}, 0.25);
    cairo_fill(cr);
}

void Portrait::DrawHairBehind(cairo_t* cr) const
{
    // Only women without a cap get hair behind the head; style 0..3 picks long hair, a bob, a
    // ponytail or a bun.
    if (gender != 1 || cap) {
        return;
    }
    // This layer is a shade darker than the front hair drawn later in DrawHairFront.
    SetColour(cr, Shade(hair, 0.85));
    if (hairStyle == 0) {
        // Long hair falling onto the shoulders.
        cairo_move_to(cr, HeadX - HeadRx - 8.0, HeadY - 10.0);
        cairo_curve_to(cr, HeadX - HeadRx - 20.0, HeadY + 60.0, HeadX - HeadRx - 22.0, HeadY + 110.0,
                       HeadX - HeadRx - 10.0, HeadY + 128.0);
        cairo_line_to(cr, HeadX + HeadRx + 10.0, HeadY + 128.0);
        cairo_curve_to(cr, HeadX + HeadRx + 22.0, HeadY + 110.0, HeadX + HeadRx + 20.0, HeadY + 60.0,
                       HeadX + HeadRx + 8.0, HeadY - 10.0);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else if (hairStyle == 1) {
        // A bob to the jaw line.
        Ellipse(cr, HeadX, HeadY + 5.0, HeadRx + 14.0, HeadRy + 8.0);
        cairo_fill(cr);
    } else if (hairStyle == 2) {
        // A ponytail to one side.
        Ellipse(cr, HeadX + HeadRx + 6.0, HeadY + 20.0, 16.0, 44.0);
        cairo_fill(cr);
    } else {
        // A bun on top.
        Ellipse(cr, HeadX, HeadY - HeadRy - 10.0, 26.0, 22.0);
        cairo_fill(cr);
    }
}

void Portrait::DrawBody(cairo_t* cr, double width, double height) const
{
    // Neck.
    SetColour(cr, Shade(skin, 0.9));
    // The neck runs from y 190 to 250, overlapping the head bottom (218) and the shoulder line
    // (236), so no gap shows at either end.
    cairo_rectangle(cr, HeadX - 20.0, HeadY + 40.0, 40.0, 60.0);
    cairo_fill(cr);

    // Shoulders and chest.
    auto torso = [&]() {
        cairo_move_to(cr, 6.0, height);
        cairo_curve_to(cr, 8.0, 262.0, 40.0, 240.0, 92.0, 236.0);
        cairo_line_to(cr, width - 92.0, 236.0);
        cairo_curve_to(cr, width - 40.0, 240.0, width - 8.0, 262.0, width - 6.0, height);
        cairo_close_path(cr);
    };
    // For an overall, the base cloth is the overall's blue, and the shirt shows only in the band
    // painted later.
    const Colour cloth = outfit == 2 ? Colour{0.22, 0.32, 0.52} : shirt;
    torso();
    SetColour(cr, cloth);
    cairo_fill(cr);

    // Collar opening.
    cairo_move_to(cr, HeadX - 26.0, 236.0);
    cairo_line_to(cr, HeadX, 268.0);
    cairo_line_to(cr, HeadX + 26.0, 236.0);
    cairo_close_path(cr);
    SetColour(cr, Shade(skin, 0.9));
    cairo_fill(cr);
    // The V outline is 4 wider at the shoulder line and reaches 4 lower than the skin-coloured
    // opening, so the stroke frames it.
    cairo_move_to(cr, HeadX - 30.0, 234.0);
    cairo_line_to(cr, HeadX, 272.0);
    cairo_line_to(cr, HeadX + 30.0, 234.0);
    SetColour(cr, Shade(cloth, 0.7));
    cairo_set_line_width(cr, 5.0);
    cairo_stroke(cr);

    cairo_save(cr);
    torso();
    cairo_clip(cr);
    if (outfit == 1) {
        // High-visibility vest with reflective stripes.
        const Colour vest{0.98, 0.62, 0.12};
        SetColour(cr, vest);
        // The rectangles run past the image on purpose; the torso clip trims them. A 60-unit gap
        // around HeadX leaves the shirt showing between the vest halves.
        cairo_rectangle(cr, 0.0, 236.0, HeadX - 30.0, height);
        cairo_rectangle(cr, HeadX + 30.0, 236.0, width, height);
        cairo_fill(cr);
        SetColour(cr, Colour{0.92, 0.93, 0.95});
        cairo_rectangle(cr, 0.0, 290.0, HeadX - 30.0, 9.0);
        cairo_rectangle(cr, HeadX + 30.0, 290.0, width, 9.0);
        cairo_fill(cr);
    } else if (outfit == 2) {
        // Work overall: a shirt under the bib with two straps.
        SetColour(cr, shirt);
        // The shirt shows in a band from 236 to 266, and the bib starts at 270. The straps go from
        // the bib's top corners out to the shoulders.
        cairo_rectangle(cr, 0.0, 236.0, width, 30.0);
        cairo_fill(cr);
        SetColour(cr, Colour{0.22, 0.32, 0.52});
        cairo_rectangle(cr, HeadX - 50.0, 270.0, 100.0, height);
        cairo_fill(cr);
        cairo_set_line_width(cr, 12.0);
        cairo_move_to(cr, HeadX - 44.0, 272.0);
        cairo_line_to(cr, HeadX - 60.0, 236.0);
        cairo_move_to(cr, HeadX + 44.0, 272.0);
        cairo_line_to(cr, HeadX + 60.0, 236.0);
        cairo_stroke(cr);
        SetColour(cr, Colour{0.85, 0.80, 0.40});
        Ellipse(cr, HeadX - 44.0, 278.0, 4.0, 4.0);
        Ellipse(cr, HeadX + 44.0, 278.0, 4.0, 4.0);
        cairo_fill(cr);
    } else if (outfit == 3) {
        // Open jacket over the shirt.
        SetColour(cr, Shade(shirt, 0.55));
        cairo_move_to(cr, 0.0, 236.0);
        cairo_line_to(cr, HeadX - 34.0, 236.0);
        cairo_line_to(cr, HeadX - 14.0, height);
        cairo_line_to(cr, 0.0, height);
        cairo_close_path(cr);
        cairo_move_to(cr, width, 236.0);
        cairo_line_to(cr, HeadX + 34.0, 236.0);
        cairo_line_to(cr, HeadX + 14.0, height);
        cairo_line_to(cr, width, height);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void Portrait::DrawHead(cairo_t* cr) const
{
    // Ears, then the face over them.
    SetColour(cr, Shade(skin, 0.93));
    Ellipse(cr, HeadX - HeadRx + 2.0, HeadY + 8.0, 11.0, 16.0);
    Ellipse(cr, HeadX + HeadRx - 2.0, HeadY + 8.0, 11.0, 16.0);
    cairo_fill(cr);
    if (earrings) {
        SetColour(cr, Colour{0.95, 0.80, 0.30});
        // The earrings sit at HeadY + 27, below the ears' lowest point at HeadY + 24.
        Ellipse(cr, HeadX - HeadRx + 1.0, HeadY + 27.0, 4.0, 4.0);
        Ellipse(cr, HeadX + HeadRx - 1.0, HeadY + 27.0, 4.0, 4.0);
        cairo_fill(cr);
    }
    SetColour(cr, skin);
    Ellipse(cr, HeadX, HeadY, HeadRx, HeadRy);
    cairo_fill(cr);
}

void Portrait::DrawFace(cairo_t* cr) const
{
    const double eyeY = HeadY + 4.0;
    const double eyeDx = 21.0;

    // Rosy cheeks.
    SetColour(cr, Colour{0.95, 0.45, 0.45}, 0.18);
    Ellipse(cr, HeadX - 32.0, HeadY + 28.0, 12.0, 8.0);
    Ellipse(cr, HeadX + 32.0, HeadY + 28.0, 12.0, 8.0);
    cairo_fill(cr);

    // Eyes with a highlight.
    for (double side : {-1.0, 1.0}) {
        SetColour(cr, Colour{1.0, 1.0, 1.0});
        Ellipse(cr, HeadX + side * eyeDx, eyeY, 10.0, 8.0);
        cairo_fill(cr);
        SetColour(cr, Colour{0.22, 0.16, 0.12});
        Ellipse(cr, HeadX + side * eyeDx, eyeY + 1.0, 5.5, 6.0);
        cairo_fill(cr);
        SetColour(cr, Colour{1.0, 1.0, 1.0});
        Ellipse(cr, HeadX + side * eyeDx + 2.0, eyeY - 1.5, 1.8, 1.8);
        cairo_fill(cr);
    }

    // Eyebrows, raised a little for a friendly look.
    const Colour brow = Shade(hair, 0.8);
    SetColour(cr, brow);
    cairo_set_line_width(cr, gender == 0 ? 5.0 : 3.5);
    // Both brows go into one path and get a single stroke, with a line width that depends on
    // gender.
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, HeadX + side * (eyeDx - 11.0), eyeY - 15.0);
        cairo_curve_to(cr, HeadX + side * (eyeDx - 4.0), eyeY - 21.0, HeadX + side * (eyeDx + 6.0),
                       eyeY - 21.0, HeadX + side * (eyeDx + 12.0), eyeY - 15.0);
    }
    cairo_stroke(cr);

    // Nose.
    SetColour(cr, Shade(skin, 0.78));
    cairo_set_line_width(cr, 3.0);
    cairo_move_to(cr, HeadX - 2.0, HeadY + 12.0);
    cairo_curve_to(cr, HeadX - 6.0, HeadY + 24.0, HeadX - 8.0, HeadY + 28.0, HeadX + 2.0, HeadY + 30.0);
    cairo_stroke(cr);

    // Smile, open or closed; lipstick tone for some women.
    const double mouthY = HeadY + 42.0;
    const Colour lips = gender == 1 ? Colour{0.78, 0.30, 0.35} : Shade(skin, 0.55);
    // The open smile is a curve closed by its chord. It is filled dark, and the kept path then
    // becomes a clip so the white teeth band stays inside the mouth. The clip clears the path, so
    // it is rebuilt before the lips are stroked.
    if (openSmile) {
        cairo_move_to(cr, HeadX - 18.0, mouthY);
        cairo_curve_to(cr, HeadX - 12.0, mouthY + 18.0, HeadX + 12.0, mouthY + 18.0, HeadX + 18.0, mouthY);
        cairo_close_path(cr);
        SetColour(cr, Colour{0.55, 0.18, 0.20});
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip(cr);
        SetColour(cr, Colour{1.0, 1.0, 1.0});
        cairo_rectangle(cr, HeadX - 18.0, mouthY - 2.0, 36.0, 6.0);
        cairo_fill(cr);
        cairo_restore(cr);
        SetColour(cr, lips);
        cairo_set_line_width(cr, 2.5);
        cairo_move_to(cr, HeadX - 18.0, mouthY);
        cairo_curve_to(cr, HeadX - 12.0, mouthY + 18.0, HeadX + 12.0, mouthY + 18.0, HeadX + 18.0, mouthY);
        cairo_close_path(cr);
        cairo_stroke(cr);
    } else {
        SetColour(cr, lips);
        cairo_set_line_width(cr, 3.5);
        cairo_move_to(cr, HeadX - 17.0, mouthY + 1.0);
        cairo_curve_to(cr, HeadX - 8.0, mouthY + 11.0, HeadX + 8.0, mouthY + 11.0, HeadX + 17.0, mouthY + 1.0);
        cairo_stroke(cr);
    }
}

void Portrait::DrawAgeLines(cairo_t* cr) const
{
    // Only age classes 2 and 3 get lines. Class 2 gets one forehead line; class 3 gets two plus
    // laughter lines.
    if (ageClass < 2) {
        return;
    }
    SetColour(cr, Shade(skin, 0.75), 0.8);
    cairo_set_line_width(cr, 1.6);
    // Forehead lines.
    const int lines = ageClass == 2 ? 1 : 2;
    for (int i = 0; i < lines; ++i) {
        // The lines are 7 apart, so class 3 draws them at y 118 and 125.
        const double y = HeadY - 32.0 + i * 7.0;
        cairo_move_to(cr, HeadX - 20.0, y);
        cairo_curve_to(cr, HeadX - 8.0, y - 3.0, HeadX + 8.0, y - 3.0, HeadX + 20.0, y);
    }
    if (ageClass == 3) {
        // Laughter lines beside the eyes and the mouth.
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, HeadX + side * 34.0, HeadY - 1.0);
            cairo_line_to(cr, HeadX + side * 39.0, HeadY - 4.0);
            cairo_move_to(cr, HeadX + side * 34.0, HeadY + 5.0);
            cairo_line_to(cr, HeadX + side * 39.0, HeadY + 7.0);
            cairo_move_to(cr, HeadX + side * 16.0, HeadY + 26.0);
            cairo_curve_to(cr, HeadX + side * 24.0, HeadY + 34.0, HeadX + side * 24.0, HeadY + 42.0,
                           HeadX + side * 22.0, HeadY + 48.0);
        }
    }
    // All the age lines share one stroke at 80% opacity.
    cairo_stroke(cr);
}

void Portrait::DrawBeard(cairo_t* cr) const
{
    if (stubble) {
        // Stubble is clipped to the head ellipse, so the rectangle below the cheek curve shows
        // only on the jaw and chin, at 22% opacity.
        cairo_save(cr);
        Ellipse(cr, HeadX, HeadY, HeadRx, HeadRy);
        cairo_clip(cr);
        SetColour(cr, Shade(hair, 0.9), 0.22);
        cairo_move_to(cr, HeadX - HeadRx, HeadY + 18.0);
        cairo_curve_to(cr, HeadX - 30.0, HeadY + 30.0, HeadX + 30.0, HeadY + 30.0, HeadX + HeadRx, HeadY + 18.0);
        cairo_line_to(cr, HeadX + HeadRx, HeadY + HeadRy);
        cairo_line_to(cr, HeadX - HeadRx, HeadY + HeadRy);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    if (moustache) {
        SetColour(cr, Shade(hair, 0.9));
        const double y = HeadY + 34.0;
        // The moustache is two mirrored lobes joined at the centre and filled as one closed shape.
        cairo_move_to(cr, HeadX, y - 1.0);
        cairo_curve_to(cr, HeadX - 8.0, y - 6.0, HeadX - 20.0, y - 4.0, HeadX - 24.0, y + 6.0);
        cairo_curve_to(cr, HeadX - 14.0, y + 3.0, HeadX - 6.0, y + 4.0, HeadX, y + 3.0);
        cairo_curve_to(cr, HeadX + 6.0, y + 4.0, HeadX + 14.0, y + 3.0, HeadX + 24.0, y + 6.0);
        cairo_curve_to(cr, HeadX + 20.0, y - 4.0, HeadX + 8.0, y - 6.0, HeadX, y - 1.0);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

void Portrait::DrawHairFront(cairo_t* cr) const
{
    SetColour(cr, hair);
    const double top = HeadY - HeadRy;
    if (gender == 0) {
        // Receding hair appears only for men with style 3 in age class 2 or 3; younger men with
        // style 3 get the cropped cut instead.
        if (hairStyle == 3 && ageClass >= 2) {
            // Receding: hair only at the sides and the back.
            for (double side : {-1.0, 1.0}) {
                cairo_move_to(cr, HeadX + side * (HeadRx + 2.0), HeadY + 4.0);
                cairo_curve_to(cr, HeadX + side * (HeadRx + 6.0), HeadY - 30.0, HeadX + side * (HeadRx - 6.0),
                               HeadY - 50.0, HeadX + side * (HeadRx - 22.0), HeadY - 58.0);
                cairo_line_to(cr, HeadX + side * (HeadRx - 14.0), HeadY - 30.0);
                cairo_line_to(cr, HeadX + side * (HeadRx - 6.0), HeadY + 4.0);
                cairo_close_path(cr);
            }
            cairo_fill(cr);
            return;
        }
        // A short cut: a cap of hair over the crown with a fringe shape that varies by style.
        CrownArc(cr, 3.0, HeadY + 2.0, 10.0, 5.0);
        cairo_line_to(cr, HeadX + HeadRx - 6.0, HeadY - 18.0);
        switch (hairStyle) {
        case 0:  // side parting
            cairo_curve_to(cr, HeadX + 20.0, top + 14.0, HeadX - 10.0, top + 30.0, HeadX - 30.0, top + 26.0);
            break;
        case 1:  // short fringe
            cairo_curve_to(cr, HeadX + 30.0, top + 30.0, HeadX - 30.0, top + 30.0, HeadX - HeadRx + 8.0, HeadY - 22.0);
            break;
        case 2:  // swept up
            cairo_curve_to(cr, HeadX + 30.0, top + 12.0, HeadX - 10.0, top + 6.0, HeadX - 36.0, top + 20.0);
            break;
        default:  // cropped
            cairo_curve_to(cr, HeadX + 30.0, top + 22.0, HeadX - 30.0, top + 22.0, HeadX - HeadRx + 6.0, HeadY - 18.0);
            break;
        }
        // Cases 1 and default already end at this point; cases 0 and 2 end higher up, and this
        // line brings them down to the left temple.
        cairo_line_to(cr, HeadX - HeadRx + 6.0, HeadY - 18.0);
        cairo_close_path(cr);
        cairo_fill(cr);
        return;
    }
    // Women: a crown of hair with a fringe or a parting, over the hair drawn behind the head.
    CrownArc(cr, 6.0, HeadY + 16.0, 14.0, 8.0);
    if (hairStyle == 1) {
        // Straight fringe of the bob.
        cairo_line_to(cr, HeadX + HeadRx - 4.0, HeadY - 14.0);
        cairo_curve_to(cr, HeadX + 20.0, top + 34.0, HeadX - 20.0, top + 34.0, HeadX - HeadRx + 4.0, HeadY - 14.0);
    } else {
        // Centre or side parting, hair framing the face.
        const double parting = hairStyle == 0 ? 0.0 : -14.0;
        cairo_line_to(cr, HeadX + HeadRx - 6.0, HeadY - 4.0);
        cairo_curve_to(cr, HeadX + HeadRx - 10.0, top + 30.0, HeadX + parting + 20.0, top + 14.0,
                       HeadX + parting, top + 12.0);
        cairo_curve_to(cr, HeadX + parting - 20.0, top + 16.0, HeadX - HeadRx + 10.0, top + 30.0,
                       HeadX - HeadRx + 6.0, HeadY - 4.0);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
}

void Portrait::DrawGlasses(cairo_t* cr) const
{
    const double eyeY = HeadY + 4.0;
    SetColour(cr, Colour{0.18, 0.18, 0.22});
    cairo_set_line_width(cr, 3.0);
    for (double side : {-1.0, 1.0}) {
        const double cx = HeadX + side * 21.0;
        cairo_new_sub_path(cr);
        // Four quarter arcs of radius 5, at offsets of ±9 and ±5 from the eye, make a rounded lens
        // about 28 wide and 20 tall. The new sub-path keeps each lens from joining the previous
        // point.
        cairo_arc(cr, cx - 9.0, eyeY - 5.0, 5.0, Pi, 1.5 * Pi);
        cairo_arc(cr, cx + 9.0, eyeY - 5.0, 5.0, 1.5 * Pi, 2.0 * Pi);
        cairo_arc(cr, cx + 9.0, eyeY + 5.0, 5.0, 0.0, 0.5 * Pi);
        cairo_arc(cr, cx - 9.0, eyeY + 5.0, 5.0, 0.5 * Pi, Pi);
        cairo_close_path(cr);
    }
    // The bridge and the two temple arms reaching toward the head edges are stroked together with
    // both lenses.
    cairo_move_to(cr, HeadX - 7.0, eyeY - 3.0);
    cairo_curve_to(cr, HeadX - 3.0, eyeY - 7.0, HeadX + 3.0, eyeY - 7.0, HeadX + 7.0, eyeY - 3.0);
    cairo_move_to(cr, HeadX - 35.0, eyeY - 4.0);
    cairo_line_to(cr, HeadX - HeadRx + 2.0, eyeY - 6.0);
    cairo_move_to(cr, HeadX + 35.0, eyeY - 4.0);
    cairo_line_to(cr, HeadX + HeadRx - 2.0, eyeY - 6.0);
    cairo_stroke(cr);
}

void Portrait::DrawCap(cairo_t* cr) const
{
    // A baseball cap with a peak, hair showing at the sides.
    SetColour(cr, hair);
    for (double side : {-1.0, 1.0}) {
        Ellipse(cr, HeadX + side * (HeadRx - 4.0), HeadY - 14.0, 8.0, 16.0);
    }
    cairo_fill(cr);
    // The cap colour is the shirt lightened by 15%, with each channel clamped at 1 by Shade.
    const Colour colour = Shade(shirt, 1.15);
    const double top = HeadY - HeadRy;
    SetColour(cr, colour);
    // Bottom 128 and lift 12 give a peak of 70 and a control of (70 - 32) / 0.75 = 50.7.
    // close_path ends the crown with a straight edge across the forehead.
    CrownArc(cr, 4.0, HeadY - 22.0, 6.0, 12.0);
    cairo_close_path(cr);
    cairo_fill(cr);
    SetColour(cr, Shade(colour, 0.75));
    cairo_move_to(cr, HeadX - HeadRx - 4.0, HeadY - 22.0);
    // The peak starts at the left cap edge and sweeps out 22 past the right side of the head, in a
    // darker tone of the cap colour.
    cairo_curve_to(cr, HeadX - 30.0, HeadY - 12.0, HeadX + 50.0, HeadY - 10.0, HeadX + HeadRx + 22.0, HeadY - 18.0);
    cairo_curve_to(cr, HeadX + HeadRx + 10.0, HeadY - 30.0, HeadX + 20.0, HeadY - 30.0, HeadX - HeadRx - 4.0, HeadY - 22.0);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Badge on the front.
    SetColour(cr, Colour{1.0, 1.0, 1.0}, 0.85);
    Ellipse(cr, HeadX, top + 8.0, 9.0, 7.0);
    cairo_fill(cr);
}

void Portrait::SetColour(cairo_t* cr, const Colour& c, double alpha)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

Portrait::Colour Portrait::Mix(const Colour& a, const Colour& b, double t)
{
    // This is linear interpolation without clamping: t = 0 gives a and t = 1 gives b.
    return Colour{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Portrait::Colour Portrait::Shade(const Colour& c, double factor)
{
    // Factors below 1 darken; factors above 1 lighten, and each channel is clamped at 1. For
    // example, 0.9 * 1.15 = 1.035 becomes 1.0.
    return Colour{std::fmin(c.r * factor, 1.0), std::fmin(c.g * factor, 1.0), std::fmin(c.b * factor, 1.0)};
}

}  // namespace StaffPortraits
