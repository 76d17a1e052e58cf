// Calling into a plug-in: the host functions work on the engine bound here
// for the duration of the call, and a program exit raised inside them is
// carried out only once the plug-in has returned.
#pragma once

#include <type_traits>
#include <utility>

#include "engine.h"

namespace vm {

// Binds `e` for the host functions; returns the engine bound before.
Engine* bindHostEngine(Engine* e);

// Throws the program exit a host function recorded during the call.
void rethrowPendingExit(Engine& e);

template <class Call>
auto callPlugin(Engine& e, Call&& call) {
    struct Binding {
        Engine& e;
        Engine* previous;
        explicit Binding(Engine& engine) : e(engine), previous(bindHostEngine(&engine)) { ++e.plugins.callDepth; }
        ~Binding() {
            --e.plugins.callDepth;
            bindHostEngine(previous);
        }
    };
    if constexpr (std::is_void_v<decltype(call())>) {
        {
            Binding bound(e);
            call();
        }
        rethrowPendingExit(e);
    } else {
        auto result = [&] {
            Binding bound(e);
            return call();
        }();
        rethrowPendingExit(e);
        return result;
    }
}

}  // namespace vm
