#include "interp/command_args.h"

#include "engine.h"
#include "platform/common/sjis_literal.h"

namespace vm {

int intVarArg(Engine& e, const char* utf8Message) {
    return e.reader.intVarTarget(sj("構文エラー"), sj(utf8Message));
}

int strVarArg(Engine& e, const char* utf8Message) {
    return e.reader.strVarTarget(sj("構文エラー"), sj(utf8Message));
}

void storeIntWithLimits(Engine& e, int n, int32_t value) {
    e.vars.setInt(n, value);
    e.vars.applyLimits();
}

}  // namespace vm
