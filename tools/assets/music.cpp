// The songs, written out as note tables: melodies as "note:sixteenths" phrases, one
// chord name per bar, and one-bar patterns for bass, guitar, brass and drums. The songs use
// only General MIDI instruments that Debian's freepats set has, and the patch index for
// the game's patch set is written from the same tables.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "assets/assets.h"
#include "assets/midi.h"

namespace assets {

namespace {

constexpr int kTicksPerBeat = 480;
constexpr uint32_t kStep = kTicksPerBeat / 4; // one sixteenth
constexpr uint32_t kBar = kStep * 16;         // every song is in 4/4

// Instruments by General MIDI program (0-based), with the freepats patch that plays it.
struct Instrument {
    int program;
    const char* patch;
};
const Instrument kPiano{0, "Tone_000/000_Acoustic_Grand_Piano.pat"}; // a channel's default
const Instrument kSquareLead{80, "Tone_000/080_Square_Wave.pat"};
const Instrument kSynthBass{38, "Tone_000/038_Synth_Bass_1.pat"};
const Instrument kStrings{48, "Tone_000/048_String_Ensemble_1_Marcato.pat"};
const Instrument kCrystal{98, "Tone_000/098_Crystal.pat"};
const Instrument kBrass{61, "Tone_000/061_Brass_Section.pat"};
const Instrument kDistortionGuitar{30, "Tone_000/030_Distortion_Guitar.pat"};
const Instrument kTimpani{47, "Tone_000/047_Timpani.pat"};
const Instrument kTrumpet{56, "Tone_000/056_Trumpet.pat"};

// Drum sounds by General MIDI percussion key, on channel 10.
struct Drum {
    int key;
    const char* patch;
};
const Drum kKick{36, "Drum_000/036_Kick_2.pat"};
const Drum kSnare{38, "Drum_000/038_Snare_1.pat"};
const Drum kClosedHat{42, "Drum_000/042_Hi-Hat_Closed.pat"};
const Drum kOpenHat{46, "Drum_000/046_Hi-Hat_Open.pat"};
const Drum kCrash{49, "Drum_000/049_Cymbal_Crash_1.pat"};
const Drum kRide{51, "Drum_000/051_Cymbal_Ride_1.pat"};
const Drum kTomLow{41, "Drum_000/041_Tom_Low_2.pat"};
const Drum kTomMid{47, "Drum_000/047_Tom_Mid_1.pat"};
const Drum kTomHigh{50, "Drum_000/050_Tom_High_1.pat"};

constexpr int kDrumChannel = 9;

// Every song's channel volumes are written scaled by this, so the songs sit below the
// effects in the game's mix (see sounds.cpp) and never reach full scale on their own.
constexpr double kMusicLevel = 0.25;

int channelVolume(int volume) {
    return static_cast<int>(std::lround(volume * kMusicLevel));
}

// "C#5" -> 73 (middle C, C4, is 60).
int keyOf(const std::string& name) {
    static const std::map<char, int> semitone = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                                 {'G', 7}, {'A', 9}, {'B', 11}};
    size_t i = 0;
    int key = semitone.at(name.at(i++));
    if (name.at(i) == '#') {
        ++key;
        ++i;
    } else if (name.at(i) == 'b') {
        --key;
        ++i;
    }
    const int octave = std::stoi(name.substr(i));
    return key + 12 * (octave + 1);
}

struct Chord {
    int root; // pitch class
    bool minor;
};

// "Bb", "F#m", "Em".
Chord chordOf(const std::string& name) {
    const bool minor = name.size() > 1 && name.back() == 'm';
    const std::string root = minor ? name.substr(0, name.size() - 1) : name;
    return {keyOf(root + "0") % 12, minor};
}

// Root, third and fifth stacked upwards from the lowest such note at or above `floor`,
// then the same an octave higher: chord tones 0..5.
std::vector<int> chordTones(Chord c, int floor) {
    int root = floor + ((c.root - floor) % 12 + 12) % 12;
    const int third = c.minor ? 3 : 4;
    return {root, root + third, root + 7, root + 12, root + 12 + third, root + 19};
}

class Song {
  public:
    explicit Song(double beatsPerMinute) : tracks_{midi::Track("tempo")} {
        tracks_[0].tempo(0, beatsPerMinute);
    }

    // A melodic part on its own channel and track. Take references to tracks with track()
    // once every part exists: adding a part moves the others.
    midi::Track& part(const std::string& name, int channel, const Instrument& inst, int volume,
                      int pan) {
        instruments_.insert({inst.program, inst.patch});
        midi::Track t(name);
        t.program(0, channel, inst.program);
        t.control(0, channel, 7, channelVolume(volume));
        t.control(0, channel, 10, pan);
        tracks_.push_back(t);
        return tracks_.back();
    }

    midi::Track& drums(int volume) {
        midi::Track t("drums");
        t.control(0, kDrumChannel, 7, channelVolume(volume));
        tracks_.push_back(t);
        drumTrack_ = tracks_.size() - 1;
        return tracks_.back();
    }

    void hit(const Drum& d, uint32_t tick, int velocity) {
        drumsUsed_.insert({d.key, d.patch});
        // The library's player strikes a drum on the song's very first tick before it has
        // applied that tick's channel volume, at full volume; one tick (1 ms) later it is
        // heard at the level the channel sets.
        tracks_[drumTrack_].note(std::max<uint32_t>(tick, 1), kStep, kDrumChannel, d.key, velocity);
    }

    midi::Track& track(const std::string& name) {
        for (midi::Track& t : tracks_) {
            if (t.name() == name) {
                return t;
            }
        }
        throw std::runtime_error("no track " + name);
    }

    bool write(const std::string& path, int bars) const {
        return writeUntil(path, static_cast<uint32_t>(bars) * kBar);
    }
    bool writeUntil(const std::string& path, uint32_t endTick) const {
        return midi::writeFile(path, kTicksPerBeat, tracks_, endTick);
    }

    const std::map<int, std::string>& instruments() const { return instruments_; }
    const std::map<int, std::string>& drumsUsed() const { return drumsUsed_; }

