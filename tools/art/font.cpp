/*
 * Turns a string into line segments once, then answers how far a point lies from the stroked text.
 * The constructor looks up each character's polylines in a fixed table, scales them from grid
 * units to the requested height and stores them as segments, together with a padded bounding box.
 * Distance queries use the box to answer far points cheaply and otherwise take the nearest
 * segment. The width calculation and the constructor must advance by the same amounts, or the box
 * no longer fits the text.
 */
#include "art/font.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace art {

namespace {

// Each glyph is a list of polylines on a grid 4 units wide and 6 high, y downwards.
using Polyline = std::vector<Vec2>;
using Glyph = std::vector<Polyline>;

// The table is built on the first call and shared afterwards. It holds capitals only, so callers
// must fold case first. A dot is a polyline with two equal points, which becomes a zero-length
// segment drawn as a disc by the stroke radius. The underscore and the tail of Q go below 6.
const std::map<char, Glyph>& glyphs() {
    static const std::map<char, Glyph> table = {
        {'A', {{{0, 6}, {2, 0}, {4, 6}}, {{0.7f, 4}, {3.3f, 4}}}},
        {'B',
         {{{0, 3},
           {3, 3},
           {4, 4},
           {4, 5},
           {3, 6},
           {0, 6},
           {0, 0},
           {2.8f, 0},
           {3.7f, 0.8f},
           {3.7f, 2.2f},
           {3, 3}}}},
        {'C', {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}}}},
        {'D', {{{0, 0}, {0, 6}, {2.5f, 6}, {4, 4.5f}, {4, 1.5f}, {2.5f, 0}, {0, 0}}}},
        {'E', {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}}},
        {'F', {{{4, 0}, {0, 0}, {0, 6}}, {{0, 3}, {3, 3}}}},
        {'G',
         {{{4, 1},
           {3, 0},
           {1, 0},
           {0, 1},
           {0, 5},
           {1, 6},
           {3, 6},
           {4, 5},
           {4, 3.5f},
           {2.5f, 3.5f}}}},
        {'H', {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}}},
        {'I', {{{2, 0}, {2, 6}}, {{1, 0}, {3, 0}}, {{1, 6}, {3, 6}}}},
        {'J', {{{4, 0}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}}},
        {'K', {{{0, 0}, {0, 6}}, {{4, 0}, {0, 3.5f}}, {{1.4f, 2.7f}, {4, 6}}}},
        {'L', {{{0, 0}, {0, 6}, {4, 6}}}},
        {'M', {{{0, 6}, {0, 0}, {2, 3}, {4, 0}, {4, 6}}}},
        {'N', {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}}},
        {'O', {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}}},
        {'P', {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}}},
        {'Q',
         {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}},
          {{2.5f, 4.5f}, {4, 6.2f}}}},
        {'R', {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}, {{2, 3}, {4, 6}}}},
        {'S',
         {{{4, 1},
           {3, 0},
           {1, 0},
           {0, 1},
           {0, 2},
           {1, 3},
           {3, 3},
           {4, 4},
           {4, 5},
           {3, 6},
           {1, 6},
           {0, 5}}}},
        {'T', {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}}},
        {'U', {{{0, 0}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 0}}}},
        {'V', {{{0, 0}, {2, 6}, {4, 0}}}},
        {'W', {{{0, 0}, {1, 6}, {2, 3}, {3, 6}, {4, 0}}}},
        {'X', {{{0, 0}, {4, 6}}, {{4, 0}, {0, 6}}}},
        {'Y', {{{0, 0}, {2, 3}, {4, 0}}, {{2, 3}, {2, 6}}}},
        {'Z', {{{0, 0}, {4, 0}, {0, 6}, {4, 6}}}},
        {'0',
         {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}},
          {{3.5f, 0.5f}, {0.5f, 5.5f}}}},
        {'1', {{{1, 1}, {2, 0}, {2, 6}}, {{1, 6}, {3, 6}}}},
        {'2', {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {0, 6}, {4, 6}}}},
        {'3', {{{0, 0}, {4, 0}, {2, 2.5f}, {3, 2.5f}, {4, 3.5f}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}}},
        {'4', {{{3, 6}, {3, 0}, {0, 4}, {4, 4}}}},
        {'5', {{{4, 0}, {0, 0}, {0, 2.5f}, {3, 2.5f}, {4, 3.5f}, {4, 5}, {3, 6}, {0, 6}}}},
        {'6',
         {{{3.5f, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0, 3}}}},
        {'7', {{{0, 0}, {4, 0}, {1.5f, 6}}}},
        {'8',
         {{{1, 3},
           {0, 2},
           {0, 1},
           {1, 0},
           {3, 0},
           {4, 1},
           {4, 2},
           {3, 3},
           {1, 3},
           {0, 4},
           {0, 5},
           {1, 6},
           {3, 6},
           {4, 5},
           {4, 4},
           {3, 3}}}},
        {'9',
         {{{4, 3}, {1, 3}, {0, 2}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {0.5f, 6}}}},
        {'_', {{{0, 6.6f}, {4, 6.6f}}}},
        {'-', {{{0.5f, 3}, {3.5f, 3}}}},
        {'.', {{{2, 6}, {2, 6}}}},
        {':', {{{2, 1.5f}, {2, 1.5f}}, {{2, 4.5f}, {2, 4.5f}}}},
        {'/', {{{0, 6}, {4, 0}}}},
    };
    return table;
}

