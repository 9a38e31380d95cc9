// Plays a scripted stretch of a game through the sound set-up of a game folder and records
// what the library sends to ALSA, so a mix can be measured the same way every time:
//   korvash_mix_capture [--stage S] [--boss S] <game folder> <fifo> <out folder>
//
// The ALSA configuration must send the default device to ALSA's file plugin writing into
// <fifo> (scripts/measure_mix.sh writes one). That plugin's null slave takes audio as fast
// as the library mixes it, so this program reads the FIFO at the mixer's rate: the library
// then mixes in real time, as it would for a sound card, and the songs, played by the
// library's timer, line up with the effects started on this program's 100 Hz ticks.
//
// Two passes, each a stage phase and a boss phase, are written to <out folder>:
// stage-music.raw and boss-music.raw with the songs alone, stage-mix.raw and boss-mix.raw
// with the effects the game plays over them (see the schedule below).
#include <algorithm>
#include <allegro.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Copies whole frames from the FIFO into the current output file, no faster than the
// mixer's rate.
class PacedReader {
  public:
    explicit PacedReader(const std::string& fifo) : fifo_(fifo) {}
    ~PacedReader() { stop(); }

    bool start() {
        fd_ = open(fifo_.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd_ < 0) {
            return false;
        }
        // A small pipe keeps the library close behind the reader.
        fcntl(fd_, F_SETPIPE_SZ, 4096);
        thread_ = std::thread([this] { run(); });
        return true;
    }

    void stop() {
        stopping_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        if (fd_ >= 0) {
            close(fd_);
            fd_ = -1;
        }
        record("");
    }

    void setBytesPerSecond(int bytes) { bytesPerSecond_ = bytes; }

    // The longest the library has kept the reader waiting since the last record(), in ms:
    // a mixer that falls behind starts the effects of the stall together, in step.
    int worstStallMs() const { return worstStallMs_; }

    // Later audio goes to `path`; an empty path drops it.
    bool record(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        worstStallMs_ = 0;
        if (out_) {
            std::fclose(out_);
            out_ = nullptr;
        }
        if (!path.empty()) {
            out_ = std::fopen(path.c_str(), "wb");
        }
        return path.empty() || out_;
    }

  private:
    void run() {
        using Clock = std::chrono::steady_clock;
        constexpr size_t kFrame = 4; // 16-bit stereo
        unsigned char buffer[8192];
        size_t held = 0; // bytes of an incomplete frame kept from the last read
        long long total = 0;
        Clock::time_point started;
        while (!stopping_) {
            const ssize_t n = read(fd_, buffer + held, sizeof buffer - held);
            if (n <= 0) {
                // No writer yet, or nothing to read for now.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            const Clock::time_point now = Clock::now();
            if (total == 0) {
                started = now;
            }
            const auto due =
                started + std::chrono::microseconds(total * 1000000LL / bytesPerSecond_.load());
            const int late = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(now - due).count());
            worstStallMs_ = std::max(worstStallMs_.load(), late);
            const size_t available = held + static_cast<size_t>(n);
            const size_t whole = available - available % kFrame;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (out_) {
                    std::fwrite(buffer, 1, whole, out_);
                }
            }
            held = available - whole;
            std::memmove(buffer, buffer + whole, held);
            total += static_cast<long long>(whole);
            std::this_thread::sleep_until(
                started + std::chrono::microseconds(total * 1000000LL / bytesPerSecond_.load()));
        }
    }

    std::string fifo_;
    int fd_ = -1;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> bytesPerSecond_{44100 * 4};
    std::atomic<int> worstStallMs_{0};
    std::mutex mutex_;
    FILE* out_ = nullptr;
};

std::atomic<int> ticker{0};
void tick() {
    ++ticker;
}
END_OF_FUNCTION(tick)

struct Sounds {
    SAMPLE* vulcan;
    SAMPLE* beam;
    SAMPLE* explosion;
    SAMPLE* powerUp;
    MIDI* stage;
    MIDI* boss;
};

