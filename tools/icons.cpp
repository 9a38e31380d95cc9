// Draws the desktop icons from the ship's own drawing, at every size the menus ask for:
//   korvash_icons <folder> <ico>   writes <folder>/<N>x<N>/apps/korvash.png, and <ico>, the
//                                  Windows icon (compiled into korvash.exe and the installer)
// The ship flies nose up and to the right across a rounded square of night sky; each size
// is rendered from the shapes, not scaled from another picture.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "art/bytes.h"
#include "art/image.h"
#include "art/noise.h"
#include "art/png.h"
#include "assets/assets.h"

namespace {

using namespace art;

constexpr int kSizes[] = {32, 48, 64, 128, 256};
// Explorer, the title bar, the task bar and the Start menu pick from these at 100% to 200%.
constexpr int kWindowsSizes[] = {16, 24, 32, 48, 256};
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

Image draw(int size) {
    Image img(size, size);
    const float pixel = 1.0f / size;
    img.paint([&](Vec2 p) { return icon(p * pixel, pixel); }, 4);
    return img;
}

uint8_t byteOf(float v) {
    return static_cast<uint8_t>(clamp01(v) * 255.0f + 0.5f);
}

// An icon's picture as the .ico format keeps the small sizes: a 32-bit BGRA bitmap, rows
// bottom up, its height counted twice (the colours and the 1-bit mask below them), then the
// mask, all clear: the alpha channel is what Windows draws with.
std::vector<uint8_t> bitmapEntry(const Image& img) {
    const int size = img.width();
    std::vector<uint8_t> b;
    put32(b, 40);
    put32(b, static_cast<uint32_t>(size));
    put32(b, static_cast<uint32_t>(2 * size));
    put16(b, 1);  // planes
    put16(b, 32); // bits per pixel
    for (int i = 0; i < 6; ++i) {
        put32(b, 0); // no compression, the sizes and colours the header may leave out
    }
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            const Color& c = img.at(x, y);
            b.push_back(byteOf(c.b));
            b.push_back(byteOf(c.g));
            b.push_back(byteOf(c.r));
            b.push_back(byteOf(c.a));
        }
    }
    const int maskRow = (size + 31) / 32 * 4; // bytes, padded to whole 32-bit words
    b.insert(b.end(), static_cast<size_t>(maskRow) * size, 0);
    return b;
}

// The directory of entries, then each picture; 256 goes in as a PNG, as Windows keeps it.
bool writeIco(const std::string& path) {
    std::vector<std::vector<uint8_t>> entries;
    for (int size : kWindowsSizes) {
        const Image img = draw(size);
        entries.push_back(size >= 256 ? pngWithAlpha(img) : bitmapEntry(img));
        if (entries.back().empty()) {
            return false;
        }
    }
    std::vector<uint8_t> out;
    put16(out, 0);
    put16(out, 1); // an icon, not a cursor
    put16(out, static_cast<unsigned>(entries.size()));
    uint32_t offset = static_cast<uint32_t>(6 + 16 * entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const int size = kWindowsSizes[i];
        out.push_back(static_cast<uint8_t>(size % 256)); // 0 stands for 256
        out.push_back(static_cast<uint8_t>(size % 256));
        out.push_back(0); // no palette
        out.push_back(0);
        put16(out, 1);
        put16(out, 32);
        put32(out, static_cast<uint32_t>(entries[i].size()));
        put32(out, offset);
        offset += static_cast<uint32_t>(entries[i].size());
    }
    for (const auto& entry : entries) {
        out.insert(out.end(), entry.begin(), entry.end());
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        return false;
    }
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <icon folder> <windows icon file>\n", argv[0]);
        return 2;
    }
    for (int size : kSizes) {
        const std::string dir = std::string(argv[1]) + "/" + std::to_string(size) + "x" +
                                std::to_string(size) + "/apps";
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        if (!writePngWithAlpha(dir + "/korvash.png", draw(size))) {
            std::fprintf(stderr, "cannot write %s/korvash.png\n", dir.c_str());
            return 1;
        }
    }
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(argv[2]).parent_path(), error);
    if (!writeIco(argv[2])) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
