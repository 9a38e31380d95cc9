/*
 * Paints each animation frame through a per-pixel shader, joins the frames left to right into one
 * sheet and writes it as a masked bitmap; a separate helper makes tinted, brightened copies of an
 * image.
 */
#include <cstdio>

#include "assets/assets.h"

namespace assets {

using art::Color;
using art::Image;
using art::Vec2;

Image renderSheet(Frame frame, int frames, const std::function<Color(int, Vec2)>& shader,
                  int samples) {
    std::vector<Image> images;
    for (int i = 0; i < frames; ++i) {
        Image img(frame.width, frame.height);
        img.paint([&](Vec2 p) { return shader(i, p); }, samples);
        images.push_back(img);
    }
    return joinFrames(images);
}

// Needs at least one frame. The first one sets the cell size for the whole sheet, so frame i
// starts at x = i * w.
Image joinFrames(const std::vector<Image>& frames) {
    const int w = frames.front().width();
    Image sheet(w * static_cast<int>(frames.size()), frames.front().height());
    for (size_t i = 0; i < frames.size(); ++i) {
        sheet.place(frames[i], static_cast<int>(i) * w, 0);
    }
    return sheet;
}

bool saveSprite(const std::string& path, const Image& sheet) {
    if (!art::writeBmp(path, sheet.width(), sheet.height(), art::flattenMasked(sheet))) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

Image flashed(const Image& img, Color tint, float amount) {
    Image out = img;
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            Color& c = out.at(x, y);
            // Alpha is saved and put back, so the flash changes the colour but not the silhouette.
            const float a = c.a;
            c = art::mix(art::brighten(c, 1.35f), tint, amount);
            c.a = a;
        }
    }
    return out;
}

} // namespace assets
