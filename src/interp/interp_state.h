// Interpreter state that is not the read position, the variables or the
// gosub stack: phase flags, requests, hooks, alias tables, the result value.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "interp/csv_file.h"
#include "interp/random.h"
#include "interp/statement_cache.h"
#include "script/script_store.h"

namespace vm {

struct NumAlias {
    std::string name;
    int32_t value = 0;
};
struct StrAlias {
    std::string name;
    std::string text;
};

// Aliases in the order defined, found by name without a walk of the table.
template <class Alias>
class AliasTable {
public:
    const Alias* find(std::string_view name) const {
        auto it = index_.find(name);
        return it == index_.end() ? nullptr : &items_[it->second];
    }
    // The caller has checked that the name is new.
    void add(Alias alias) {
        index_.emplace(alias.name, items_.size());
        items_.push_back(std::move(alias));
    }
    size_t size() const { return items_.size(); }

private:
    std::vector<Alias> items_;
    std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> index_;
};

// A label-registered hook (textgosub, pretextgosub, loadgosub, rgosub).
struct Hook {
    std::string label;
    bool on = false;
};

struct InterpState {
    static constexpr int kMaxAliases = 10000;

    bool definePhase = false;
    bool gameFlag = false;       // `game` ran: the define phase ends
    bool quitFlag = false;       // leave the main loop (definereset, shell)
    bool endRequest = false;     // end after the current command
    bool returnToTitle = false;  // run the restart routine instead of the next command
    bool restartRequest = false; // run the restart routine at the top of the loop
    bool definereset = false;    // the whole start-up runs again
    ScriptPos statementStart = 0;
    bool trace = false;          // --trace: transcript "command: NAME"
    StatementCache statementCache;

    AliasTable<NumAlias> numAliases;
    AliasTable<StrAlias> strAliases;

    Hook textHook, preTextHook, loadHook, rightClickHook;
    bool waitResume = false;  // a subroutine was entered from a click wait
    int waitResumeKind = 0;   // 0 '@', 1 '\', 2 another wait
    bool textHookEntered = false;
    int textHookKind = 0;     // 0 '@', 1 '\'

    // Result value read by `getret`.
    int32_t resultInt = 0;
    std::string resultStr;

    RandomGenerator random;  // seeded at its first use

    // The open CSV file (null when none). Direction and scrambling outlive
    // it: a `csvopen` with an unknown mode keeps the previous ones.
    std::unique_ptr<CsvFile> csv;
    bool csvWriteMode = false;
    bool csvScrambled = false;

    // Define-phase settings.
    bool globalOn = false;
    std::string versionText1 = "Velmora Version 2.71";
    std::string versionText2 = "(c) Velmora developers";
    bool modeAuto = false, useWheel = false, useEscSpc = false, ctrlAlt = false;
    bool noDv = false, modeWaveDemo = false, modeFerun = false, modeLito = false;
    bool zenkakko = false;
    bool linePage = false, linePage2 = false;

    std::string lastErrorCaption, lastErrorMessage;  // for tests and the debug aids
    // Checkers that read the script without running it (velmora-lint): a
    // script error only records its texts and throws, without the box.
    bool quietErrors = false;
};

}  // namespace vm
