#include "text/script_hooks.h"

#include "engine.h"

namespace vm {

void textPageReset(Engine&) {}

void textLineBreakAfterAt(Engine&) {}

void useRightClickSubroutine(Engine&) {}

std::pair<int, int> textDisplayCounters(const Engine&) { return {0, 0}; }

}  // namespace vm
