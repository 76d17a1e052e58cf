// The command table: every name of the language has at most one body, every
// body is reachable under its name and phase.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "interp/command.h"

namespace vm {
namespace {

TEST(CommandTable, EachNameHasOneBodyInItsPhaseAndEveryBodyIsReachable) {
    std::map<std::string, Phase> language;
    // emplace fails on a repeated name, so each name of the language is listed once.
    for (const CommandName& n : builtinCommandNames())
        EXPECT_TRUE(language.emplace(n.name, n.phase).second) << "listed twice: " << n.name;
    // 420 is the number of distinct names the language is expected to have.
    EXPECT_EQ(language.size(), 420u);

    std::set<std::string> declared;
    // Each declared body must be new, must have a function and must sit in the phase the language
    // gives its name.
    for (auto list : commandLists()) {
        for (const CommandSpec& spec : list()) {
            SCOPED_TRACE(spec.name);
            EXPECT_TRUE(declared.insert(spec.name).second) << "two bodies";
            EXPECT_NE(spec.fn, nullptr);
            auto it = language.find(spec.name);
            ASSERT_NE(it, language.end()) << "a body for a name the language does not have";
            EXPECT_EQ(spec.phase, it->second) << "declared in the wrong phase";
        }
    }

    Dispatcher dispatcher;
    for (const auto& [name, phase] : language) {
        SCOPED_TRACE(name);
        // The define-block lookup must find every name; it has a function only when one was
        // declared.
        const BuiltinCommand* inDefine = dispatcher.findBuiltin(name, true);
        const BuiltinCommand* inGame = dispatcher.findBuiltin(name, false);
        ASSERT_NE(inDefine, nullptr);
        EXPECT_EQ(inDefine->fn != nullptr, declared.count(name) == 1) << "ready exactly when declared";
        // The game lookup finds every name except the DefineOnly ones.
        EXPECT_EQ(inGame == nullptr, phase == Phase::DefineOnly);
    }
}

}  // namespace
}  // namespace vm
