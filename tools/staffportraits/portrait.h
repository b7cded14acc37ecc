// A drawn, friendly staff portrait: the looks of one person and how to paint them with cairo.
#pragma once

#include <cairo.h>

#include <cstdint>

namespace StaffPortraits {

/// The look of one person, chosen from gender, age class and a variant number. The same three
/// values always give the same picture, so the data build is reproducible.
class Portrait {
public:
    /// gender 0 male, 1 female; ageClass 0 (up to 30) .. 3 (51 to 60); variant counts the
    /// pictures of one class from 0.
    Portrait(int gender, int ageClass, int variant);

    /// Paints the whole picture into a width x height area at the origin.
    void Draw(cairo_t* cr, double width, double height) const;

private:
    struct Colour {
        double r, g, b;
    };

    void DrawBackground(cairo_t* cr, double width, double height) const;
    void DrawHairBehind(cairo_t* cr) const;
    void DrawBody(cairo_t* cr, double width, double height) const;
    void DrawHead(cairo_t* cr) const;
    void DrawFace(cairo_t* cr) const;
    void DrawAgeLines(cairo_t* cr) const;
    void DrawBeard(cairo_t* cr) const;
    void DrawHairFront(cairo_t* cr) const;
    void DrawGlasses(cairo_t* cr) const;
    void DrawCap(cairo_t* cr) const;

    static void SetColour(cairo_t* cr, const Colour& c, double alpha = 1.0);
    static Colour Mix(const Colour& a, const Colour& b, double t);
    static Colour Shade(const Colour& c, double factor);

    int gender;
    int ageClass;
    Colour background;
    Colour skin;
    Colour hair;
    Colour shirt;
    int hairStyle;     // per gender, see DrawHairFront
    int outfit;        // 0 shirt, 1 high-visibility vest, 2 overall with straps, 3 jacket
    bool glasses;
    bool moustache;
    bool stubble;
    bool cap;
    bool earrings;
    bool openSmile;
};

}  // namespace StaffPortraits
