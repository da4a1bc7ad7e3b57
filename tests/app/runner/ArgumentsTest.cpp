/*
 * Checks how command-line words are parsed against a table of options, and the exact wording of
 * each refusal. One shared table feeds the tests: bad input goes through a helper that returns the
 * error text, good input is parsed directly and read back by option name, and a command built from
 * some of the same options prints its usage line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/runner/RunnerCommands.h"

namespace runner {
namespace {

// The options of `runner sim` and `runner screenshot`, plus the common ones.
const std::vector<Option>& Table() {
    // The usage test picks entries by index (0, 3 and 4), so a new option belongs at the end. The
    // true on out marks it as required.
    static const std::vector<Option> table{
        Option::Number("seconds", "S", 0, 86400),
        Option::WholeNumber("seed", "N", 0, 4294967295.0),
        Option::Number("frame-time", "T", 0.0001, 1),
        Option::Text("out", "FILE.png", true),
        Option::Flag("quiet"),
        Option::Text("data-dir", "DIR"),
    };
    return table;
}

std::string ErrorOf(const std::vector<std::string>& words) {
    std::string error;
    const auto args = Arguments::Parse(words, Table(), error);
    // Holds for every call: there is either a result or an error text, never both and never
    // neither.
    EXPECT_EQ(args.has_value(), error.empty()) << error;
    return error;
}

TEST(Arguments, RefusesBadValuesNamingTheOptionAndItsRange) {
    struct Case {
        std::vector<std::string> words;
        std::string error;
    };
    // Most cases pass --out so that the missing required option is not what gets reported. The
    // --bogus case leaves it out and still expects the unknown option, so that error takes
    // precedence. A word starting with two dashes is not taken as a value, as in "--seed
    // --seconds", but "-1" is, and then fails the range. An absent value and an empty one get
    // different texts: only the empty one adds "found nothing".
    const Case cases[] = {
        {{"--out", "x", "--seconds", "-1"},
         "option --seconds: expected a number from 0 to 86400, found \"-1\""},
        {{"--out", "x", "--frame-time", "0"},
         "option --frame-time: expected a number from 0.0001 to 1, found \"0\""},
        {{"--out", "x", "--seconds", "nan"},
         "option --seconds: expected a number from 0 to 86400, found \"nan\""},
        {{"--out", "x", "--seconds", "inf"},
         "option --seconds: expected a number from 0 to 86400, found \"inf\""},
        {{"--out", "x", "--seconds", "1e300"},
         "option --seconds: expected a number from 0 to 86400, found \"1e300\""},
        {{"--out", "x", "--seconds", "5s"},
         "option --seconds: expected a number from 0 to 86400, found \"5s\""},
        {{"--out", "x", "--seed", "0x10"},
         "option --seed: expected a whole number from 0 to 4294967295, found \"0x10\""},
        {{"--out", "x", "--seed", "1.5"},
         "option --seed: expected a whole number from 0 to 4294967295, found \"1.5\""},
        {{"--out", "x", "--seed", "4294967296"},
         "option --seed: expected a whole number from 0 to 4294967295, found \"4294967296\""},
        {{"--out", "x", "--seed", "--seconds", "1"},
         "option --seed needs a value (a whole number from 0 to 4294967295)"},
        {{"--out", "x", "--seconds"}, "option --seconds needs a value (a number from 0 to 86400)"},
        {{"--out", "x", "--seconds="},
         "option --seconds needs a value (a number from 0 to 86400), found nothing"},
        {{"--out", "x", "--data-dir", ""}, "option --data-dir needs a value (DIR), found nothing"},
        {{"--bogus", "--data-dir", "X"}, "unknown option --bogus"},
        {{"--out", "x", "1"}, "unexpected argument \"1\" (options start with --)"},
        {{"--out", "x", "--seconds", "1", "--seconds", "2"}, "option --seconds is given twice"},
        {{"--out", "x", "--quiet=yes"}, "option --quiet takes no value"},
        {{"--seconds", "1"}, "option --out FILE.png is required"},
    };
    for (const Case& c : cases) {
        std::string words;
        for (const std::string& w : c.words)
            words += w + " ";
        // The joined words identify the failing case in the test output.
        EXPECT_EQ(ErrorOf(c.words), c.error) << words;
    }
}

TEST(Arguments, ReadsGoodValuesInEitherSpelling) {
    std::string error;
    const auto args = Arguments::Parse(
        {"--out=shot.png", "--seconds", "2.5", "--seed", "4294967295", "--frame-time=1e-2", "--quiet"},
        Table(), error);
    ASSERT_TRUE(args) << error;
    EXPECT_EQ(args->Text("out"), "shot.png");
    EXPECT_EQ(args->Number("seconds", 0), 2.5);
    // The upper limit itself is accepted, and a double holds it exactly, so comparing with == is
    // sound.
    EXPECT_EQ(args->Number("seed", 0), 4294967295.0);
    EXPECT_EQ(args->Number("frame-time", 0), 0.01);
    EXPECT_TRUE(args->Has("quiet"));
    EXPECT_FALSE(args->Has("data-dir"));
    // An option that was not given yields the caller's fallback, here 7.
    EXPECT_EQ(args->Number("data-dir", 7), 7);
}

TEST(Command, UsageListsTheTableWithRequiredOptionsBare) {
    // Required options stand bare and optional ones in brackets, in the order the command lists
    // them rather than the table's; a flag shows no value name.
    const Command command{"screenshot", "", {Table()[3], Table()[0], Table()[4]}, {}, {}};
    EXPECT_EQ(command.Usage(), "screenshot --out FILE.png [--seconds S] [--quiet]");
}

}  // namespace
}  // namespace runner
