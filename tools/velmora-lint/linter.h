// The checker's state while it walks the script: findings, the label lines,
// what each stretch between two labels does, and the references it saw.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine.h"
#include "lint.h"
#include "statement_scan.h"

namespace vm::lint {

// Code from one label line to the next.
struct Block {
    bool endsFlow = false;      // its last statement never falls into the next label
    std::vector<int> jumps;     // label indexes it jumps to
};

enum class RefKind { Jump, Call };

struct LabelRef {
    std::string name;  // lower case
    ScriptPos at = 0;
    RefKind kind = RefKind::Jump;
    int fromBlock = -1;
};

class Linter {
public:
    explicit Linter(Engine& e);
    std::vector<Finding> run();

    void error(ScriptPos at, std::string message) { add(at, Severity::Error, std::move(message)); }
    void warning(ScriptPos at, std::string message) { add(at, Severity::Warning, std::move(message)); }

    // Runs an engine reader or command body; a script error it raises becomes
    // a finding at `at` (unless it depends on run-time values). False then.
    template <class Fn>
    bool attempt(ScriptPos at, Fn fn) {
        try {
            fn();
            return true;
        } catch (const ProgramExit&) {
            reportEngineError(at);
            return false;
        }
    }

    Engine& e;

private:
    enum class Pass { Declare, Check };

    void add(ScriptPos at, Severity severity, std::string message);
    void reportEngineError(ScriptPos at);

    void collectLabels();
    void walk(Pass pass, ScriptPos from);
    // One statement at the read position; false when the walk ends.
    bool statement(Pass pass);
    void labelStatement();
    void commandStatement(Pass pass);
    void declare(std::string_view name, ScriptPos start);
    void checkCommand(std::string_view name, ScriptPos start, bool forceBuiltin);
    bool knownCommand(std::string_view name, ScriptPos start, bool forceBuiltin);
    void noteArguments(std::string_view name, const StatementArgs& args);
    void noteFlow(std::string_view name);
    void textStatement(Pass pass);

    void checkReferences();
    void checkReachability();
    void checkReturns();
    void checkLoops();
    void referenceUserCommandLabels();

    std::vector<Finding> findings_;
    std::vector<Label> labels_;              // every label line, duplicates too
    std::vector<ScriptPos> labelStars_;      // where each label line's '*' is
    std::unordered_map<std::string, int> labelIndex_;  // first line of each name
    std::vector<Block> blocks_;              // per label index
    int block_ = -1;                         // label index of the current block
    size_t nextLabel_ = 0;                   // next label line the walk meets
    bool inDefine_ = false;
    bool lineConditional_ = false;           // an `if`/`notif` came earlier on this line
    bool lastEndsFlow_ = false;
    std::vector<LabelRef> refs_;
    std::vector<ScriptPos> returns_;         // plain `return` statements, with their blocks
    std::vector<int> returnBlocks_;
    std::vector<ScriptPos> openFors_;
    std::unordered_map<std::string, ScriptPos> defsubAt_;
    std::string context_;                    // command whose arguments are read, for messages
    std::vector<bool> referenced_;           // per label index: some statement names it
    std::vector<int> callRoots_;             // label indexes entered as subroutines
};

}  // namespace vm::lint
