/*
 * Checks which picture, wave and MIDI bytes FileCheck accepts, using files built in memory. Each
 * table test starts from well-formed bytes made by filebytes, patches them at fixed offsets or
 * cuts them short, and hands the rows to expectVerdicts, which runs one check function on each row
 * and compares the result. The offsets rest on the layout filebytes writes: pixels from byte 54,
 * wave samples from 44, events of the first track from 22. If that layout changes, these numbers
 * must change with it.
 */
#include "resources/filecheck.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>

#include "resources/filebytes.h"

using filebytes::Bytes;

namespace {

// One table row. The name goes into the failure message, since the rows of a table share a single
// assertion.
struct Case {
    const char* name;
    Bytes bytes;
    bool passes;
};

// Takes the check as a plain function pointer, so a check must have exactly this signature to be
// passed in.
void expectVerdicts(const std::vector<Case>& cases,
                    FileCheck::Verdict (*check)(const uint8_t*, std::size_t)) {
    for (const Case& c : cases) {
        // For the empty row the size is 0 and data() may be null, so a check must look at the size
        // before it reads.
        const FileCheck::Verdict verdict = check(c.bytes.data(), c.bytes.size());
        // EXPECT rather than ASSERT, so one wrong row doesn't hide the rows after it. The fault
        // text tells which rule refused a file that should have passed.
        EXPECT_EQ(static_cast<bool>(verdict), c.passes) << c.name << ": " << verdict.fault;
    }
}

// Adapts checkPicture to expectVerdicts: a function pointer allows no conversion of the return
// type, so the conversion to Verdict happens here, and the width and height are dropped.
FileCheck::Verdict picture(const uint8_t* data, std::size_t size) {
    return FileCheck::checkPicture(data, size);
}

// Overwrites bytes in a copy, leaving the caller's bytes as they were. It never grows the copy, so
// at plus the number of values must stay within its size.
Bytes with(Bytes b, std::size_t at, std::initializer_list<uint8_t> values) {
    for (uint8_t v : values) {
        b[at++] = v;
    }
    return b;
}

// Keeps the first bytes of a copy. A keep above the size would append zeros instead of cutting.
Bytes cut(Bytes b, std::size_t keep) {
    b.resize(keep);
    return b;
}

} // namespace

TEST(FileCheckTest, PicturesTheLibraryCanLoadSafelyPassAndTheRestAreRefused) {
    // Four rows of 4 pixels at 2 bytes make 4 * 8 = 32 bytes; the other 12 make room for three
    // 4-byte colour masks between header and pixels.
    Bytes bitfields = filebytes::bmp(4, 4, 16, 4 * 8 + 12, 3);
    // Bytes 10 to 13 hold the offset of the pixels. With the masks in between they start at 54 +
    // 12 = 66.
    filebytes::put32(bitfields, 10, 54 + 12);
    Bytes rleOn24 = filebytes::bmp(4, 4, 24, -1, 1);
    Bytes farPixels = filebytes::bmp(4, 4);
    filebytes::put32(farPixels, 10, 54 + 2000);
    Bytes v5Header = filebytes::bmp(4, 4);
    // Only the header's own length field changes, from 40 to 124; the bytes behind it keep the
    // short layout.
    filebytes::put32(v5Header, 14, 124);
    // Rows are padded to 4 bytes, so the narrow widths test the rounding: 9 pixels of 1 bit need 2
    // bytes and take 4, and 5 pixels of 8 bits take 8. A 16 x 16 picture of 24 bits has rows of 48
    // bytes, 768 in total, of which the halved file keeps 384. INT_MIN has no positive counterpart
    // in an int, so a check can't simply negate the height.
    expectVerdicts(
        {
            {"24-bit 4 x 4", filebytes::bmp(4, 4), true},
            {"8-bit with palette", filebytes::bmp(5, 3, 8), true},
            {"1-bit", filebytes::bmp(9, 2, 1), true},
            {"4-bit", filebytes::bmp(3, 3, 4), true},
            {"32-bit", filebytes::bmp(2, 2, 32), true},
            {"16-bit with masks", bitfields, true},
            {"largest side", filebytes::bmp(8192, 1), true},
            {"empty", {}, false},
            {"not BM", with(filebytes::bmp(4, 4), 0, {'P', 'K'}), false},
            {"header only", cut(filebytes::bmp(4, 4), 40), false},
            {"unsupported header", v5Header, false},
            {"two planes", with(filebytes::bmp(4, 4), 26, {2}), false},
            {"12 bits", filebytes::bmp(4, 4, 12), false},
            {"RLE on 24 bits", rleOn24, false},
            {"RLE8", filebytes::bmp(4, 4, 8, -1, 1), false},
            {"zero wide", filebytes::bmp(0, 4, 24, 0), false},
            {"zero tall", filebytes::bmp(4, 0, 24, 0), false},
            {"wider than 8192", filebytes::bmp(8193, 1, 24, 0), false},
            {"100000 x 100000 in a small file", filebytes::bmp(100000, 100000, 24, 64), false},
            {"40 x 16777216 in a small file", filebytes::bmp(40, 16777216, 24, 4096), false},
            {"height INT_MIN", filebytes::bmp(4, INT_MIN, 24, 64), false},
            // Found by fuzzing: the library allocates a negative height as it stands.
            {"top-down", filebytes::bmp(4, -4), false},
            {"negative width", filebytes::bmp(-4, 4, 24, 64), false},
            {"half the pixels", cut(filebytes::bmp(16, 16), 54 + 16 * 48 / 2), false},
            {"one byte short", cut(filebytes::bmp(4, 4), 54 + 48 - 1), false},
            {"pixels far past the header", farPixels, false},
        },
        picture);
}

