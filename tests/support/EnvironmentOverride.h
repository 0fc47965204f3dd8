/*
 * Changes environment variables through Set and puts back what was there when the object is
 * destroyed, so it must outlive the code that reads them.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zp::testing {

// Sets or unsets environment variables for one test and restores them.
class EnvironmentOverride {
public:
    void Set(const char* name, const char* value) {
        Remember(name);
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvironmentOverride() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

private:
    // Only the first call for a name records anything, so after two Sets the destructor still
    // restores the value from before the first. nullopt means the variable was unset, as distinct
    // from empty.
    void Remember(const char* name) {
        for (const auto& entry : saved_) {
            if (entry.first == name) return;
        }
        const char* value = std::getenv(name);
        saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace zp::testing
