// The README as a new user follows it: every runner command it prints runs as printed, and every JSON example
// loads beside the real content (or fails with exactly the errors printed after it). Native only.
#if !defined(__EMSCRIPTEN__)

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/AppSession.h"
#include "app/runner/RunnerProcess.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/scene/Engine.h"

namespace runner::testing {
namespace {

struct Block {
    std::string info;                // "json", "sh", "text"
    std::vector<std::string> lines;  // without the fence's indentation
    std::string before;              // the last non-empty line before the fence
    int line = 0;                    // of the opening fence, from 1
};

struct Readme {
    std::vector<Block> blocks;
    std::vector<std::pair<int, std::string>> prose;  // lines outside code blocks
};

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

Readme ReadReadme() {
    std::istringstream in(Sandbox::Read(fs::path(RUNNER_SOURCE_DIR) / "README.md"));
    Readme readme;
    std::string line, lastText;
    Block* open = nullptr;
    std::size_t indent = 0;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string trimmed = Trimmed(line);
        if (trimmed.rfind("```", 0) == 0) {
            if (open) {
                open = nullptr;
            } else {
                open = &readme.blocks.emplace_back(Block{trimmed.substr(3), {}, lastText, number});
                indent = line.size() - trimmed.size();
            }
            lastText.clear();
            continue;
        }
        if (open) {
            open->lines.push_back(line.substr(std::min(indent, line.size() - trimmed.size())));
        } else {
            readme.prose.emplace_back(number, line);
            if (!trimmed.empty()) lastText = trimmed;
        }
    }
    return readme;
}

// The runner commands the README prints: lines of shell blocks and `runner ...` spans in the text.
std::vector<std::pair<int, std::string>> RunnerCommands(const Readme& readme) {
    std::vector<std::pair<int, std::string>> commands;
    const std::regex command(R"(^runner (--)?[a-z-]+( .*)?$)");  // "runner" alone names the program
    for (const Block& block : readme.blocks) {
        if (block.info != "sh") continue;
        for (std::size_t i = 0; i < block.lines.size(); ++i) {
            if (std::regex_match(block.lines[i], command))
                commands.emplace_back(block.line + 1 + static_cast<int>(i), block.lines[i]);
        }
    }
    const std::regex span("`([^`]*)`");
    for (const auto& [number, text] : readme.prose) {
        for (auto it = std::sregex_iterator(text.begin(), text.end(), span); it != std::sregex_iterator();
             ++it) {
            const std::string inside = (*it)[1].str();
            if (std::regex_match(inside, command)) commands.emplace_back(number, inside);
        }
    }
    return commands;
}

TEST(Readme, EveryRunnerCommandRunsAsPrinted) {
    const auto commands = RunnerCommands(ReadReadme());
    ASSERT_GE(commands.size(), 5u) << "the README's runner commands were not found";
    for (const auto& [number, line] : commands) {
        SCOPED_TRACE("README.md:" + std::to_string(number) + ": " + line);
        Sandbox sandbox;
        const bool window = line.rfind("runner play", 0) == 0 && line.find("--frames") == std::string::npos;
        if (window) {
            // A window plays until it is closed: it must still be playing, without errors, after a while.
            // The search for a free display starts at a number of this process, so parallel tests that
            // also start one do not race for the same display.
            const Output run =
                sandbox.Run(line, "xvfb-run -a -n " + std::to_string(100 + getpid() % 800) + " timeout 5");
            EXPECT_EQ(run.exitCode, 124) << run.err;
            // The runner's own complaints; the GL driver may chat on stderr under a virtual display.
            EXPECT_FALSE(std::regex_search(run.err, std::regex("(^|\n)(error|runner play):"))) << run.err;
            continue;
        }
        const Output run = sandbox.Run(line);
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        std::smatch out;
        if (std::regex_search(line, out, std::regex(R"(--out (\S+))"))) {
            EXPECT_TRUE(fs::exists(sandbox.path() / out[1].str())) << "the picture it writes";
        }
        if (line.rfind("runner reset-progress", 0) == 0 && line.find("--data-dir") == std::string::npos) {
            EXPECT_TRUE(fs::exists(sandbox.savedData() / "RunnerProgress")) << "the player's progress";
        }
        if (line.rfind("runner sim", 0) == 0) {
            EXPECT_NE(run.out.find("summary: "), std::string::npos) << run.out;
        }
    }
}

// Loads the real content with `text` added as `path` ("content/configs/levels/Sprint.json").
std::vector<std::string> LoadBesideTheContent(const std::string& path, const std::string& text) {
    Sandbox sandbox;
    fs::copy(fs::path(RUNNER_SOURCE_DIR) / "content", sandbox.path() / "content",
             fs::copy_options::recursive);
    std::ofstream(sandbox.path() / path) << text;
    platform::Engine engine;
    return app::LoadContent((sandbox.path() / "content").string()).errors;
}

TEST(Readme, EveryJsonExampleLoadsBesideTheContentOrFailsAsPrinted) {
    const Readme readme = ReadReadme();
    const std::regex marker(R"(^<!-- load as (content/[^ ,]+\.json)(, which fails)? -->$)");
    int examples = 0;
    for (std::size_t i = 0; i < readme.blocks.size(); ++i) {
        const Block& block = readme.blocks[i];
        if (block.info != "json") continue;
        SCOPED_TRACE("README.md:" + std::to_string(block.line));
        std::smatch match;
        ASSERT_TRUE(std::regex_match(block.before, match, marker))
            << "a JSON example needs a line \"<!-- load as content/PATH.json -->\" (or \"<!-- load as "
               "content/PATH.json, which fails -->\" before a text block of its errors) just before it";
        std::string text;
        for (const std::string& line : block.lines)
            text += line + "\n";
        const std::vector<std::string> errors = LoadBesideTheContent(match[1].str(), text);
        if (match[2].matched) {
            ASSERT_LT(i + 1, readme.blocks.size());
            ASSERT_EQ(readme.blocks[i + 1].info, "text") << "the errors follow a failing example";
            EXPECT_EQ(errors, readme.blocks[i + 1].lines);
        } else {
            EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
        }
        ++examples;
    }
    EXPECT_GE(examples, 3);
}

}  // namespace
}  // namespace runner::testing

#endif
