#pragma once
// For tests that load content into the asset database: its load errors as text, and a fixture with an
// engine that keeps the console quiet while it runs.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace assets_test {

// Every error of the last load, a line each: what a test shows when content does not load.
inline std::string LoadErrors() {
    std::string all;
    for (const auto& e : platform::AssetDatabase::Current().errors())
        all += e + "\n";
    return all;
}

class ContentTest : public ::testing::Test {
protected:
    ContentTest() { platform::Log::SetConsoleEnabled(false); }
    ~ContentTest() override { platform::Log::SetConsoleEnabled(true); }

    platform::AssetDatabase& db() { return platform::AssetDatabase::Current(); }
    bool Load(const std::vector<std::pair<std::string, std::string>>& files) { return db().LoadTexts(files); }
    std::string Errors() const { return LoadErrors(); }

    platform::Engine engine;
};

}  // namespace assets_test
