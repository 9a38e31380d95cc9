#pragma once

#include <allegro.h>
#include <string>

// Opens a text file for reading with pack_fopen. When it cannot, returns null and puts in
// `reason` why, taken at the failed open itself: the system's text for the error (errno
// right after the open), "Is a directory" or "Not a regular file" for a path that names no
// plain file, "No file name" for a null path. `reason` is emptied on success.
PACKFILE* openTextFile(const char* path, std::string& reason);

// Opens a text file for reading with pack_fopen, only when the path names a regular file:
// a directory or a pipe would read as an error without end or block. Returns null with
// errno set when it cannot: the system's reason, EISDIR for a directory, EINVAL for any other
// file that is not regular.
PACKFILE* openTextFile(const char* path);

// Reads the next line of a text file opened with pack_fopen into `line` (a buffer of `size`
// bytes). A line ends at LF, CR LF or a lone CR; the line end is not stored. A line longer
// than size - 1 characters stays one line: the characters past the limit are read and
// dropped, so the next call starts on the following line.
//
// Allegro stores the text in its current encoding (UTF-8 by default), so a byte above 127
// takes two bytes of the buffer; walk the line with ugetxc to get one character per byte of
// the file.
void readTextLine(PACKFILE* file, char* line, int size);
