#pragma once

#include <functional>
#include <string>
#include <vector>

// The mixer settings of allegro.cfg's [sound] section, held to what the library's mixer
// handles before install_sound reads them (a sound_freq of 1, for one, crashes the mixer
// during play).
namespace SoundSettings {

struct Correction {
    std::string key;
    std::string given; // the text in the file
    int used;          // the nearest value the mixer handles
};

// The corrections the settings need; `lookup` gives a key's text, or null when the key is
// absent (absent keys are left to the library). Text that is not a number counts as the
// library reads it, as 0.
std::vector<Correction> check(const std::function<const char*(const char* key)>& lookup);

// Reads the loaded configuration, puts the corrected values in place of the file's and
// writes one line to stderr listing them. The file itself is left as it is.
void apply();

} // namespace SoundSettings
