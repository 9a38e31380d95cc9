#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A recorded game and its text form. A game is a function of the level files, the rand()
// numbers drawn before it started and the key set of every tick, so that is all a recording
// holds; golden games add the digest of the game state after each tick.
//
//   korvash-replay 1            format version
//   game 0.1.0                  version of the game that recorded it (informative)
//   data 0123456789abcdef       FNV-1a 64 of the level, props and movement files
//   rand 0                      rand() numbers drawn in the process before the first tick
//   ticks 9123                  ticks recorded, from the first tick of play to the last
//   0 DK                        from tick 0 on: D and K held
//   120 -                       from tick 120 on: nothing held
//   digests                     optional: the state digest after a tick, ticks ascending
//   0 83f0c1d2e3a4b5c6
//   end
//
// Key letters, one per bit of Input::Keys: W A S D K, E (Escape), P (pause), F (the window
// lost the focus). Lines end in '\n'; fields are separated by exactly one space.
namespace Replay {

inline constexpr int FORMAT_VERSION = 1;
inline constexpr std::string_view MAGIC = "korvash-replay";
// The letters of the key bits, bit 0 first.
inline constexpr std::string_view KEY_LETTERS = "WASDKEPF";
// Upper bounds that keep a hostile file from asking for absurd amounts of memory or time:
// ten million ticks are 28 hours of play.
inline constexpr uint64_t MAX_TICKS = 10'000'000;
inline constexpr uint64_t MAX_RAND_DRAWN = 100'000'000;

struct TickDigest {
    int tick;
    uint64_t digest;
    bool operator==(const TickDigest&) const = default;
};

struct Game {
    std::string gameVersion;
    uint64_t dataHash = 0;
    uint64_t randDrawn = 0;
    // The key set of every tick; its size is the number of ticks.
    std::vector<uint8_t> keys;
    std::vector<TickDigest> digests;
    bool operator==(const Game&) const = default;
};

// Reads a recording. Returns an empty string on success, otherwise what is wrong and on which
// line; `game` is then unspecified. Any bytes are acceptable input.
std::string parse(std::string_view text, Game& game);

// The text form, run-length coded: one key line per change of the set.
std::string format(const Game& game);

// "WK", or "-" for the empty set.
std::string keyLetters(uint8_t keys);

// Sixteen lower-case hex digits.
std::string hex(uint64_t value);
// 1 to 16 hex digits into `value`; with `upperCase`, A-F count too.
bool parseHex(std::string_view text, uint64_t& value, bool upperCase);

// 64-bit FNV-1a: a stable hash, the same on every machine and in every build.
class Fnv1a {
  public:
    void add(std::string_view bytes);
    // The four bytes of `value`, least significant first.
    void addInt(int32_t value);
    uint64_t value() const { return hash; }

  private:
    uint64_t hash = 0xcbf29ce484222325ULL;
};

// Hash of each file's name, length and bytes in turn; a missing file counts as absent.
uint64_t hashDataFiles(const std::vector<std::string>& files);

} // namespace Replay
