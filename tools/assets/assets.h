#pragma once

#include <functional>
#include <string>

#include "art/image.h"

// The game's content, drawn and composed in code. Each writer puts its files below `dir`
// (the game folder) and returns false when a file cannot be written.
namespace assets {

// Frame sizes the game derives its collision boxes from.
struct Frame {
    int width;
    int height;
};

constexpr Frame kShipFrame{50, 40};
constexpr Frame kVulcanFrame{10, 10};
constexpr Frame kBeamSheet{64, 12}; // one frame; the box is its left quarter
constexpr Frame kAsteroidFrame{40, 40};
constexpr Frame kBulletHeadFrame{32, 24};
constexpr Frame kExplosionFrame{32, 32};
constexpr Frame kSwirlFrame{32, 32};
constexpr Frame kBossFrame{64, 64};
constexpr Frame kPowerUpFrame{32, 32};
constexpr Frame kJunkSheet{73, 35};
constexpr int kAnimationFrames = 4;

// Draws `frames` frames side by side; shader(frame, p) colours point p of a frame.
art::Image renderSheet(Frame frame, int frames,
                       const std::function<art::Color(int, art::Vec2)>& shader, int samples = 4);
// Renders a sheet from per-frame images.
art::Image joinFrames(const std::vector<art::Image>& frames);
bool saveSprite(const std::string& path, const art::Image& sheet);

// The ship as a shape in its own 50x40 frame; the title draws it larger.
art::Color shipColor(int frame, art::Vec2 p);
// A fireball t (0 to 1) of the way through its life: grows, cools and thins to smoke.
art::Color fireball(art::Vec2 p, art::Vec2 centre, float radius, float t, unsigned seed);
// The same picture lit up by a hit: brighter, washed towards `tint`.
art::Image flashed(const art::Image& img, art::Color tint, float amount);

bool writeShipAndShots(const std::string& dir);
bool writeEnemies(const std::string& dir);
bool writeBoss(const std::string& dir);
bool writePickupsAndProps(const std::string& dir);
bool writeScenery(const std::string& dir);
bool writeSounds(const std::string& dir);
// Also writes the patch index for the patch-set builder into patchDir.
bool writeMusic(const std::string& dir, const std::string& patchDir);

} // namespace assets
