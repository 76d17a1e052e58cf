// Remembers, per script position, which built-in command a statement names
// and where its arguments begin, so a statement run again (a loop body, a
// subroutine) skips reading the name and looking it up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "script/script_store.h"

namespace vm {

struct Engine;

class StatementCache {
public:
    struct Entry {
        ScriptPos pos = -1;            // where the command name starts; -1: empty
        ScriptPos argsPos = 0;         // after the name and the blanks behind it
        void (*command)(Engine&) = nullptr;  // the built-in's body
        bool definePhase = false;      // the phase the lookup was made in
    };

    // The entry for a statement at `pos`, or null. `userCommands` is the
    // number of `defsub` names now: a new one may shadow a built-in, so the
    // cache starts afresh when it changes.
    const Entry* find(ScriptPos pos, bool definePhase, size_t userCommands) {
        if (userCommands != userCommands_) {
            clear();
            userCommands_ = userCommands;
            return nullptr;
        }
        if (slots_.empty()) return nullptr;
        const Entry& entry = slots_[slotOf(pos)];
        return entry.pos == pos && entry.definePhase == definePhase ? &entry : nullptr;
    }
    void store(const Entry& entry);
    // Forgets statements inside [begin, end): the bytes there were rewritten.
    void forget(ScriptPos begin, ScriptPos end);
    void clear();

private:
    static constexpr size_t kSlots = 4096;  // direct-mapped by position
    static size_t slotOf(ScriptPos pos) { return static_cast<size_t>(pos) & (kSlots - 1); }

    std::vector<Entry> slots_;
    size_t userCommands_ = 0;
};

}  // namespace vm