  private:
    std::vector<midi::Track> tracks_;
    size_t drumTrack_ = 0;
    std::map<int, std::string> instruments_;
    std::map<int, std::string> drumsUsed_;
};

// Plays a phrase of "note:sixteenths" tokens ("-" is a rest) from bar `bar`.
void phrase(midi::Track& t, int channel, int bar, const std::string& text, int velocity,
            int transpose = 0) {
    std::istringstream in(text);
    std::string token;
    uint32_t tick = static_cast<uint32_t>(bar) * kBar;
    while (in >> token) {
        const size_t colon = token.find(':');
        const uint32_t length = static_cast<uint32_t>(std::stoi(token.substr(colon + 1))) * kStep;
        const std::string name = token.substr(0, colon);
        if (name != "-") {
            // Short notes are detached a little; long ones are held nearly to the next.
            const uint32_t gap = length <= 2 * kStep ? kStep / 3 : kStep / 6;
            t.note(tick, length - gap, channel, keyOf(name) + transpose, velocity);
        }
        tick += length;
    }
}

void phrases(midi::Track& t, int channel, int bar, const std::vector<std::string>& bars,
             int velocity, int transpose = 0) {
    for (size_t i = 0; i < bars.size(); ++i) {
        phrase(t, channel, bar + static_cast<int>(i), bars[i], velocity, transpose);
    }
}

// One bar of a pattern over the chord: 'R' root, 'F' fifth, 'O' octave, 'T' third, '.' the
// previous note goes on; each note lasts until the next one, shortened by `gate`.
void patternBar(midi::Track& t, int channel, int bar, Chord chord, int floor,
                const std::string& pattern, int velocity, double gate) {
    const std::vector<int> tones = chordTones(chord, floor);
    for (size_t step = 0; step < pattern.size(); ++step) {
        const char c = pattern[step];
        if (c == '.') {
            continue;
        }
        size_t next = step + 1;
        while (next < pattern.size() && pattern[next] == '.') {
            ++next;
        }
        const uint32_t length = static_cast<uint32_t>((next - step) * kStep * gate);
        const int key = c == 'R' ? tones[0] : c == 'T' ? tones[1] : c == 'F' ? tones[2] : tones[3];
        const int accent = step % 4 == 0 ? 8 : 0;
        t.note(static_cast<uint32_t>(bar) * kBar + static_cast<uint32_t>(step) * kStep, length,
               channel, key, velocity + accent);
    }
}

// A held chord for the whole bar: the three tones of the triad.
void padBar(midi::Track& t, int channel, int bar, Chord chord, int floor, int velocity) {
    const std::vector<int> tones = chordTones(chord, floor);
    for (int i = 0; i < 3; ++i) {
        t.note(static_cast<uint32_t>(bar) * kBar, kBar - kStep / 4, channel, tones[i], velocity);
    }
}

// Chord tones struck together on every 'x' of the pattern, each hit lasting until the next.
void chordHitsBar(midi::Track& t, int channel, int bar, const std::vector<int>& keys,
                  const std::string& pattern, int velocity, double gate) {
    for (size_t step = 0; step < pattern.size(); ++step) {
        if (pattern[step] != 'x') {
            continue;
        }
        size_t next = step + 1;
        while (next < pattern.size() && pattern[next] == '.') {
            ++next;
        }
        const uint32_t length = static_cast<uint32_t>((next - step) * kStep * gate);
        const uint32_t tick =
            static_cast<uint32_t>(bar) * kBar + static_cast<uint32_t>(step) * kStep;
        const int accent = step % 4 == 0 ? 10 : 0;
        for (int key : keys) {
            t.note(tick, length, channel, key, velocity + accent);
        }
    }
}

// Power chord: root, fifth and octave.
void powerChordBar(midi::Track& t, int channel, int bar, Chord chord, int floor,
                   const std::string& pattern, int velocity, double gate) {
    const int root = chordTones(chord, floor)[0];
    chordHitsBar(t, channel, bar, {root, root + 7, root + 12}, pattern, velocity, gate);
}

// Short triad stabs.
void stabBar(midi::Track& t, int channel, int bar, Chord chord, int floor,
             const std::string& pattern, int velocity) {
    const std::vector<int> tones = chordTones(chord, floor);
    chordHitsBar(t, channel, bar, {tones[0], tones[1], tones[2]}, pattern, velocity, 0.5);
}

// Sixteenth-note arpeggio over the chord, walking the chord tones by index.
void arpeggioBar(midi::Track& t, int channel, int bar, Chord chord, int floor,
                 const std::vector<int>& walk, int velocity) {
    const std::vector<int> tones = chordTones(chord, floor);
    for (size_t step = 0; step < walk.size(); ++step) {
        t.note(static_cast<uint32_t>(bar) * kBar + static_cast<uint32_t>(step) * kStep,
               kStep * 9 / 10, channel, tones[walk[step]], velocity + (step % 4 == 0 ? 10 : 0));
    }
}

// A drum groove: one 16-step line per drum; 'x' strikes, 'o' ghosts.
struct DrumLine {
    const Drum* drum;
    const char* steps;
};
using Groove = std::vector<DrumLine>;

void grooveBar(Song& song, int bar, const Groove& groove) {
    for (const DrumLine& line : groove) {
        for (int step = 0; line.steps[step] != '\0'; ++step) {
            const char c = line.steps[step];
            if (c == 'x' || c == 'o') {
                const int velocity = c == 'o' ? 66 : (step % 4 == 0 ? 116 : 100);
                song.hit(*line.drum, static_cast<uint32_t>(bar) * kBar + step * kStep, velocity);
            }
        }
    }
}

void crash(Song& song, int bar) {
    song.hit(kCrash, static_cast<uint32_t>(bar) * kBar, 110);
}

// Calls `each` for every bar with its chord, `transpose` semitones up (the pattern floors
// keep every part in its register).
void chordsOver(const std::vector<std::string>& names, int firstBar,
                const std::function<void(int, Chord)>& each, int transpose = 0) {
    for (size_t i = 0; i < names.size(); ++i) {
        Chord c = chordOf(names[i]);
        c.root = (c.root + transpose + 12) % 12;
        each(firstBar + static_cast<int>(i), c);
    }
}

// ---------------------------------------------------------------------------------------
// Stage 1: "Outbound", E minor, 132 beats a minute. 37 bars, about 67 s: the boss arrives
// after about 54 s and cuts it short.

const std::vector<std::string> kStageIntroChords = {"Em", "C", "D", "B"};
const std::vector<std::string> kStageChordsA = {"Em", "C", "D", "Bm", "Em", "C", "Am", "B"};
const std::vector<std::string> kStageChordsB = {"C", "D", "Em", "Em", "C", "D", "B", "B"};
const std::vector<std::string> kStageBridgeChords = {"Am", "C", "D", "B"};

const std::vector<std::string> kStageMelodyA = {
    "E5:3 B4:1 E5:2 F#5:2 G5:4 F#5:2 E5:2", "G5:3 E5:1 C5:2 E5:2 G5:6 A5:2",
    "F#5:3 D5:1 A4:2 D5:2 F#5:4 A5:4",      "B5:6 A5:2 F#5:4 D5:4",
    "E5:3 B4:1 E5:2 F#5:2 G5:2 A5:2 B5:4",  "C6:4 B5:2 A5:2 G5:4 E5:4",
    "A5:3 G5:1 F#5:2 E5:2 C5:4 E5:4",       "D#5:4 F#5:4 B5:6 -:2",
};
const std::vector<std::string> kStageMelodyB = {
    "G5:2 G5:2 A5:2 B5:2 C6:4 B5:4",   "A5:2 A5:2 B5:2 A5:2 F#5:8",
    "G5:2 F#5:2 E5:2 F#5:2 G5:4 B5:4", "E6:8 D6:4 B5:4",
    "C6:2 B5:2 A5:2 G5:2 E5:4 G5:4",   "F#5:2 G5:2 A5:2 F#5:2 D5:8",
    "D#5:4 F#5:4 A5:4 B5:4",           "D#6:8 B5:4 -:4",
};
const std::vector<std::string> kStageMelodyBridge = {
    "A5:12 G5:4",
    "E5:8 G5:8",
    "F#5:12 A5:4",
    "B5:16",
};

const std::string kStageBassDrive = "R.R.R.O.R.R.F.O.";
const std::string kStageBassHalf = "R.......F.......";
const std::vector<int> kStageArpeggio = {0, 1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 5, 3, 2, 1};

const Groove kStageIntroGroove = {{&kClosedHat, "x.o.x.o.x.o.x.o."}, {&kKick, "x.......x......."}};
const Groove kStageGroove = {{&kKick, "x.....x.x......."},
                             {&kSnare, "....x.......x..."},
                             {&kClosedHat, "x.x.x.x.x.x.x..."},
                             {&kOpenHat, "..............x."}};
const Groove kStageDriveGroove = {
    {&kKick, "x...x.x.x...x.x."}, {&kSnare, "....x.......x..o"}, {&kClosedHat, "xoxoxoxoxoxoxoxo"}};
const Groove kStageHalfGroove = {
    {&kKick, "x.........x....."}, {&kSnare, "........x......."}, {&kRide, "x.x.x.x.x.x.x.x."}};
const Groove kFill = {{&kKick, "x.......x......."},
                      {&kSnare, "....x...o.o....."},
                      {&kTomHigh, "........x.x....."},
                      {&kTomMid, "............x.x."},
                      {&kTomLow, "..............xx"}};

Song stageOne() {
    Song song(132.0);
    const int lead = 0, bass = 1, pad = 2, arp = 3, brass = 4;
    song.part("lead", lead, kSquareLead, 92, 64);
    song.part("bass", bass, kSynthBass, 112, 64);
    song.part("strings", pad, kStrings, 70, 84);
    song.part("sparkle", arp, kCrystal, 58, 40);
    song.part("brass", brass, kBrass, 80, 52);
    song.drums(110);
    // Looked up once all tracks exist, so the references stay valid.
    midi::Track& L = song.track("lead");
    midi::Track& Bs = song.track("bass");
    midi::Track& P = song.track("strings");
    midi::Track& A = song.track("sparkle");
    midi::Track& Br = song.track("brass");

    // Bars 0-3: intro, strings and bass alone over hats.
    chordsOver(kStageIntroChords, 0, [&](int bar, Chord c) {
        padBar(P, pad, bar, c, 52, 74);
        patternBar(Bs, bass, bar, c, 40, kStageBassHalf, 90, 0.95);
        grooveBar(song, bar, bar < 3 ? kStageIntroGroove : kFill);
    });
    // Bars 4-11: theme A.
    crash(song, 4);
    phrases(L, lead, 4, kStageMelodyA, 100);
    chordsOver(kStageChordsA, 4, [&](int bar, Chord c) {
        padBar(P, pad, bar, c, 52, 64);
        patternBar(Bs, bass, bar, c, 40, kStageBassDrive, 96, 0.8);
        grooveBar(song, bar, kStageGroove);
    });
    // Bars 12-19: theme B with a crystal arpeggio.
    crash(song, 12);
    phrases(L, lead, 12, kStageMelodyB, 100);
    chordsOver(kStageChordsB, 12, [&](int bar, Chord c) {
        padBar(P, pad, bar, c, 52, 64);
        arpeggioBar(A, arp, bar, c, 64, kStageArpeggio, 70);
        patternBar(Bs, bass, bar, c, 40, kStageBassDrive, 96, 0.8);
        grooveBar(song, bar, bar == 19 ? kFill : kStageGroove);
    });
    // Bars 20-27: theme A again, brass doubling the tune an octave down, drums driving.
    crash(song, 20);
    phrases(L, lead, 20, kStageMelodyA, 104);
    phrases(Br, brass, 20, kStageMelodyA, 84, -12);
    chordsOver(kStageChordsA, 20, [&](int bar, Chord c) {
        padBar(P, pad, bar, c, 52, 64);
        patternBar(Bs, bass, bar, c, 40, kStageBassDrive, 100, 0.8);
        grooveBar(song, bar, bar == 27 ? kFill : kStageDriveGroove);
    });
    // Bars 28-31: bridge in half time.
    crash(song, 28);
    phrases(L, lead, 28, kStageMelodyBridge, 90);
    chordsOver(kStageBridgeChords, 28, [&](int bar, Chord c) {
        padBar(P, pad, bar, c, 52, 80);
        arpeggioBar(A, arp, bar, c, 64, kStageArpeggio, 60);
        patternBar(Bs, bass, bar, c, 40, kStageBassHalf, 96, 0.95);
        grooveBar(song, bar, bar == 31 ? kFill : kStageHalfGroove);
    });
    // Bars 32-35: the opening of theme A once more; bar 36: the last chord rings out.
    crash(song, 32);
    phrases(L, lead, 32, {kStageMelodyA.begin(), kStageMelodyA.begin() + 4}, 104);
    phrases(Br, brass, 32, {kStageMelodyA.begin(), kStageMelodyA.begin() + 4}, 84, -12);
    chordsOver({"Em", "C", "D", "Bm"}, 32, [&](int bar, Chord c) {
        padBar(P, pad, bar, c, 52, 70);
        patternBar(Bs, bass, bar, c, 40, kStageBassDrive, 100, 0.8);
        grooveBar(song, bar, bar == 35 ? kFill : kStageDriveGroove);
    });
    crash(song, 36);
    song.hit(kKick, 36 * kBar, 120);
    padBar(P, pad, 36, chordOf("Em"), 52, 80);
    phrase(L, lead, 36, "E5:16", 96);
    phrase(Bs, bass, 36, "E2:16", 100);
    return song;
}

// ---------------------------------------------------------------------------------------
// Boss 1: "Cyclops", D minor, 150 beats a minute. 193 bars, about 309 s, so that any fight a
// player survives has music: theme A, theme B, a breakdown, the climb, theme C, a drum
// interlude, A and B a tone higher, a quiet passage, C on brass, the climb a tone higher and
// a last A in D with its finale.

const std::vector<std::string> kBossChordsA = {"Dm", "Bb", "C", "A", "Dm", "Bb", "C", "A"};
const std::vector<std::string> kBossChordsB = {"Gm", "Eb", "Bb", "F", "Gm", "Eb", "A", "A"};
const std::vector<std::string> kBossBreakdownChords = {"Dm", "Dm", "Bb", "Bb",
                                                       "Gm", "Gm", "A",  "A"};
const std::vector<std::string> kBossChordsClimb = {"Gm", "Eb", "Bb", "A"};
const std::vector<std::string> kBossChordsC = {"Bb", "C", "Am", "Dm", "Gm", "C", "A", "A"};
const std::vector<std::string> kBossInterludeChords = {"Dm", "Dm", "Bb", "C",
                                                       "Dm", "Dm", "Bb", "A"};

const std::vector<std::string> kBossMelodyA = {
    "D5:2 -:1 D5:1 F5:2 A5:2 G5:2 F5:2 E5:2 F5:2",  "D5:4 F5:2 Bb5:6 A5:4",
    "G5:2 -:1 G5:1 A5:2 C6:2 Bb5:2 A5:2 G5:2 E5:2", "C#5:4 E5:4 A5:8",
    "D6:3 C6:1 A5:2 F5:2 D5:4 F5:2 A5:2",           "Bb5:3 A5:1 F5:2 D5:2 Bb4:4 D5:4",
    "C5:2 E5:2 G5:2 C6:2 Bb5:2 G5:2 E5:2 C5:2",     "A4:2 C#5:2 E5:2 A5:2 C#6:8",
};
const std::vector<std::string> kBossMelodyB = {
    "G5:4 Bb5:4 D6:4 C6:2 Bb5:2",     "G5:6 F5:2 Eb5:4 G5:4",
    "F5:4 D5:4 Bb4:4 D5:2 F5:2",      "A5:8 G5:4 F5:4",
    "G5:2 A5:2 Bb5:2 C6:2 D6:4 G6:4", "F6:4 Eb6:4 D6:4 Bb5:4",
    "C#6:4 A5:4 E5:4 C#5:4",          "A5:8 -:8",
};
const std::vector<std::string> kBossMelodyBreakdown = {
    "D5:16", "F5:8 E5:8", "D5:16", "Bb4:8 D5:8", "G5:16", "F5:8 D5:8", "C#5:16", "E5:16",
};
const std::vector<std::string> kBossMelodyC = {
    "F5:4 D5:2 F5:2 Bb5:6 A5:2", "G5:4 E5:2 G5:2 C6:6 Bb5:2",
    "A5:3 G5:1 E5:4 C5:4 E5:4",  "D5:12 -:4",
    "Bb5:4 A5:2 G5:2 D6:6 C6:2", "Bb5:2 A5:2 G5:2 E5:2 C6:4 G5:4",
    "A5:4 C#6:4 E6:4 C#6:4",     "A5:12 -:4",
};

const std::string kBossBassDrive = "R.RRR.RRR.RRF.O.";
const std::string kBossBassWhole = "R...............";
const std::string kBossBassRiff = "R..R..R.F..F..O.";
const std::string kGuitarChug = "x.x.x.x.x.x.x.x.";
const std::string kGuitarHold = "x.......x.......";
const std::string kGuitarPush = "x..x..x.........";
const std::string kBrassStabs = "..x...x...x..x..";
const std::vector<int> kBossArpeggio = {0, 1, 2, 3, 4, 3, 2, 1, 2, 3, 4, 5, 4, 3, 2, 1};
const std::vector<int> kBossSparkle = {0, 2, 4, 5, 4, 2, 3, 1, 0, 2, 4, 5, 4, 3, 2, 1};

const Groove kBossGroove = {
    {&kKick, "x.x...x.x.x...x."}, {&kSnare, "....x.......x..."}, {&kRide, "x.x.x.x.x.x.x.x."}};
const Groove kBossDoubleKick = {
    {&kKick, "xoxoxoxoxoxoxoxo"}, {&kSnare, "....x.......x..."}, {&kClosedHat, "x.x.x.x.x.x.x.x."}};
const Groove kBossHalfGroove = {
    {&kKick, "x.........x....."}, {&kSnare, "........x......."}, {&kClosedHat, "x.o.x.o.x.o.x.o."}};
const Groove kBossIntroGroove = {{&kTomLow, "x...x...x...x..."}, {&kTomMid, "..o...o...o...o."}};
const Groove kBossTomGroove = {{&kKick, "x..x..x.x..x..x."},
                               {&kTomLow, "....x.......x..."},
                               {&kTomMid, "..o.......o....."},
                               {&kClosedHat, "x.x.x.x.x.x.x.x."}};
const Groove kBossQuietGroove = {{&kKick, "x..............."}, {&kRide, "x...x...x...x..."}};

Song bossOne() {
    Song song(150.0);
    const int lead = 0, bass = 1, guitar = 2, strings = 3, brass = 4, timpani = 5, sparkle = 6;
    // Channel volumes leave headroom: guitar chords, brass and strings pile up in the mix.
    song.part("lead", lead, kSquareLead, 92, 64);
    song.part("bass", bass, kSynthBass, 100, 64);
    song.part("guitar", guitar, kDistortionGuitar, 68, 36);
    song.part("strings", strings, kStrings, 62, 92);
    song.part("brass", brass, kBrass, 74, 76);
    song.part("timpani", timpani, kTimpani, 90, 64);
    song.part("sparkle", sparkle, kCrystal, 56, 44);
    song.drums(104);
    midi::Track& L = song.track("lead");
    midi::Track& Bs = song.track("bass");
    midi::Track& G = song.track("guitar");
    midi::Track& S = song.track("strings");
    midi::Track& Br = song.track("brass");
    midi::Track& T = song.track("timpani");
    midi::Track& Sp = song.track("sparkle");

    // Root and fifth on the timpani, tuned down from D to the chord.
    auto timpaniBar = [&](int bar, Chord c, const std::string& notes, int velocity) {
        const int down = c.root == 2 ? 0 : (c.root - 2 + 12) % 12 - 12;
        phrase(T, timpani, bar, notes, velocity, down);
    };

    // Theme A over chugging guitars; `full` adds brass an octave down and strings.
    auto themeA = [&](int first, int key, bool full, int octave, bool fillAtEnd) {
        crash(song, first);
        phrases(L, lead, first, kBossMelodyA, 104 + (full ? 4 : 0), key + octave);
        if (full) {
            phrases(Br, brass, first, kBossMelodyA, 86, key - 12);
        }
        chordsOver(
            kBossChordsA, first,
            [&](int bar, Chord c) {
                powerChordBar(G, guitar, bar, c, 38, kGuitarChug, 92 + (full ? 4 : 0), 0.5);
                if (full) {
                    padBar(S, strings, bar, c, 50, 60);
                }
                patternBar(Bs, bass, bar, c, 38, kBossBassDrive, 100 + (full ? 4 : 0), 0.7);
                grooveBar(song, bar, fillAtEnd && bar == first + 7 ? kFill : kBossGroove);
            },
            key);
    };

    // Theme B: held guitar chords, brass stabs and strings.
    auto themeB = [&](int first, int key, bool fillAtEnd) {
        crash(song, first);
        phrases(L, lead, first, kBossMelodyB, 104, key);
        chordsOver(
            kBossChordsB, first,
            [&](int bar, Chord c) {
                powerChordBar(G, guitar, bar, c, 38, kGuitarHold, 90, 0.95);
                stabBar(Br, brass, bar, c, 58, kBrassStabs, 80);
                padBar(S, strings, bar, c, 50, 66);
                patternBar(Bs, bass, bar, c, 38, kBossBassDrive, 100, 0.7);
                grooveBar(song, bar, fillAtEnd && bar == first + 7 ? kFill : kBossGroove);
            },
            key);
    };

    // The climb: racing arpeggios over double kick, four times four bars, rising a fourth
    // halfway.
    auto climb = [&](int first, int key) {
        for (int pass = 0; pass < 4; ++pass) {
            const int start = first + pass * 4;
            crash(song, start);
            chordsOver(
                kBossChordsClimb, start,
                [&](int bar, Chord c) {
                    arpeggioBar(L, lead, bar, c, 62 + (pass >= 2 ? 5 : 0), kBossArpeggio, 92);
                    powerChordBar(G, guitar, bar, c, 38, kGuitarChug, 96, 0.5);
                    stabBar(Br, brass, bar, c, 58, kBrassStabs, 82);
                    padBar(S, strings, bar, c, 50, 70);
                    patternBar(Bs, bass, bar, c, 38, kBossBassDrive, 104, 0.7);
                    grooveBar(song, bar, bar == first + 15 ? kFill : kBossDoubleKick);
                },
                key);
        }
    };

    // Theme C, a new tune in long notes: on the lead with guitar pushes, or on the brass
    // with the lead an octave up as a descant.
    auto themeC = [&](int first, bool onBrass) {
        crash(song, first);
        if (onBrass) {
            phrases(Br, brass, first, kBossMelodyC, 96, -12);
            phrases(L, lead, first, kBossMelodyC, 84, 12);
        } else {
            phrases(L, lead, first, kBossMelodyC, 106);
        }
        chordsOver(kBossChordsC, first, [&](int bar, Chord c) {
            powerChordBar(G, guitar, bar, c, 38, onBrass ? kGuitarChug : kGuitarPush, 92, 0.6);
            padBar(S, strings, bar, c, 50, onBrass ? 70 : 58);
            patternBar(Bs, bass, bar, c, 38, onBrass ? kBossBassDrive : kBossBassRiff, 100, 0.7);
            grooveBar(song, bar, bar == first + 7 ? kFill : kBossGroove);
        });
    };

    // Bars 0-3: a drum and timpani call to arms over a low D.
    for (int bar = 0; bar < 4; ++bar) {
        grooveBar(song, bar, bar == 3 ? kFill : kBossIntroGroove);
        phrase(T, timpani, bar, "D2:4 D2:4 A1:4 D2:2 D2:2", 104);
        padBar(S, strings, bar, chordOf(bar < 2 ? "Dm" : "A"), 50, 80);
    }
    powerChordBar(G, guitar, 0, chordOf("Dm"), 38, kGuitarHold, 96, 0.95);
    powerChordBar(G, guitar, 2, chordOf("A"), 38, kGuitarHold, 96, 0.95);

    // Bars 4-35: theme A twice, the brass joining the second time; theme B twice.
    themeA(4, 0, false, 0, false);
    themeA(12, 0, false, 0, true);
    phrases(Br, brass, 12, kBossMelodyA, 86, -12);
    themeB(20, 0, false);
    themeB(28, 0, true);

    // Bars 36-43: breakdown in half time, strings and a slow lead.
    crash(song, 36);
    phrases(L, lead, 36, kBossMelodyBreakdown, 88);
    chordsOver(kBossBreakdownChords, 36, [&](int bar, Chord c) {
        padBar(S, strings, bar, c, 50, 84);
        patternBar(Bs, bass, bar, c, 38, kBossBassWhole, 100, 0.98);
        grooveBar(song, bar, bar == 43 ? kFill : kBossHalfGroove);
        if (bar % 2 == 0) {
            timpaniBar(bar, c, "D2:8 A1:8", 90);
        }
    });

    // Bars 44-75: theme A with everything, the second pass an octave up; the climb.
    themeA(44, 0, true, 0, false);
    themeA(52, 0, true, 12, true);
    climb(60, 0);

    // Bars 76-91: theme C twice, the second time on the brass.
    themeC(76, false);
    themeC(84, true);

    // Bars 92-99: drums, timpani and a bass riff, the guitar pushing in the second half.
    crash(song, 92);
    chordsOver(kBossInterludeChords, 92, [&](int bar, Chord c) {
        grooveBar(song, bar, bar == 99 ? kFill : kBossTomGroove);
        patternBar(Bs, bass, bar, c, 38, kBossBassRiff, 104, 0.7);
        timpaniBar(bar, c, "D2:4 -:4 A1:4 D2:4", 96);
        if (bar >= 96) {
            powerChordBar(G, guitar, bar, c, 38, kGuitarPush, 96, 0.6);
        }
    });

    // Bars 100-131: themes A and B a tone higher, in E minor.
    themeA(100, 2, false, 0, false);
    themeA(108, 2, true, 0, true);
    themeB(116, 2, false);
    themeB(124, 2, true);

    // Bars 132-139: a quiet passage back in D: strings, a crystal arpeggio, the slow lead.
    crash(song, 132);
    phrases(L, lead, 132, kBossMelodyBreakdown, 78);
    chordsOver(kBossBreakdownChords, 132, [&](int bar, Chord c) {
        padBar(S, strings, bar, c, 50, 76);
        arpeggioBar(Sp, sparkle, bar, c, 62, kBossSparkle, 72);
        patternBar(Bs, bass, bar, c, 38, kBossBassWhole, 92, 0.98);
        grooveBar(song, bar, bar == 139 ? kFill : kBossQuietGroove);
    });

    // Bars 140-171: theme C on the brass with the crystal, then the climb a tone higher.
    themeC(140, true);
    chordsOver(kBossChordsC, 140,
               [&](int bar, Chord c) { arpeggioBar(Sp, sparkle, bar, c, 62, kBossSparkle, 60); });
    themeC(148, false);
    climb(156, 2);

    // Bars 172-187: the last theme A in D, everything, the second pass an octave up.
    themeA(172, 0, true, 0, false);
    themeA(180, 0, true, 12, true);

    // Bars 188-191: the end of theme A as a finale; bar 192: the last D rings out.
    crash(song, 188);
    phrases(L, lead, 188, {kBossMelodyA.begin() + 4, kBossMelodyA.end()}, 110);
    phrases(Br, brass, 188, {kBossMelodyA.begin() + 4, kBossMelodyA.end()}, 90, -12);
    chordsOver({"Dm", "Bb", "C", "A"}, 188, [&](int bar, Chord c) {
        powerChordBar(G, guitar, bar, c, 38, kGuitarChug, 96, 0.5);
        padBar(S, strings, bar, c, 50, 70);
        patternBar(Bs, bass, bar, c, 38, kBossBassDrive, 104, 0.7);
        grooveBar(song, bar, bar == 191 ? kFill : kBossGroove);
    });
    crash(song, 192);
    song.hit(kKick, 192 * kBar, 124);
    powerChordBar(G, guitar, 192, chordOf("Dm"), 38, "x...............", 100, 0.95);
    padBar(S, strings, 192, chordOf("Dm"), 50, 84);
    phrase(L, lead, 192, "D5:16", 100);
    phrase(Bs, bass, 192, "D2:16", 104);
    phrase(T, timpani, 192, "D2:16", 110);
    return song;
}
constexpr int kBossBars = 193;

// ---------------------------------------------------------------------------------------
// Victory: a fanfare in D major, the boss's key turned bright, 132 beats a minute, played
// once when the boss dies: a trumpet call over brass chords and a timpani roll, then the
// last chord held. About 5.2 s.

Song victory() {
    Song song(132.0);
    const int trumpet = 0, brass = 1, strings = 2, timpani = 3;
    song.part("trumpet", trumpet, kTrumpet, 100, 60);
    song.part("brass", brass, kBrass, 84, 70);
    song.part("strings", strings, kStrings, 70, 84);
    song.part("timpani", timpani, kTimpani, 90, 64);
    song.drums(100);
    midi::Track& Tr = song.track("trumpet");
    midi::Track& Br = song.track("brass");
    midi::Track& S = song.track("strings");
    midi::Track& T = song.track("timpani");

    phrases(Tr, trumpet, 0,
            {"A4:2 A4:1 A4:1 D5:4 F#5:4 A5:4", "G5:3 F#5:1 E5:2 F#5:2 G5:2 B5:2 A5:4"}, 108);
    stabBar(Br, brass, 0, chordOf("D"), 57, "x.......x...x...", 92);
    stabBar(Br, brass, 1, chordOf("G"), 55, "x.......x.......", 92);
    stabBar(Br, brass, 1, chordOf("A"), 57, "............x...", 96);
    padBar(S, strings, 0, chordOf("D"), 62, 74);
    padBar(S, strings, 1, chordOf("G"), 62, 74);
    // A timpani roll growing into the last bar.
    for (int step = 0; step < 16; ++step) {
        T.note(static_cast<uint32_t>(step) * kStep / 2 + kBar + kBar / 2, kStep / 2, timpani,
               keyOf("A1"), 60 + 2 * step);
    }
    song.hit(kSnare, 0, 96);
    song.hit(kKick, 0, 110);
    grooveBar(song, 1, {{&kSnare, "............xoxx"}});

    // The last chord: 12 sixteenths held, ringing out before the song ends.
    const uint32_t last = 2 * kBar;
    const uint32_t hold = 12 * kStep;
    crash(song, 2);
    song.hit(kKick, last, 124);
    Tr.note(last, hold, trumpet, keyOf("D6"), 112);
    for (int key : {keyOf("D4"), keyOf("F#4"), keyOf("A4"), keyOf("D5")}) {
        Br.note(last, hold, brass, key, 100);
        S.note(last, hold, strings, key, 84);
    }
    T.note(last, hold / 2, timpani, keyOf("D2"), 118);
    return song;
}
constexpr uint32_t kVictoryEnd = 2 * kBar + 14 * kStep;

// ---------------------------------------------------------------------------------------
// Title: "Horizon", A minor, 96 beats a minute, played under the title menu and the credits.
// 57 bars, about 143 s: an intro of strings and crystal, theme A, theme B with the brass,
// theme A with the band, a half-time bridge, theme B driving, a last theme A and a quiet
// close on A minor.

const std::vector<std::string> kTitleChordsA = {"Am", "F", "C", "G", "Am", "F", "G", "E"};
const std::vector<std::string> kTitleChordsB = {"F", "G", "Em", "Am", "Dm", "G", "C", "E"};
const std::vector<std::string> kTitleBridgeChords = {"Dm", "Am", "F", "E", "Dm", "Am", "F", "E"};

const std::vector<std::string> kTitleMelodyA = {
    "A4:4 C5:2 E5:2 A5:6 G5:2",           "F5:4 E5:2 C5:2 A4:8",
    "G4:2 C5:2 E5:2 G5:2 C6:4 B5:2 G5:2", "B5:6 A5:2 G5:4 D5:4",
    "E5:3 A4:1 C5:2 E5:2 A5:4 C6:4",      "C6:4 A5:2 F5:2 C5:4 F5:4",
    "D5:2 G5:2 B5:2 D6:2 B5:4 G5:4",      "G#5:6 E5:2 B4:8",
};
const std::vector<std::string> kTitleMelodyB = {
    "A5:4 C6:4 F6:4 E6:2 C6:2", "D6:6 B5:2 G5:8", "B5:4 G5:2 E5:2 G5:4 B5:4", "C6:8 A5:8",
    "F5:4 A5:4 D6:4 C6:2 A5:2", "B5:6 D6:2 G6:8", "E6:4 C6:2 G5:2 E5:4 G5:4", "G#5:8 B5:4 E6:4",
};
const std::vector<std::string> kTitleMelodyBridge = {
    "D5:12 F5:4", "E5:16", "F5:8 A5:8", "G#5:16", "A5:12 C6:4", "B5:8 A5:8", "A5:8 C6:8", "B5:16",
};

const std::string kTitleBassWalk = "R...F...O...F...";
const std::string kTitleBassDrive = "R.R.O.R.R.F.O.R.";
const std::vector<int> kTitleArpeggio = {0, 2, 4, 2, 1, 3, 5, 3, 0, 2, 4, 2, 1, 3, 4, 3};

const Groove kTitleQuietGroove = {{&kKick, "x.........x....."}, {&kRide, "x...x...x...x..."}};
const Groove kTitleGroove = {
    {&kKick, "x.......x.x....."}, {&kSnare, "....x.......x..."}, {&kClosedHat, "x.x.x.x.x.x.x.x."}};
const Groove kTitleHalfGroove = {
    {&kKick, "x..............."}, {&kSnare, "........x......."}, {&kRide, "x.x.x.x.x.x.x.x."}};

Song titleSong() {
    Song song(96.0);
    const int lead = 0, bass = 1, pad = 2, arp = 3, brass = 4, timpani = 5;
    for (const auto& [name, channel, instrument, volume, pan] :
         {std::tuple{"lead", lead, kSquareLead, 84, 64},
          {"bass", bass, kSynthBass, 104, 64},
          {"strings", pad, kStrings, 72, 86},
          {"sparkle", arp, kCrystal, 60, 42},
          {"brass", brass, kBrass, 74, 54},
          {"timpani", timpani, kTimpani, 84, 64}}) {
        song.part(name, channel, instrument, volume, pan);
    }
    song.drums(96);
    // Looked up once all tracks exist, so the references stay valid.
    midi::Track &L = song.track("lead"), &Bs = song.track("bass"), &P = song.track("strings"),
                &A = song.track("sparkle"), &Br = song.track("brass"), &T = song.track("timpani");

    // One eight-bar section: the tune on the lead (and the brass an octave down when
    // `brassToo`), the strings, the bass pattern and a groove, a fill in its last bar.
    auto section = [&](int first, const std::vector<std::string>& chords,
                       const std::vector<std::string>& tune, int velocity, bool brassToo,
                       bool sparkle, const std::string& bassPattern, const Groove& groove) {
        crash(song, first);
        phrases(L, lead, first, tune, velocity);
        if (brassToo) {
            phrases(Br, brass, first, tune, velocity - 20, -12);
        }
        chordsOver(chords, first, [&](int bar, Chord c) {
            padBar(P, pad, bar, c, 52, 66);
            if (sparkle) {
                arpeggioBar(A, arp, bar, c, 64, kTitleArpeggio, 62);
            }
            patternBar(Bs, bass, bar, c, 40, bassPattern, 92, 0.85);
            grooveBar(song, bar, bar == first + 7 ? kFill : groove);
        });
    };

    // Bars 0-3: strings and crystal alone, the timpani marking each bar.
    chordsOver({"Am", "F", "C", "G"}, 0, [&](int bar, Chord c) {
        padBar(P, pad, bar, c, 52, 76);
        arpeggioBar(A, arp, bar, c, 64, kTitleArpeggio, 66);
        phrase(T, timpani, bar, bar == 3 ? "D2:8 G1:8" : "A1:16", 70);
    });
    section(4, kTitleChordsA, kTitleMelodyA, 96, false, false, kTitleBassWalk, kTitleQuietGroove);
    section(12, kTitleChordsB, kTitleMelodyB, 96, true, false, kTitleBassWalk, kTitleQuietGroove);
    section(20, kTitleChordsA, kTitleMelodyA, 100, false, true, kTitleBassDrive, kTitleGroove);

    // Bars 28-35: the bridge in half time, the tune on the strings and the brass.
    crash(song, 28);
    phrases(Br, brass, 28, kTitleMelodyBridge, 82, -12);
    phrases(P, pad, 28, kTitleMelodyBridge, 80);
    chordsOver(kTitleBridgeChords, 28, [&](int bar, Chord c) {
        arpeggioBar(A, arp, bar, c, 64, kTitleArpeggio, 58);
        patternBar(Bs, bass, bar, c, 40, kTitleBassWalk, 90, 0.95);
        grooveBar(song, bar, bar == 35 ? kFill : kTitleHalfGroove);
        if (bar % 2 == 1) {
            phrase(T, timpani, bar, "A1:8 E2:8", 76);
        }
    });

    section(36, kTitleChordsB, kTitleMelodyB, 100, true, true, kTitleBassDrive, kTitleGroove);
    section(44, kTitleChordsA, kTitleMelodyA, 104, true, true, kTitleBassDrive, kTitleGroove);

    // Bars 52-55: the opening of theme A once more, quietly; bar 56: A minor rings out.
    crash(song, 52);
    phrases(L, lead, 52, {kTitleMelodyA.begin(), kTitleMelodyA.begin() + 3}, 84);
    chordsOver({"Am", "F", "G", "Am"}, 52, [&](int bar, Chord c) {
        padBar(P, pad, bar, c, 52, 70);
        arpeggioBar(A, arp, bar, c, 64, kTitleArpeggio, 54);
        patternBar(Bs, bass, bar, c, 40, kTitleBassWalk, 86, 0.95);
        grooveBar(song, bar, kTitleQuietGroove);
    });
    phrase(L, lead, 55, "A5:16", 84);
    song.hit(kKick, 56 * kBar, 100);
    padBar(P, pad, 56, chordOf("Am"), 52, 76);
    phrase(Bs, bass, 56, "A2:16", 92);
    phrase(T, timpani, 56, "A1:16", 84);
    return song;
}
constexpr int kTitleBars = 57;

// ---------------------------------------------------------------------------------------
// The later stages' songs are built one way: a tune's material (three eight-bar themes over
// their chords, a slow bridge, the band and its patterns) arranged by a plan of sections.
// Every part has a channel of its own: 0 lead, 1 bass, 2 pad, 3 arpeggio, 4 rhythm (power
// chords or triad stabs), 5 horn (the tune an octave down, or the bridge's long notes).

const Instrument kHarpsichord{6, "Tone_000/006_Harpsichord.pat"};
const Instrument kClavinet{7, "Tone_000/007_Clavinet.pat"};
const Instrument kCelesta{8, "Tone_000/008_Celesta.pat"};
const Instrument kGlockenspiel{9, "Tone_000/009_Glockenspiel.pat"};
const Instrument kRhodes{4, "Tone_000/004_Electric_Piano_1_Rhodes.pat"};
const Instrument kChurchOrgan{19, "Tone_000/019_Church_Organ.pat"};
const Instrument kOverdrivenGuitar{29, "Tone_000/029_Overdriven_Guitar.pat"};
const Instrument kFingerBass{33, "Tone_000/033_Finger_Bass.pat"};
const Instrument kPickBass{34, "Tone_000/034_Pick_Bass.pat"};
const Instrument kFretlessBass{35, "Tone_000/035_Fretless_Bass.pat"};
const Instrument kSlapBass{36, "Tone_000/036_Slap_Bass_1.pat"};
const Instrument kViolin{40, "Tone_000/040_Violin.pat"};
const Instrument kCello{42, "Tone_000/042_Cello.pat"};
const Instrument kTremoloStrings{44, "Tone_000/044_Tremolo_Strings.pat"};
const Instrument kVoiceOohs{53, "Tone_000/053_Voice_Oohs.pat"};
const Instrument kTrombone{57, "Tone_000/057_Trombone.pat"};
const Instrument kMutedTrumpet{59, "Tone_000/059_Muted_Trumpet.pat"};
const Instrument kFrenchHorn{60, "Tone_000/060_French_Horn.pat"};
const Instrument kFlute{73, "Tone_000/073_Flute.pat"};
const Instrument kCharang{84, "Tone_000/084_Charang.pat"};
const Instrument kHaloPad{94, "Tone_000/094_Halo_Pad.pat"};
const Instrument kSweepPad{95, "Tone_000/095_Sweep_Pad.pat"};

const Drum kKickOne{35, "Drum_000/035_Kick_1.pat"};
const Drum kClap{39, "Drum_000/039_Clap_Hand.pat"};
const Drum kSnareTwo{40, "Drum_000/040_Snare_2.pat"};
const Drum kTomLowOne{43, "Drum_000/043_Tom_Low_1.pat"};
const Drum kTomMidTwo{45, "Drum_000/045_Tom_Mid_2.pat"};
const Drum kTomHighTwo{48, "Drum_000/048_Tom_High_2.pat"};
const Drum kChinaCymbal{52, "Drum_000/052_Cymbal_Chinese.pat"};
const Drum kRideBell{53, "Drum_000/053_Cymbal_Ride_Bell.pat"};
const Drum kTambourine{54, "Drum_000/054_Tombourine.pat"};
const Drum kSplash{55, "Drum_000/055_Cymbal_Splash.pat"};
const Drum kCongaLow{64, "Drum_000/064_Conga_Low.pat"};
const Drum kShaker{82, "Drum_000/082_Shaker.pat"};

struct Band {
    Instrument lead;
    Instrument bass;
    Instrument pad;
    Instrument arpeggio;
    Instrument rhythm;
    Instrument horn;
    bool powerChords; // the rhythm part plays power chords; otherwise triad stabs
};

struct Tune {
    double beatsPerMinute;
    Band band;
    std::vector<std::string> chords[3]; // themes A, B and C, eight bars each
    std::vector<std::string> melody[3];
    std::vector<std::string> bridgeChords;
    std::vector<std::string> bridgeMelody;
    std::string bassDrive;
    std::string bassHalf;
    std::string rhythm;
    std::vector<int> arpeggio;
    Groove groove;
    Groove drive;
    Groove half;
    Groove fill;
    std::string tonic; // the chord the song ends on
};

enum class Section { INTRO, THEME, BRIDGE, CLIMB };

// What a section adds to its plain form.
enum Extra : unsigned { HORN = 1, ARPEGGIO = 2, RHYTHM = 4, DRIVE = 8, HIGH = 16 };

struct Step {
    Section section;
    int theme; // 0, 1, 2: A, B, C; the intro and the climb take that theme's chords
    int key;   // semitones up
    unsigned extras = 0;
};

int barsOf(Section section) {
    return section == Section::INTRO ? 4 : 8;
}

// The tune played through the plan, then its tonic held for a bar. `bars` is set to the
// song's length.
Song arranged(const Tune& tune, const std::vector<Step>& plan, int& bars) {
    Song song(tune.beatsPerMinute);
    const int lead = 0, bass = 1, pad = 2, arp = 3, rhythm = 4, horn = 5;
    song.part("lead", lead, tune.band.lead, 92, 64);
    song.part("bass", bass, tune.band.bass, 108, 64);
    song.part("pad", pad, tune.band.pad, 66, 88);
    song.part("arpeggio", arp, tune.band.arpeggio, 58, 40);
    song.part("rhythm", rhythm, tune.band.rhythm, 70, 34);
    song.part("horn", horn, tune.band.horn, 78, 76);
    song.drums(106);
    midi::Track &L = song.track("lead"), &Bs = song.track("bass"), &P = song.track("pad"),
                &A = song.track("arpeggio"), &R = song.track("rhythm"), &H = song.track("horn");

    auto rhythmBar = [&](int bar, Chord c) {
        if (tune.band.powerChords) {
            powerChordBar(R, rhythm, bar, c, 38, tune.rhythm, 92, 0.5);
        } else {
            stabBar(R, rhythm, bar, c, 57, tune.rhythm, 84);
        }
    };

    int first = 0;
    for (const Step& step : plan) {
        const int length = barsOf(step.section);
        const int last = first + length - 1;
        const std::vector<std::string>& themeChords = tune.chords[step.theme];
        const bool high = (step.extras & HIGH) != 0;
        crash(song, first);
        switch (step.section) {
        case Section::INTRO:
            chordsOver(
                {themeChords.begin(), themeChords.begin() + length}, first,
                [&](int bar, Chord c) {
                    padBar(P, pad, bar, c, 52, 74);
                    arpeggioBar(A, arp, bar, c, 64, tune.arpeggio, 64);
                    patternBar(Bs, bass, bar, c, 40, tune.bassHalf, 92, 0.95);
                    grooveBar(song, bar, bar == last ? tune.fill : tune.half);
                },
                step.key);
            break;
        case Section::THEME:
            phrases(L, lead, first, tune.melody[step.theme], high ? 96 : 102,
                    step.key + (high ? 12 : 0));
            if (step.extras & HORN) {
                phrases(H, horn, first, tune.melody[step.theme], 84, step.key - 12);
            }
            chordsOver(
                themeChords, first,
                [&](int bar, Chord c) {
                    padBar(P, pad, bar, c, 52, 62);
                    if (step.extras & ARPEGGIO) {
                        arpeggioBar(A, arp, bar, c, 64, tune.arpeggio, 66);
                    }
                    if (step.extras & RHYTHM) {
                        rhythmBar(bar, c);
                    }
                    patternBar(Bs, bass, bar, c, 40, tune.bassDrive, 98, 0.75);
                    const Groove& groove = (step.extras & DRIVE) ? tune.drive : tune.groove;
                    grooveBar(song, bar, bar == last ? tune.fill : groove);
                },
                step.key);
            break;
        case Section::BRIDGE:
            phrases(H, horn, first, tune.bridgeMelody, 88, step.key - 12);
            if (high) {
                phrases(L, lead, first, tune.bridgeMelody, 80, step.key + 12);
            }
            chordsOver(
                tune.bridgeChords, first,
                [&](int bar, Chord c) {
                    padBar(P, pad, bar, c, 52, 78);
                    if (step.extras & ARPEGGIO) {
                        arpeggioBar(A, arp, bar, c, 64, tune.arpeggio, 58);
                    }
                    patternBar(Bs, bass, bar, c, 40, tune.bassHalf, 94, 0.95);
                    grooveBar(song, bar, bar == last ? tune.fill : tune.half);
                },
                step.key);
            break;
        case Section::CLIMB:
            // The lead races up and down the chords; halfway it climbs a fourth higher.
            chordsOver(
                themeChords, first,
                [&](int bar, Chord c) {
                    arpeggioBar(L, lead, bar, c, bar - first >= 4 ? 67 : 62, tune.arpeggio, 90);
                    rhythmBar(bar, c);
                    padBar(P, pad, bar, c, 52, 68);
                    patternBar(Bs, bass, bar, c, 40, tune.bassDrive, 102, 0.7);
                    grooveBar(song, bar, bar == last ? tune.fill : tune.drive);
                },
                step.key);
            break;
        }
        first += length;
    }

    // The last bar: the tonic rings out.
    const Chord tonic = chordOf(tune.tonic);
    crash(song, first);
    song.hit(kKick, static_cast<uint32_t>(first) * kBar, 120);
    padBar(P, pad, first, tonic, 52, 80);
    const std::vector<int> tones = chordTones(tonic, 72);
    L.note(static_cast<uint32_t>(first) * kBar, kBar - kStep, lead, tones[0], 96);
    Bs.note(static_cast<uint32_t>(first) * kBar, kBar - kStep, bass, chordTones(tonic, 36)[0], 100);
    bars = first + 1;
    return song;
}

// Stage 2: "Emberfall", C minor, 140 beats a minute: a synth lead over harpsichord runs and
// clavinet stabs, the horn joining the tune. 45 bars, about 77 s.
const Tune kEmberfall{
    140.0,
    {kCharang, kPickBass, kHaloPad, kHarpsichord, kClavinet, kFrenchHorn, false},
    {{"Cm", "Ab", "Eb", "Bb", "Cm", "Ab", "Fm", "G"},
     {"Ab", "Bb", "Cm", "Cm", "Fm", "Bb", "G", "G"},
     {"Eb", "Bb", "Cm", "Ab", "Fm", "Cm", "G", "G"}},
    {{"C5:2 Eb5:2 G5:4 F5:2 Eb5:2 D5:2 Eb5:2", "C5:4 Ab4:2 C5:2 Eb5:6 -:2",
      "G5:3 F5:1 Eb5:2 G5:2 Bb5:4 G5:4", "F5:6 D5:2 Bb4:4 D5:4",
      "C6:3 Bb5:1 G5:2 Eb5:2 G5:2 C6:2 D6:4", "Eb6:4 C6:2 Ab5:2 Eb5:4 C5:4",
      "F5:2 Ab5:2 C6:2 Ab5:2 F5:4 Ab5:4", "G5:4 B4:4 D5:4 G5:4"},
     {"Eb5:2 Eb5:2 C5:2 Eb5:2 Ab5:6 G5:2", "F5:2 F5:2 D5:2 F5:2 Bb5:8",
      "G5:2 Eb5:2 C5:2 Eb5:2 G5:4 C6:4", "Bb5:8 G5:8", "Ab5:2 G5:2 F5:2 Ab5:2 C6:6 Ab5:2",
      "D6:4 Bb5:4 F5:4 D5:4", "B4:2 D5:2 G5:2 B5:2 D6:4 B5:4", "G5:12 -:4"},
     {"Bb5:4 G5:2 Eb5:2 G5:6 Bb5:2", "D6:3 C6:1 Bb5:4 F5:8", "Eb6:4 D6:2 C6:2 G5:4 Eb5:4",
      "C6:6 Ab5:2 Eb5:8", "F5:3 G5:1 Ab5:2 C6:2 F6:4 Eb6:4", "D6:2 C6:2 G5:4 Eb5:4 G5:4",
      "F5:2 G5:2 B5:2 D6:2 F6:4 D6:4", "B5:4 D6:4 G6:8"}},
    {"Ab", "Eb", "Fm", "G", "Ab", "Eb", "Fm", "G"},
    {"C5:12 Eb5:4", "G5:16", "F5:8 Ab5:8", "G5:8 D5:8", "C5:8 Eb5:8", "Bb5:12 G5:4", "Ab5:8 C6:8",
     "B5:16"},
    "R.R.O.R.R.R.F.O.",
    "R.......O...F...",
    "x..x..x...x..x..",
    {0, 2, 1, 3, 2, 4, 3, 5, 4, 3, 2, 1, 0, 1, 2, 3},
    {{&kKick, "x.....x...x....."}, {&kClap, "....x.......x..."}, {&kClosedHat, "x.x.x.x.x.x.x.x."}},
    {{&kKick, "x..x..x.x..x..x."},
     {&kClap, "....x.......x..."},
     {&kClosedHat, "xoxoxoxoxoxoxoxo"},
     {&kTambourine, "..x...x...x...x."}},
    {{&kKick, "x.........x....."}, {&kSnareTwo, "........x......."}, {&kRide, "x.x.x.x.x.x.x.x."}},
    kFill,
    "Cm",
};

const std::vector<Step> kEmberfallPlan = {
    {Section::INTRO, 0, 0},
    {Section::THEME, 0, 0},
    {Section::THEME, 1, 0, ARPEGGIO | RHYTHM},
    {Section::THEME, 0, 0, HORN | RHYTHM | DRIVE},
    {Section::BRIDGE, 0, 0, ARPEGGIO},
    {Section::THEME, 2, 0, HORN | ARPEGGIO | RHYTHM | DRIVE},
};

// Stage 3: "Aurora", B minor, 128 beats a minute: a flute over celesta and a sweeping pad,
// the cello answering, hand drums and a shaker. 37 bars, about 69 s.
const Tune kAurora{
    128.0,
    {kFlute, kFretlessBass, kSweepPad, kCelesta, kRhodes, kCello, false},
    {{"Bm", "G", "D", "A", "Bm", "G", "Em", "F#"},
     {"G", "A", "Bm", "D", "Em", "G", "F#", "F#"},
     {"D", "A", "Bm", "G", "Em", "Bm", "F#", "F#"}},
    {{"F#5:4 B5:4 D6:2 C#6:2 B5:4", "D6:3 B5:1 G5:4 B5:8", "A5:2 F#5:2 D5:4 F#5:2 A5:2 D6:4",
      "C#6:6 B5:2 A5:4 E5:4", "F#5:2 G5:2 A5:2 B5:2 D6:4 F#6:4", "E6:4 D6:2 B5:2 G5:8",
      "G5:2 B5:2 E6:4 D6:2 B5:2 G5:4", "A#5:4 C#6:4 F#5:8"},
     {"B5:2 D6:2 G6:4 F#6:2 D6:2 B5:4", "C#6:6 E6:2 A5:8", "D6:2 C#6:2 B5:2 A5:2 F#5:4 B5:4",
      "A5:12 F#5:4", "G5:3 F#5:1 E5:2 G5:2 B5:4 E6:4", "D6:4 B5:4 G5:4 D5:4",
      "C#5:2 F#5:2 A#5:2 C#6:2 E6:4 C#6:4", "F#6:8 -:8"},
     {"F#5:6 A5:2 D6:6 C#6:2", "E6:4 C#6:4 A5:4 E5:4", "D6:3 C#6:1 B5:2 F#5:2 D5:8",
      "B5:4 G5:2 B5:2 D6:8", "E6:2 D6:2 B5:2 G5:2 E5:4 G5:4", "F#5:4 B5:4 D6:4 B5:4",
      "C#6:2 A#5:2 F#5:2 A#5:2 C#6:4 E6:4", "F#6:12 -:4"}},
    {"Em", "Bm", "G", "F#", "Em", "Bm", "G", "F#"},
    {"E5:16", "F#5:8 D5:8", "G5:12 B5:4", "A#5:16", "B5:8 G5:8", "F#5:12 D5:4", "E5:8 G5:8",
     "F#5:16"},
    "R..R..R.R..R..F.",
    "R.......F.......",
    "..x...x...x...x.",
    {0, 1, 2, 4, 3, 2, 1, 2, 0, 2, 3, 5, 4, 3, 2, 1},
    {{&kKick, "x.......x.x....."},
     {&kSnare, "....x.......x..."},
     {&kShaker, "xxxxxxxxxxxxxxxx"},
     {&kCongaLow, "......x.......x."}},
    {{&kKick, "x..x....x..x...."},
     {&kSnare, "....x.......x..o"},
     {&kShaker, "xxxxxxxxxxxxxxxx"},
     {&kRideBell, "x...x...x...x..."}},
    {{&kKick, "x..............."},
     {&kCongaLow, "........x...x..."},
     {&kShaker, "x.x.x.x.x.x.x.x."}},
    kFill,
    "Bm",
};

const std::vector<Step> kAuroraPlan = {
    {Section::INTRO, 0, 0},
    {Section::THEME, 0, 0, ARPEGGIO},
    {Section::THEME, 1, 0, HORN | ARPEGGIO | RHYTHM},
    {Section::THEME, 2, 0, ARPEGGIO | RHYTHM | DRIVE},
    {Section::THEME, 0, 0, HORN | ARPEGGIO | RHYTHM | DRIVE | HIGH},
};

// Boss 2: "Furnace", F minor, 156 beats a minute: an overdriven guitar lead over distorted
// power chords, tremolo strings and trombone. 205 bars, about 315 s, sections in three keys
// so that no stretch comes round twice.
const Tune kFurnace{
    156.0,
    {kOverdrivenGuitar, kFingerBass, kTremoloStrings, kGlockenspiel, kDistortionGuitar, kTrombone,
     true},
    {{"Fm", "Db", "Eb", "C", "Fm", "Db", "Bbm", "C"},
     {"Bbm", "Gb", "Db", "Ab", "Bbm", "Gb", "C", "C"},
     {"Db", "Eb", "Fm", "Fm", "Bbm", "Eb", "C", "C"}},
    {{"C5:1 F5:1 -:2 F5:2 Ab5:2 C6:4 Bb5:2 Ab5:2", "Db6:4 C6:2 Ab5:2 F5:6 Ab5:2",
      "G5:3 Ab5:1 Bb5:4 Eb6:2 Db6:2 Bb5:4", "E5:4 G5:4 C6:8", "F6:3 Eb6:1 C6:2 Ab5:2 F5:4 C6:4",
      "Db6:3 C6:1 Ab5:2 F5:2 Db5:4 F5:4", "Bb4:2 Db5:2 F5:2 Bb5:2 Ab5:2 F5:2 Db5:2 Bb4:2",
      "C5:2 E5:2 G5:2 C6:2 E6:8"},
     {"Db6:4 F6:4 Bb5:4 Db6:2 C6:2", "Bb5:6 Ab5:2 Gb5:4 Db5:4", "F5:2 Ab5:2 Db6:4 C6:2 Ab5:2 F5:4",
      "Eb5:8 C5:4 Eb5:4", "F5:2 Gb5:2 Ab5:2 Bb5:2 Db6:4 F6:4", "Gb6:4 F6:4 Db6:4 Bb5:4",
      "E6:4 C6:4 G5:4 E5:4", "C6:8 -:8"},
     {"Ab5:4 F5:2 Ab5:2 Db6:6 C6:2", "Bb5:4 G5:2 Bb5:2 Eb6:6 Db6:2", "C6:3 Bb5:1 Ab5:4 F5:4 Ab5:4",
      "F5:12 -:4", "Db6:4 C6:2 Bb5:2 F6:6 Eb6:2", "Db6:2 C6:2 Bb5:2 G5:2 Eb6:4 Bb5:4",
      "C6:4 E6:4 G6:4 E6:4", "C6:12 -:4"}},
    {"Fm", "Fm", "Db", "Db", "Bbm", "Bbm", "C", "C"},
    {"F5:16", "Ab5:8 G5:8", "F5:16", "Db5:8 F5:8", "Bb5:16", "Ab5:8 F5:8", "E5:16", "G5:16"},
    "RRR.RRR.RRR.F.O.",
    "R.....R.F.......",
    "x.x.x..x.x.x.xx.",
    {0, 1, 2, 3, 4, 3, 2, 1, 0, 2, 4, 5, 4, 2, 1, 2},
    {{&kKickOne, "x.x...x.x.x...x."}, {&kSnare, "....x.......x..."}, {&kRide, "x.x.x.x.x.x.x.x."}},
    {{&kKickOne, "xoxoxoxoxoxoxoxo"},
     {&kSnare, "....x.......x..."},
     {&kClosedHat, "x.x.x.x.x.x.x.x."},
     {&kChinaCymbal, "x..............."}},
    {{&kKickOne, "x.........x....."},
     {&kSnare, "........x......."},
     {&kClosedHat, "x.o.x.o.x.o.x.o."}},
    {{&kKickOne, "x.......x......."},
     {&kSnare, "....x...o.o....."},
     {&kTomHighTwo, "........x.x....."},
     {&kTomMidTwo, "............x.x."},
     {&kTomLowOne, "..............xx"}},
    "Fm",
};

const std::vector<Step> kFurnacePlan = {
    {Section::INTRO, 0, 0},
    {Section::THEME, 0, 0, RHYTHM},
    {Section::THEME, 0, 0, HORN | RHYTHM | DRIVE},
    {Section::THEME, 1, 0, RHYTHM},
    {Section::THEME, 1, 0, HORN | ARPEGGIO | RHYTHM},
    {Section::BRIDGE, 0, 0},
    {Section::CLIMB, 0, 0},
    {Section::THEME, 2, 0, RHYTHM | DRIVE},
    {Section::THEME, 2, 0, HORN | ARPEGGIO | RHYTHM | HIGH},
    {Section::THEME, 0, 2, RHYTHM},
    {Section::THEME, 0, 2, HORN | ARPEGGIO | RHYTHM | DRIVE | HIGH},
    {Section::THEME, 1, 2, HORN | RHYTHM},
    {Section::BRIDGE, 0, 2, ARPEGGIO | HIGH},
    {Section::CLIMB, 1, 2},
    {Section::THEME, 2, 2, HORN | RHYTHM | DRIVE},
    {Section::THEME, 1, -2, ARPEGGIO | RHYTHM},
    {Section::THEME, 0, -2, HORN | RHYTHM | DRIVE},
    {Section::BRIDGE, 0, -2},
    {Section::THEME, 2, -2, ARPEGGIO | RHYTHM | DRIVE | HIGH},
    {Section::CLIMB, 2, -2},
    {Section::THEME, 1, 0, HORN | ARPEGGIO | RHYTHM | DRIVE},
    {Section::BRIDGE, 0, 0, ARPEGGIO | HIGH},
    {Section::THEME, 2, 0, HORN | RHYTHM},
    {Section::CLIMB, 0, 0},
    {Section::THEME, 0, 0, HORN | ARPEGGIO | RHYTHM | DRIVE | HIGH},
    {Section::THEME, 0, 0, HORN | ARPEGGIO | RHYTHM | DRIVE},
};

// Boss 3: "Veilheart", E minor, 168 beats a minute: a violin lead over organ chords, a choir
// and slap bass, muted trumpet doubling. 221 bars, about 316 s.
const Tune kVeilheart{
    168.0,
    {kViolin, kSlapBass, kVoiceOohs, kGlockenspiel, kChurchOrgan, kMutedTrumpet, false},
    {{"Em", "C", "Am", "B", "Em", "C", "D", "B"},
     {"Am", "F", "C", "G", "Am", "F", "B", "B"},
     {"C", "D", "Em", "Em", "Am", "D", "B", "B"}},
    {{"E5:2 G5:2 B5:2 E6:2 D6:2 B5:2 G5:2 B5:2", "C6:6 B5:2 G5:4 E5:4",
      "A5:3 B5:1 C6:2 E6:2 D6:4 C6:4", "B5:4 D#6:4 F#6:8", "G6:3 F#6:1 E6:2 B5:2 G5:4 B5:4",
      "E6:4 C6:2 G5:2 E5:4 G5:4", "F#5:2 A5:2 D6:2 A5:2 F#6:4 D6:4", "D#6:4 B5:4 F#5:4 B5:4"},
     {"C6:4 A5:2 C6:2 E6:6 D6:2", "C6:2 A5:2 F5:4 A5:8", "G5:2 C6:2 E6:2 G6:2 E6:4 C6:4",
      "D6:8 B5:4 G5:4", "E6:3 D6:1 C6:2 A5:2 E5:4 A5:4", "F5:2 A5:2 C6:2 F6:2 E6:4 C6:4",
      "D#6:4 F#6:4 B6:8", "B5:8 -:8"},
     {"E5:4 G5:4 C6:6 B5:2", "A5:4 F#5:4 D6:6 C6:2", "B5:2 A5:2 G5:2 E5:2 B5:8", "E6:12 -:4",
      "A5:2 B5:2 C6:2 E6:2 A6:4 G6:4", "F#6:4 D6:4 A5:4 F#5:4", "F#5:2 B5:2 D#6:2 F#6:2 B6:4 F#6:4",
      "D#6:12 -:4"}},
    {"Em", "Em", "C", "C", "Am", "Am", "B", "B"},
    {"E5:16", "G5:8 F#5:8", "E5:16", "C5:8 E5:8", "A5:16", "G5:8 E5:8", "D#5:16", "F#5:16"},
    "R.RR.RR.R.RR.RF.",
    "R.......R...F...",
    "x...x.x...x.x...",
    {0, 2, 4, 5, 4, 2, 0, 2, 1, 3, 5, 3, 1, 3, 4, 2},
    {{&kKick, "x.x...x...x.x..."},
     {&kSnareTwo, "....x.......x..."},
     {&kClosedHat, "x.x.x.x.x.x.x.x."}},
    {{&kKick, "xoxoxoxoxoxoxoxo"},
     {&kSnareTwo, "....x.......x..."},
     {&kRide, "x.x.x.x.x.x.x.x."},
     {&kSplash, "........x......."}},
    {{&kKick, "x.........x....."},
     {&kSnareTwo, "........x......."},
     {&kRideBell, "x...x...x...x..."}},
    {{&kKick, "x.......x......."},
     {&kSnareTwo, "....x...o.o....."},
     {&kTomHigh, "........x.x....."},
     {&kTomMid, "............x.x."},
     {&kTomLow, "..............xx"}},
    "Em",
};

const std::vector<Step> kVeilheartPlan = {
    {Section::INTRO, 0, 0},
    {Section::THEME, 0, 0, RHYTHM},
    {Section::THEME, 1, 0, ARPEGGIO | RHYTHM},
    {Section::THEME, 0, 0, HORN | RHYTHM | DRIVE},
    {Section::BRIDGE, 0, 0, ARPEGGIO},
    {Section::THEME, 2, 0, RHYTHM | DRIVE},
    {Section::CLIMB, 0, 0},
    {Section::THEME, 1, 0, HORN | ARPEGGIO | RHYTHM | DRIVE | HIGH},
    {Section::THEME, 0, 3, RHYTHM},
    {Section::THEME, 2, 3, HORN | ARPEGGIO | RHYTHM},
    {Section::BRIDGE, 0, 3, HIGH},
    {Section::THEME, 1, 3, RHYTHM | DRIVE},
    {Section::CLIMB, 2, 3},
    {Section::THEME, 0, 3, HORN | ARPEGGIO | RHYTHM | DRIVE | HIGH},
    {Section::THEME, 2, -2, RHYTHM},
    {Section::THEME, 1, -2, HORN | RHYTHM | DRIVE},
    {Section::BRIDGE, 0, -2, ARPEGGIO | HIGH},
    {Section::THEME, 0, -2, ARPEGGIO | RHYTHM | DRIVE},
    {Section::CLIMB, 1, -2},
    {Section::THEME, 2, 0, HORN | ARPEGGIO | RHYTHM | DRIVE},
    {Section::THEME, 1, 0, RHYTHM},
    {Section::BRIDGE, 0, 0, ARPEGGIO | HIGH},
    {Section::CLIMB, 2, 0},
    {Section::THEME, 2, 0, HORN | RHYTHM | HIGH},
    {Section::THEME, 1, 0, HORN | ARPEGGIO | RHYTHM | DRIVE},
    {Section::CLIMB, 0, 0},
    {Section::THEME, 0, 0, HORN | ARPEGGIO | RHYTHM | DRIVE | HIGH},
    {Section::THEME, 0, 0, HORN | ARPEGGIO | RHYTHM | DRIVE},
};

// The index the patch-set builder reads: instruments by 1-based program number, drums by
// key inside the percussion block.
bool writePatchIndex(const std::string& path, const std::vector<const Song*>& songs) {
    // The builder always asks for program 0, the instrument of a channel never told otherwise.
    std::map<int, std::string> instruments = {{kPiano.program, kPiano.patch}};
    std::map<int, std::string> drums;
    for (const Song* s : songs) {
        instruments.insert(s->instruments().begin(), s->instruments().end());
        drums.insert(s->drumsUsed().begin(), s->drumsUsed().end());
    }
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    for (const auto& [program, patch] : instruments) {
        std::fprintf(f, "%d %s\n", program + 1, patch.c_str());
    }
    std::fprintf(f, "129 begin_multipatch default blank\n");
    for (const auto& [key, patch] : drums) {
        std::fprintf(f, "%d %s\n", key, patch.c_str());
    }
    std::fprintf(f, "end_multipatch\n");
    return std::fclose(f) == 0;
}

} // namespace

