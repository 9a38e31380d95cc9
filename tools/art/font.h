#pragma once

#include <string>
#include <vector>

#include "art/image.h"

namespace art {

// Text drawn with round strokes from a hand-made line font (capitals, digits and a few
// signs on a 4 x 6 grid). It is a distance field, so it can be bevelled, outlined and
// given a glow like any other shape.
class StrokeText {
  public:
    // `origin` is the top-left of the first letter, `height` the cap height in pixels,
    // `weight` the stroke thickness in pixels, `spacing` the gap between letters in pixels.
    StrokeText(const std::string& text, Vec2 origin, float height, float weight, float spacing);

    float sd(Vec2 p) const;
    float width() const { return width_; }
    float height() const { return height_; }
    // The text's width before it is placed, for centring.
    static float measure(const std::string& text, float height, float spacing);

  private:
    struct Segment {
        Vec2 a;
        Vec2 b;
    };
    std::vector<Segment> segments_;
    float radius_;
    float width_;
    float height_;
    Vec2 min_;
    Vec2 max_;
};

} // namespace art