constexpr float kGlyphUnits = 4.0f;
constexpr float kSpaceUnits = 3.0f;

} // namespace

// Spacing counts only between characters. For "A B" at height 12 and spacing 1 a unit is 2, giving
// 8 + 1 + 6 + 1 + 8 = 24. Characters without a glyph count as full width, and an empty string
// gives 0.
float StrokeText::measure(const std::string& text, float height, float spacing) {
    const float unit = height / 6.0f;
    float w = 0.0f;
    for (size_t i = 0; i < text.size(); ++i) {
        w += (text[i] == ' ' ? kSpaceUnits : kGlyphUnits) * unit;
        if (i + 1 < text.size()) {
            w += spacing;
        }
    }
    return w;
}

StrokeText::StrokeText(const std::string& text, Vec2 origin, float height, float weight,
                       float spacing)
    : radius_(weight * 0.5f), width_(measure(text, height, spacing)), height_(height) {
    const float unit = height / 6.0f;
    float x = origin.x;
    for (char raw : text) {
        // The cast to unsigned char matters because toupper is undefined for negative values other
        // than EOF.
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
        const auto it = glyphs().find(c);
        // A character without a glyph, the space included, adds no segments but still moves x on
        // below.
        if (it != glyphs().end()) {
            for (const Polyline& line : it->second) {
                // Writing i + 1 < size avoids the unsigned wrap that size - 1 would cause on an
                // empty polyline; a single point yields one segment from itself to itself.
                for (size_t i = 0; i + 1 < line.size() || (line.size() == 1 && i == 0); ++i) {
                    const Vec2 a = line[i];
                    const Vec2 b = line.size() == 1 ? line[0] : line[i + 1];
                    segments_.push_back({{x + a.x * unit, origin.y + a.y * unit},
                                         {x + b.x * unit, origin.y + b.y * unit}});
                }
            }
        }
        // This also adds spacing after the last character, which is why the width comes from
        // measure and not from x.
        x += (c == ' ' ? kSpaceUnits : kGlyphUnits) * unit + spacing;
    }
    // Points further than this from the text skip the exact distance: glows and outlines
    // reach less far than that.
    const float reach = weight + 32.0f;
    min_ = {origin.x - reach, origin.y - reach};
    // The factor 1.15 leaves room below the baseline: the underscore sits at 6.6 of 6 units, or
    // 1.1 times the height.
    max_ = {origin.x + width_ + reach, origin.y + height * 1.15f + reach};
}

float StrokeText::sd(Vec2 p) const {
    const float outside = std::max({min_.x - p.x, p.x - max_.x, min_.y - p.y, p.y - max_.y});
    if (outside > 0.0f) {
        // This never overstates the distance, since strokes pass the text by only half the weight
        // while the box passes it by weight + 32. With weight 4, a point 10 left of the box gets
        // 42, and the nearest possible stroke edge is 44 away.
        return outside + 32.0f;
    }
    // Text without segments, such as only spaces, keeps this huge value inside the box and so
    // counts as far from everywhere.
    float d = 1e9f;
    for (const Segment& s : segments_) {
        d = std::min(d, sdCapsule(p, s.a, s.b, radius_));
    }
    return d;
}

} // namespace art
