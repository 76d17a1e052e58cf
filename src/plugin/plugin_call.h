// Calling into a plug-in: the host functions work on the engine bound here
// for the duration of the call, and a program exit raised inside them is
// carried out only once the plug-in has returned.
#pragma once

#include <type_traits>
#include <utility>

#include "engine.h"
#include "plugin/plugin_common.h"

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

// Calls with the return slots that `getret` reads: the plug-in gets the
// current value and text, and what it leaves there becomes the result.
template <class Call>
int callWithReturnSlots(Engine& e, Call&& call) {
    int value = e.interp.resultInt;
    ReturnText text(e.interp.resultStr);
    const int result = callPlugin(e, [&] { return call(&value, text.bytes.data()); });
    e.interp.resultInt = value;
    e.interp.resultStr = text.text();
    return result;
}

}  // namespace vm