bool writeMusic(const std::string& dir, const std::string& patchDir) {
    const Song stage = stageOne();
    const Song boss = bossOne();
    const Song fanfare = victory();
    const Song title = titleSong();
    int stageTwoBars = 0;
    int bossTwoBars = 0;
    int stageThreeBars = 0;
    int bossThreeBars = 0;
    const Song stageTwo = arranged(kEmberfall, kEmberfallPlan, stageTwoBars);
    const Song bossTwo = arranged(kFurnace, kFurnacePlan, bossTwoBars);
    const Song stageThree = arranged(kAurora, kAuroraPlan, stageThreeBars);
    const Song bossThree = arranged(kVeilheart, kVeilheartPlan, bossThreeBars);
    return stage.write(dir + "/music/stage1.mid", 37) &&
           boss.write(dir + "/music/boss1.mid", kBossBars) &&
           fanfare.writeUntil(dir + "/music/victory.mid", kVictoryEnd) &&
           title.write(dir + "/music/title.mid", kTitleBars) &&
           stageTwo.write(dir + "/music/stage2.mid", stageTwoBars) &&
           bossTwo.write(dir + "/music/boss2.mid", bossTwoBars) &&
           stageThree.write(dir + "/music/stage3.mid", stageThreeBars) &&
           bossThree.write(dir + "/music/boss3.mid", bossThreeBars) &&
           writePatchIndex(patchDir + "/default.cfg", {&stage, &boss, &fanfare, &title, &stageTwo,
                                                       &bossTwo, &stageThree, &bossThree});
}

} // namespace assets