TEST(FileCheckTest, PictureVerdictGivesTheSize) {
    const Bytes b = filebytes::bmp(7, 3);
    const FileCheck::PictureVerdict verdict = FileCheck::checkPicture(b.data(), b.size());
    // Stops here on a refusal, so that the sizes are compared only for an accepted picture. The
    // sides differ, so swapping them would show.
    ASSERT_TRUE(verdict) << verdict.fault;
    EXPECT_EQ(verdict.width, 7);
    EXPECT_EQ(verdict.height, 3);
}

TEST(FileCheckTest, SoundsOfPlain8Or16BitPcmPassAndTheRestAreRefused) {
    Bytes extraChunk = filebytes::wav();
    // A whole chunk of 10 bytes, put between the format and the data: four of name, four of length
    // (2), two of content. The check has to step over it to find the data.
    extraChunk.insert(extraChunk.begin() + 36, {'L', 'I', 'S', 'T', 2, 0, 0, 0, 'a', 'b'});
    Bytes twoData = filebytes::wav();
    // The copy is needed: a vector can't insert a range of its own elements into itself.
    const Bytes tail(twoData.begin() + 36, twoData.end());
    twoData.insert(twoData.end(), tail.begin(), tail.end());
    Bytes dataFirst = filebytes::wav();
    // Swaps the two chunks in place. The data chunk, from byte 36 to the end, moves to 12, and the
    // 24-byte format chunk follows it.
    std::rotate(dataFirst.begin() + 12, dataFirst.begin() + 36, dataFirst.end());
    Bytes hugeData = filebytes::wav();
    filebytes::put32(hugeData, 40, 0x7FFFFFF0);
    Bytes shortFormat = filebytes::wav();
    // Bytes 16 to 19 hold the format chunk's length. The 16 bytes of fields are still there, but
    // the chunk claims 14.
    filebytes::put32(shortFormat, 16, 14);
    // Three frames of one byte give an odd length, which RIFF rounds up with a pad byte that the
    // length doesn't count.
    Bytes trailingPad = filebytes::wav(1, 8, 22050, 3);
    trailingPad.push_back(0);
    // 14 frames and one byte of a 15th, then two bytes: by its chunk lengths the file ends
    // there, but the library goes on reading right after the 14th frame.
    Bytes partFrame = filebytes::wav(1, 16, 22050, 14);
    // 16-bit mono has frames of 2 bytes, so 29 is 14 * 2 + 1 and leaves half a frame over.
    filebytes::put32(partFrame, 40, 29);
    partFrame.insert(partFrame.end(), {0x75, 'd', 'a'});
    expectVerdicts(
        {
            {"16-bit mono", filebytes::wav(), true},
            {"8-bit stereo", filebytes::wav(2, 8), true},
            {"with a chunk before the data", extraChunk, true},
            {"odd length and its pad byte", trailingPad, true},
            {"empty", {}, false},
            {"RIFF only", cut(filebytes::wav(), 12), false},
            {"not WAVE", with(filebytes::wav(), 8, {'A', 'V', 'I', ' '}), false},
            {"compressed", filebytes::wav(1, 16, 22050, 8, 2), false},
            {"24 bits", filebytes::wav(1, 24), false},
            {"3 channels", filebytes::wav(3), false},
            {"no channels", filebytes::wav(0), false},
            {"rate 1 Hz", filebytes::wav(1, 16, 1), false},
            {"rate 4 GHz", filebytes::wav(1, 16, 0xFFFFFFFF), false},
            {"no samples", filebytes::wav(1, 16, 22050, 0), false},
            {"data claims 2 GB", hugeData, false},
            {"data cut to half", cut(filebytes::wav(1, 16, 22050, 100), 44 + 100), false},
            {"no data", cut(filebytes::wav(), 36), false},
            {"data before fmt", dataFirst, false},
            {"two data chunks", twoData, false},
            {"fmt shorter than 16 bytes", shortFormat, false},
            {"data ending in a part of a frame", partFrame, false},
        },
        FileCheck::checkSample);
}

