#pragma once

#include <string>

// Where the game keeps what belongs to the player rather than to the game: the hall of fame
// and recordings under the data folder, the settings under the configuration folder. On
// Linux these follow the XDG base directories ($XDG_DATA_HOME/korvash, else
// ~/.local/share/korvash; $XDG_CONFIG_HOME/korvash, else ~/.config/korvash); on Windows both
// are %APPDATA%\Korvash. Names are UTF-8.
namespace UserFolder {

// The folder, or empty when the environment names none (no HOME and no XDG variable);
// `why` then says so. Nothing is created.
std::string data(std::string& why);
std::string config(std::string& why);

// Makes the folder and any missing parents (new ones readable by the user alone, as the
// XDG rules ask). Empty, or why it could not.
std::string create(const std::string& folder);

} // namespace UserFolder
