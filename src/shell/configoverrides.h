#pragma once

#include <string>

// The library keeps one block of configuration text that takes precedence over allegro.cfg
// and is never written back to it (override_config_data); each new block replaces the last.
// Every part of the game that puts settings there adds them here, so none drops another's.
namespace ConfigOverrides {

// Adds `text` (lines of a configuration file, sections included) to what the library reads
// before allegro.cfg.
void add(const std::string& text);

// Drops everything added, for tests.
void clear();

} // namespace ConfigOverrides
