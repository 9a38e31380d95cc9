#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Checks of the game's binary content files, made on the file's bytes before the library
// reads them. The library's loaders and its music player trust the headers they read: a
// picture that claims millions of rows is allocated in full, a compressed picture is
// decoded past its own bounds, a song event with a data byte above 127 indexes past the
// player's tables. A file these checks refuse is treated as one that failed to load.
//
// Each check walks the file the way the library reads it and refuses whatever the library
// would read past, size from a claim, or stumble over later; it may refuse odd files the
// library could cope with, but never passes one it cannot.
namespace FileCheck {

struct Verdict {
    // Empty when the file passed; otherwise why it did not, for the player's message.
    std::string fault;
    explicit operator bool() const { return fault.empty(); }
};

// Sides of a picture the game accepts, in pixels.
inline constexpr int MAX_PICTURE_SIDE = 8192;

struct PictureVerdict : Verdict {
    int width = 0;
    int height = 0;
};

// A Windows BMP as the library loads it: 'BM', a 40-byte header, 1 plane, 1, 4, 8, 16, 24
// or 32 bits a pixel, uncompressed (16 and 32 bits may carry bit-field masks), both sides
// 1 to MAX_PICTURE_SIDE, and every row of pixels the header claims inside the file. Refused
// as well: run-length compressed pictures (the library's decoder writes wherever the codes
// tell it to) and top-down ones, with a negative height (the library allocates the
// negative height as it stands).
PictureVerdict checkPicture(const uint8_t* data, std::size_t size);

// Sample rates the mixer is given, in Hz. The mixer's step per output sample is the rate
// scaled by 4096 in an int, so a rate far above this range overflows it.
inline constexpr int MIN_SAMPLE_RATE = 1000;
inline constexpr int MAX_SAMPLE_RATE = 96000;

// A RIFF WAVE file as the library reads it: chunks one after the other (the library skips
// no padding byte), a 'fmt ' chunk of at least 16 bytes with PCM, 1 or 2 channels, 8 or 16
// bits and a rate within the range above, followed by exactly one 'data' chunk holding at
// least one whole sample frame; every chunk inside the file.
Verdict checkSample(const uint8_t* data, std::size_t size);

// Standard MIDI file limits the library's player relies on.
inline constexpr int MAX_SONG_TRACKS = 32;
// Microseconds per beat: below this (1000 beats a minute) the player's timer step per MIDI
// tick can round down to zero, and a song then plays all its events in one endless pass.
inline constexpr uint32_t MIN_TEMPO = 60000;

// A Standard MIDI File of format 0 or 1 as the library loads and plays it: a 6-byte MThd
// header, 1 to MAX_SONG_TRACKS tracks of metrical time (1 to 32767 ticks a beat), each an
// MTrk chunk inside the file, one after the other. Inside each track every event lies
// within the track: delta times of at most 4 bytes, channel messages with data bytes below
// 128 (running status only after a channel message), system exclusive and meta events
// whose lengths fit, tempo events of 3 bytes and at least MIN_TEMPO, no system common or
// real-time bytes; the track ends with End of Track as its very last event.
Verdict checkSong(const uint8_t* data, std::size_t size);

} // namespace FileCheck
