// Draws the desktop icons from the ship's own drawing, at every size the menus ask for:
//   korvash_icons <folder>   writes <folder>/<N>x<N>/apps/korvash.png
// The ship flies nose up and to the right across a rounded square of night sky; each size
// is rendered from the shapes, not scaled from another picture.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "art/image.h"
#include "art/noise.h"
#include "art/png.h"
#include "assets/assets.h"

namespace {

using namespace art;

constexpr int kSizes[] = {32, 48, 64, 128, 256};
constexpr float kClimb = -0.38f; // radians: the nose points up and right

// The picture in unit coordinates, (0,0) top left to (1,1) bottom right.
Color icon(Vec2 u, float pixel) {
    const float sd = sdBox(u, {0.5f, 0.5f}, {0.46f, 0.46f}, 0.16f);
    if (sd > pixel) {
        return {};
    }
    // Deep blue at the top, violet dusk at the bottom, a thin light rim.
    Color sky = mix(rgb(8, 12, 40), rgb(46, 18, 72), clamp01(u.y));
    Rng stars(7);
    for (int i = 0; i < 14; ++i) {
        const Vec2 at{stars.range(0.12f, 0.88f), stars.range(0.12f, 0.88f)};
        const float r = stars.range(0.006f, 0.014f) + pixel * 0.4f;
        sky =
            over(withAlpha(rgb(230, 236, 255), 0.8f * coverage((length(u - at) - r) / pixel)), sky);
    }
    sky = over(
        withAlpha(rgb(150, 170, 230), 0.55f * coverage((std::fabs(sd + 0.012f) - 0.006f) / pixel)),
        sky);

    // The ship's 50x40 frame, 0.84 of the icon wide, turned about the icon's centre.
    const float scale = 50.0f / 0.84f;
    const Vec2 q = rotate(u - Vec2{0.5f, 0.5f}, -kClimb) * scale + Vec2{25.0f, 20.0f};
    Color ship = {};
    if (q.x >= 0 && q.y >= 0 && q.x < 50 && q.y < 40) {
        ship = assets::shipColor(1, q);
    }
    Color c = over(ship, sky);
    c.a *= coverage(sd / pixel);
    return c;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <icon folder>\n", argv[0]);
        return 2;
    }
    for (int size : kSizes) {
        const std::string dir = std::string(argv[1]) + "/" + std::to_string(size) + "x" +
                                std::to_string(size) + "/apps";
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        Image img(size, size);
        const float pixel = 1.0f / size;
        img.paint([&](Vec2 p) { return icon(p * pixel, pixel); }, 4);
        if (!writePngWithAlpha(dir + "/korvash.png", img)) {
            std::fprintf(stderr, "cannot write %s/korvash.png\n", dir.c_str());
            return 1;
        }
    }
    return 0;
}
