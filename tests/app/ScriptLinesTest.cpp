// The script lines are one table: the parser reads by it and the headless
// driver's documentation carries it, so the two cannot drift apart.

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/ScriptCommand.h"

namespace zp {
namespace {

// A file that cannot be opened yields an empty string, not an error, so the caller checks for that
// before it searches the text.
std::string ReadDoc(const std::string& name) {
    std::ifstream in(std::string(ZPOST_SOURCE_TREE) + "/../docs/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ScriptLines, TheDocumentationCarriesTheParsersTable) {
    const std::string doc = ReadDoc("headless.md");
    ASSERT_FALSE(doc.empty());
    const std::string table = ScriptLinesTable();
    // The table must stand in the document character for character, line breaks included; on
    // failure it is printed, ready to be copied there.
    EXPECT_NE(doc.find(table), std::string::npos) << "docs/headless.md must carry this table of script lines:\n"
                                                   << table;
}

// Every form parses as written in the table, at both ends of its range,
// and is refused just past them; names are unique.
TEST(ScriptLines, EveryFormParsesAsTheTableWritesIt) {
    const std::vector<ScriptLineForm>& forms = ScriptLineForms();
    for (const ScriptLineForm& form : forms) {
        SCOPED_TRACE(form.name);
        for (const ScriptLineForm& other : forms) {
            // Compares addresses, so a form skips only itself and a second form of the same name
            // is still caught.
            if (&other != &form) {
                EXPECT_NE(std::string(other.name), form.name);
            }
        }
        std::string sample;
        // Numeric forms get their largest value here, the upper end of the range. A clock gets its
        // maximum with a minus sign, so its sample is the lower end.
        switch (form.arguments) {
            case ScriptArguments::None: break;
            case ScriptArguments::Frames:
            case ScriptArguments::Seconds:
            case ScriptArguments::Count: sample = " " + std::to_string(form.max); break;
            case ScriptArguments::Path: sample = " UIButtons/startGame"; break;
            case ScriptArguments::Point: sample = " 1920 0"; break;
            case ScriptArguments::Move: sample = " -1920 1080"; break;
            case ScriptArguments::PathPoint: sample = " PropTooltip/frozenUI 0 1080"; break;
            case ScriptArguments::Answer: sample = " complete"; break;
            case ScriptArguments::Clock: sample = " -" + std::to_string(form.max); break;
        }
        ScriptCommand command;
        std::string error;
        EXPECT_TRUE(ParseScriptLine(std::string(form.name) + sample, command, error)) << error;
        EXPECT_EQ(command.kind, form.kind);
        // A word too many must be refused for each form, also for one that takes no arguments.
        EXPECT_FALSE(ParseScriptLine(std::string(form.name) + sample + " extra", command, error));
        const bool numeric = form.arguments == ScriptArguments::Frames || form.arguments == ScriptArguments::Seconds ||
                             form.arguments == ScriptArguments::Count || form.arguments == ScriptArguments::Clock;
        if (numeric) {
            // The clock's sample covered the negative end, so the plus sign tries the value just
            // past the positive one.
            const std::string sign = form.arguments == ScriptArguments::Clock ? "+" : "";
            EXPECT_FALSE(ParseScriptLine(std::string(form.name) + " " + sign + std::to_string(form.max + 1), command,
                                         error));
            // The clock is left out because its lower end is the negated maximum, not the form's
            // minimum. For the others a minimum of 1 means that "1" parses and "0" is refused.
            if (form.arguments != ScriptArguments::Clock) {
                EXPECT_TRUE(ParseScriptLine(std::string(form.name) + " " + std::to_string(form.min), command, error))
                    << error;
                EXPECT_FALSE(ParseScriptLine(std::string(form.name) + " " + std::to_string(form.min - 1), command,
                                             error));
            }
        }
    }
}

}  // namespace
}  // namespace zp
