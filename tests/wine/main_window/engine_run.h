// The engine run in the test's own process on the request that a window's settings give, with an
// MT19937 of a known seed: what the test build of the program must show for the same seed.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine_requests.h"
#include "generate.h"
#include "mt19937.h"

namespace zelmar::test {

template <class Unit>
struct EngineRun final : BasicGenerationHost<Unit>, BatchOutput {
    using View = typename BasicGenerationHost<Unit>::View;

    explicit EngineRun(std::filesystem::path file = kOutputFileName)
        : BatchOutput(std::move(file)) {}

    std::vector<std::basic_string<Unit>> passwords;
    int otherEvents = 0;

    void notify(const Outcome&) override { ++otherEvents; }
    void setLengthFieldText(LengthField, View) override { ++otherEvents; }
    void showPassword(View password) override { passwords.emplace_back(password); }
    void openOutputFile() override {}
};

}  // namespace zelmar::test
