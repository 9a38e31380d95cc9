// Loaded into the game with LD_PRELOAD by scripts/measure_song_switch.sh: notes the time of
// every frame copied to the screen and of every song started, and writes them at exit to
// the file named by KORVASH_TICK_LOG, one event a line: "frame MICROSECONDS" or
// "song MICROSECONDS". The game presents one frame per tick, so the gaps between frames are
// the lengths of its ticks as the player sees them.
#define _GNU_SOURCE
#include <allegro.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { MAX_EVENTS = 1 << 20 };

static long long times[MAX_EVENTS];
static char kinds[MAX_EVENTS];
static int count;

static long long nowUs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000 + t.tv_nsec / 1000;
}

static void note(char kind) {
    if (count < MAX_EVENTS) {
        times[count] = nowUs();
        kinds[count] = kind;
        ++count;
    }
}

typedef void (*BlitFunction)(BITMAP*, BITMAP*, int, int, int, int, int, int);
typedef int (*PlayMidiFunction)(MIDI*, int);

void blit(BITMAP* source, BITMAP* dest, int sourceX, int sourceY, int destX, int destY,
          int width, int height) {
    static BlitFunction real;
    if (!real) {
        real = (BlitFunction)dlsym(RTLD_NEXT, "blit");
    }
    real(source, dest, sourceX, sourceY, destX, destY, width, height);
    if (dest == screen) {
        note('f');
    }
}

int play_midi(MIDI* midi, int loop) {
    static PlayMidiFunction real;
    if (!real) {
        real = (PlayMidiFunction)dlsym(RTLD_NEXT, "play_midi");
    }
    // The moment the game asks for the song: the time the call takes lands in this tick.
    note('s');
    return real(midi, loop);
}

__attribute__((destructor)) static void writeLog(void) {
    const char* path = getenv("KORVASH_TICK_LOG");
    FILE* out = path ? fopen(path, "w") : NULL;
    if (!out) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        fprintf(out, "%s %lld\n", kinds[i] == 'f' ? "frame" : "song", times[i]);
    }
    fclose(out);
}