TEST(FileCheckTest, SongsWhoseEveryEventStaysInItsTrackPassAndTheRestAreRefused) {
    // Program 16, then note 60 on at velocity 100, then 96 ticks later the same note at velocity
    // 0, which ends it. The last event has no status byte and reuses 0x90. With the 4-byte End of
    // Track behind it, the track is 14 bytes long.
    const Bytes notes = {0x00, 0xC0, 0x10, 0x00, 0x90, 0x3C, 0x64, 0x60, 0x3C, 0x00};
    Bytes trailing = filebytes::midi(notes);
    trailing.insert(trailing.end(), {1, 2, 3});
    Bytes longTrack = filebytes::midi(notes);
    longTrack[21] += 1; // the track claims one byte more than the file holds
    Bytes afterEnd = filebytes::midi({0x00, 0x90, 0x3C, 0x64});
    // Byte 21 is the low byte of the track length. Raising it by 4 takes the event appended below
    // into the track, after its End of Track.
    afterEnd[21] += 4;
    afterEnd.insert(afterEnd.end(), {0x00, 0x80, 0x3C, 0x00});
    // Drops the End of Track event. The length then falls from 14 to 10, so that the missing event
    // is the sole fault.
    Bytes noEnd = cut(filebytes::midi(notes), filebytes::midi(notes).size() - 4);
    noEnd[21] -= 4;
    // A meta event cancels running status, so the 0x3C after one has no status to reuse. In a
    // division, a set high bit means SMPTE time, as in 0xE728. A delta time has at most four
    // bytes, and 0x81 says that another follows, so four of them in a row demand a fifth.
    expectVerdicts(
        {
            {"notes with running status", filebytes::midi(notes), true},
            {"tempo and sysex",
             filebytes::midi(
                 {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xF0, 0x02, 0x7E, 0xF7}),
             true},
            {"32 tracks", filebytes::midi(notes, 96, 32), true},
            {"bytes after the last track", trailing, true},
            {"empty", {}, false},
            {"header only", cut(filebytes::midi(notes), 14), false},
            {"RIFF wrapped", with(filebytes::midi(notes), 0, {'R', 'I', 'F', 'F'}), false},
            {"header length 7", with(filebytes::midi(notes), 7, {7}), false},
            {"format 2", with(filebytes::midi(notes), 9, {2}), false},
            {"no tracks", filebytes::midi(notes, 96, 0), false},
            {"33 tracks", filebytes::midi(notes, 96, 33), false},
            {"division 0", filebytes::midi(notes, 0), false},
            {"SMPTE time", filebytes::midi(notes, 0xE728), false},
            {"track runs past the file", longTrack, false},
            {"track cut to half", cut(filebytes::midi(notes), 22 + 7), false},
            {"events after End of Track", afterEnd, false},
            {"no End of Track", noEnd, false},
            {"note above 127", filebytes::midi({0x00, 0x90, 0x80, 0x64}), false},
            {"program above 127", filebytes::midi({0x00, 0xC9, 0xFF}), false},
            {"running status first", filebytes::midi({0x00, 0x3C, 0x64}), false},
            {"running status after a meta event",
             filebytes::midi({0x00, 0x90, 0x3C, 0x64, 0x00, 0xFF, 0x01, 0x00, 0x00, 0x3C, 0x00}),
             false},
            {"meta length past the track", filebytes::midi({0x00, 0xFF, 0x01, 0x7F}), false},
            {"sysex length past the track", filebytes::midi({0x00, 0xF0, 0x40, 0x00}), false},
            {"delta time of 5 bytes", filebytes::midi({0x81, 0x81, 0x81, 0x81, 0x01, 0xC0, 0x01}),
             false},
            {"tempo of 2 bytes", filebytes::midi({0x00, 0xFF, 0x51, 0x02, 0x07, 0xA1}), false},
            {"tempo 0", filebytes::midi({0x00, 0xFF, 0x51, 0x03, 0x00, 0x00, 0x00}), false},
            {"song position byte", filebytes::midi({0x00, 0xF2, 0x00, 0x00}), false},
            {"End of Track with data", filebytes::midi({0x00, 0xFF, 0x2F, 0x01, 0x00}), false},
        },
        FileCheck::checkSong);
}
