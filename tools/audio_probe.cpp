// Plays one song or sound effect the way the game does and then exits:
//   korvash_audio_probe <file.mid|file.wav> <milliseconds>
// The library reads allegro.cfg from the folder of this program, so put a copy of it there
// (with the patch set) to hear what the game would play. Prints the drivers it got and, for
// a song, the song's length in seconds.
#include <allegro.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <file.mid|file.wav> <milliseconds>\n", argv[0]);
        return 2;
    }
    // The sound system needs the real system driver's timer (an X display, even a virtual one).
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) {
        std::fprintf(stderr, "no system driver: %s\n", allegro_error);
        return 3;
    }
    install_timer();
    if (install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr) != 0) {
        std::fprintf(stderr, "no sound: %s\n", allegro_error);
        return 4;
    }
    set_volume(255, 255);
    std::printf("digi %s\nmidi %s\n", digi_driver->name, midi_driver->name);
    const char* path = argv[1];
    const size_t n = std::strlen(path);
    const bool isSong = n > 4 && std::strcmp(path + n - 4, ".mid") == 0;
    if (isSong) {
        MIDI* song = load_midi(path);
        if (!song) {
            std::fprintf(stderr, "cannot load %s\n", path);
            return 5;
        }
        std::printf("length %d\n", get_midi_length(song));
        std::fflush(stdout);
        play_midi(song, 0);
        rest(std::atoi(argv[2]));
        stop_midi();
        destroy_midi(song);
    } else {
        SAMPLE* sample = load_sample(path);
        if (!sample) {
            std::fprintf(stderr, "cannot load %s\n", path);
            return 5;
        }
        // As the game plays every effect: full volume, centred, twice the recorded speed.
        play_sample(sample, 255, 128, 2000, 0);
        rest(std::atoi(argv[2]));
        destroy_sample(sample);
    }
    remove_sound();
    return 0;
}
END_OF_MAIN()