struct Counts {
    int vulcan = 0;
    int beam = 0;
    int explosion = 0;
    int powerUp = 0;
};

void play(SAMPLE* sample, int& count) {
    // As the game starts every effect: full volume, centred, twice the recorded pitch.
    play_sample(sample, 255, 128, 2000, 0);
    ++count;
}

// The boss fires its beam on every tick of a burst of 100 ticks while the ship is level with
// it; after a burst it rolls a one-in-ten chance per tick to start the next. These are the
// pauses between bursts, in ticks: mostly short rolls, and twice the ship out of line.
const int kBeamPauses[] = {10, 4, 22, 9, 180, 13, 2, 35, 7, 120};
constexpr int kBurstTicks = 100;
constexpr int kBossOpensFire = 150; // the boss needs about 1.5 s to reach its patrol line

bool beamFiresAt(int tick) {
    if (tick < kBossOpensFire) {
        return false;
    }
    int t = tick - kBossOpensFire;
    for (size_t i = 0;; i = (i + 1) % std::size(kBeamPauses)) {
        if (t < kBurstTicks) {
            return true;
        }
        t -= kBurstTicks;
        if (t < kBeamPauses[i]) {
            return false;
        }
        t -= kBeamPauses[i];
    }
}

// One tick of a phase. The ship's level-3 vulcan gun fires every 10 ticks while the fire
// key is held (one sound per volley of six shots). In the stage an enemy blows up every
// 1.5 s, a row of four bullet heads goes up together at 6 s, and two power-ups are
// collected; in the boss fight a straggler blows up every 5 s and the beam fires as above.
void effectsAt(const Sounds& s, bool boss, int tick, Counts& c) {
    if (tick % 10 == 0) {
        play(s.vulcan, c.vulcan);
    }
    if (!boss) {
        if (tick % 150 == 75 || tick == 600 || tick == 606 || tick == 613 || tick == 621) {
            play(s.explosion, c.explosion);
        }
        if (tick == 500 || tick == 1300) {
            play(s.powerUp, c.powerUp);
        }
        return;
    }
    if (tick % 500 == 250) {
        play(s.explosion, c.explosion);
    }
    if (beamFiresAt(tick)) {
        play(s.beam, c.beam);
    }
}

// Runs `ticks` ticks of 10 ms the way the game's loops do: owed ticks back to back. On a busy
// machine ticks bunch, and effects meant to start 10 ms apart start together, in step, as
// they would in the game; the capture notes the worst bunch after the first second (the
// first second holds the library's own stall: play_midi loads the song's patches).
struct Bunching {
    int atStart = 0;
    int later = 0;
};

Bunching runTicks(int ticks, const std::function<void(int)>& each) {
    ticker = 0;
    Bunching most;
    for (int done = 0; done < ticks;) {
        while (ticker <= 0) {
            rest(1);
        }
        int& worst = done < 100 ? most.atStart : most.later;
        worst = std::max(worst, ticker.load());
        each(done++);
        --ticker;
    }
    return most;
}

int usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s [--stage SECONDS] [--boss SECONDS] <game folder> <fifo> "
                 "<out folder>\n",
                 program);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    double stageSeconds = 20.0;
    double bossSeconds = 60.0;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--stage" && i + 1 < argc) {
            stageSeconds = std::atof(argv[++i]);
        } else if (arg == "--boss" && i + 1 < argc) {
            bossSeconds = std::atof(argv[++i]);
        } else if (arg.size() > 1 && arg[0] == '-') {
            return usage(argv[0]);
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.size() != 3 || stageSeconds <= 0 || bossSeconds <= 0) {
        return usage(argv[0]);
    }
    namespace fs = std::filesystem;
    const fs::path game = fs::absolute(paths[0]);
    const fs::path fifo = fs::absolute(paths[1]);
    const fs::path out = fs::absolute(paths[2]);

    if (mkfifo(fifo.c_str(), 0600) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "cannot make the FIFO %s: %s\n", fifo.c_str(), std::strerror(errno));
        return 3;
    }
    PacedReader reader(fifo.string());
    if (!reader.start()) {
        std::fprintf(stderr, "cannot read the FIFO %s: %s\n", fifo.c_str(), std::strerror(errno));
        return 3;
    }
    // The sound system needs the real system driver's timer (an X display, even a virtual one).
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) {
        std::fprintf(stderr, "no system driver: %s\n", allegro_error);
        return 4;
    }
    // The game reads allegro.cfg from its folder and its files relative to it.
    if (chdir(game.c_str()) != 0) {
        std::fprintf(stderr, "cannot enter %s\n", game.c_str());
        return 4;
    }
    set_config_file("allegro.cfg");
    install_timer();
    if (install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr) != 0) {
        std::fprintf(stderr, "no sound: %s\n", allegro_error);
        return 5;
    }
    set_volume(255, 255);
    if (get_mixer_bits() != 16 || get_mixer_channels() != 2) {
        std::fprintf(stderr, "the mixer gives %d-bit audio on %d channels, not 16-bit stereo\n",
                     get_mixer_bits(), get_mixer_channels());
        return 5;
    }
    reader.setBytesPerSecond(get_mixer_frequency() * 4);
    std::printf("digi %s, midi %s, %d Hz, mixer voices %d, quality %d\n", digi_driver->name,
                midi_driver->name, get_mixer_frequency(), get_mixer_voices(), get_mixer_quality());

    const Sounds s{load_sample("sfx/vulcan.wav"),          load_sample("sfx/beam.wav"),
                   load_sample("sfx/meteordestroyed.wav"), load_sample("sfx/power_up.wav"),
                   load_midi("music/stage1.mid"),          load_midi("music/boss1.mid")};
    if (!s.vulcan || !s.beam || !s.explosion || !s.powerUp || !s.stage || !s.boss) {
        std::fprintf(stderr, "a sound or song of %s did not load\n", game.c_str());
        return 6;
    }
    LOCK_VARIABLE(ticker);
    LOCK_FUNCTION(tick);
    install_int_ex(tick, BPS_TO_TIMER(100));

    int status = 0;
    for (const bool effects : {false, true}) {
        const char* pass = effects ? "mix" : "music";
        for (const bool boss : {false, true}) {
            const char* phase = boss ? "boss" : "stage";
            const fs::path file = out / (std::string(phase) + "-" + pass + ".raw");
            if (!reader.record(file.string())) {
                std::fprintf(stderr, "cannot write %s\n", file.c_str());
                status = 7;
            }
            // As the level starts its song, and the boss, on screen, replaces it.
            stop_midi();
            play_midi(boss ? s.boss : s.stage, 0);
            Counts c;
            const int ticks = static_cast<int>((boss ? bossSeconds : stageSeconds) * 100);
            const Bunching most = runTicks(ticks, [&](int t) {
                if (effects) {
                    effectsAt(s, boss, t, c);
                }
            });
            std::printf("%s-%s: %.1f s, %d vulcan, %d beam, %d explosion, %d power-up; ticks owed "
                        "at once: %d in the first second, %d later; mixer stalled up to %d ms\n",
                        phase, pass, ticks / 100.0, c.vulcan, c.beam, c.explosion, c.powerUp,
                        most.atStart, most.later, reader.worstStallMs());
            std::fflush(stdout);
        }
        // Let every voice die away before the next pass.
        reader.record("");
        stop_midi();
        runTicks(150, [](int) {});
    }
    remove_int(tick);
    remove_sound();
    reader.stop();
    destroy_sample(s.vulcan);
    destroy_sample(s.beam);
    destroy_sample(s.explosion);
    destroy_sample(s.powerUp);
    destroy_midi(s.stage);
    destroy_midi(s.boss);
    return status;
}
END_OF_MAIN()
