#pragma once

// The command line's options, each defined once: its name, argument, range,
// help line and group. The parser and `--help` are both made from this table,
// so an option cannot be parsed without being listed, nor listed without
// being parsed.

#include <span>
#include <string>
#include <variant>

#include "app/Options.h"

namespace zp {

enum class OptionGroup { Game, Window, Bot, Tool };

// A switch: present or not.
struct FlagRule {
    bool Options::*field;
};

// Any text; `emptyError` (when set) refuses an empty one with that reason.
struct TextRule {
    std::string Options::*field;
    const char* emptyError = nullptr;
};

struct WholeRule {
    int Options::*field;
    int min;
    int max;
};

// A real number in [min, max], or in (min, max] when `aboveMin`.
struct RealRule {
    double Options::*field;
    double min;
    double max;
    bool aboveMin = false;
};

// An argument with a shape of its own; `apply` returns false when the
// value does not fit `range`.
struct ShapedRule {
    bool (*apply)(Options&, const std::string&);
    const char* range;
};

using OptionRule = std::variant<FlagRule, TextRule, WholeRule, RealRule, ShapedRule>;

struct OptionRow {
    const char* name;      // "--seed"
    const char* argument;  // "N"; empty for a switch
    const char* help;
    OptionGroup group;
    OptionRule rule;
};

std::span<const OptionRow> OptionTable();

// The heading `--help` shows above a group's options.
const char* OptionGroupTitle(OptionGroup group);

// "1 to 1000", "0 to 500", "above 0 to 604800"; empty for a switch or free text.
std::string OptionRange(const OptionRow& row);

// Reads `value` into `options`; returns the error naming the option, or "".
std::string ApplyOption(const OptionRow& row, const std::string& value, Options& options);

}  // namespace zp
