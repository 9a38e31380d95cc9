#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#ifndef _WIN32
// Sets a variable for the life of the object (unset when `value` is empty), then restores it.
class Environment {
  public:
    Environment(const char* variableName, const std::string& value) : variable(variableName) {
        if (const char* was = std::getenv(variable)) {
            earlier = was;
        }
        if (value.empty()) {
            unsetenv(variable);
        } else {
            setenv(variable, value.c_str(), 1);
        }
    }
    ~Environment() {
        if (earlier) {
            setenv(variable, earlier->c_str(), 1);
        } else {
            unsetenv(variable);
        }
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

  private:
    const char* variable;
    std::optional<std::string> earlier;
};
#endif
