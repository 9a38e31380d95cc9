// Loaded into the game with LD_PRELOAD by scripts/measure_song_switch.sh: notes the time of
// every frame copied to the screen and of every song started into the file named by
// KORVASH_TICK_LOG, one event a line: "frame MICROSECONDS" or "song MICROSECONDS". The game
// presents one frame per tick, so the gaps between frames are the lengths of its ticks as
// the player sees them.
#define _GNU_SOURCE
#include <allegro.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static long long nowUs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000 + t.tv_nsec / 1000;
}

// One write per event, so that the log is whole however the program ends.
static void note(const char* kind) {
    static int log = -2;
    if (log == -2) {
        const char* path = getenv("KORVASH_TICK_LOG");
        log = path ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644) : -1;
    }
    if (log >= 0) {
        char line[64];
        const int length = snprintf(line, sizeof line, "%s %lld\n", kind, nowUs());
        if (write(log, line, (size_t)length) != length) {
            log = -1;
        }
    }
}

typedef void (*BlitFunction)(BITMAP*, BITMAP*, int, int, int, int, int, int);
typedef int (*PlayMidiFunction)(MIDI*, int);

void blit(BITMAP* source, BITMAP* dest, int sourceX, int sourceY, int destX, int destY, int width,
          int height) {
    static BlitFunction real;
    if (!real) {
        real = (BlitFunction)dlsym(RTLD_NEXT, "blit");
    }
    real(source, dest, sourceX, sourceY, destX, destY, width, height);
    if (dest == screen) {
        note("frame");
    }
}

int play_midi(MIDI* midi, int loop) {
    static PlayMidiFunction real;
    if (!real) {
        real = (PlayMidiFunction)dlsym(RTLD_NEXT, "play_midi");
    }
    // The moment the game asks for the song: the time the call takes lands in this tick.
    // The library stops a song by starting none.
    if (midi) {
        note("song");
    }
    return real(midi, loop);
}
