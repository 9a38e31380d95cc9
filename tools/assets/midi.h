#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A Standard MIDI File writer (format 1: a tempo track and one track per part).
namespace midi {

class Track {
  public:
    explicit Track(std::string name) : name_(std::move(name)) {}

    void tempo(uint32_t tick, double beatsPerMinute);
    void program(uint32_t tick, int channel, int program);
    void control(uint32_t tick, int channel, int controller, int value);
    void note(uint32_t tick, uint32_t duration, int channel, int key, int velocity);

    const std::string& name() const { return name_; }
    // Delta-timed events closed by End of Track at `endTick`.
    std::vector<uint8_t> encode(uint32_t endTick) const;

  private:
    struct Event {
        uint32_t tick;
        int order; // at one tick: note-offs, then set-up messages, then note-ons
        size_t sequence;
        std::vector<uint8_t> bytes;
    };
    void add(uint32_t tick, int order, std::vector<uint8_t> bytes);

    std::string name_;
    std::vector<Event> events_;
};

bool writeFile(const std::string& path, int ticksPerBeat, const std::vector<Track>& tracks,
               uint32_t endTick);

} // namespace midi
