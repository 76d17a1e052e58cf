/*
 * Thin wrappers over the engine's reader for argument forms that many commands share. Each one
 * consumes its own syntax from the reader's current position, so a command calls them in the order
 * its arguments appear. Messages arrive as UTF-8 literals and go through sj before they reach the
 * reader or the error report.
 */
#include "interp/command_args.h"

#include "engine.h"
#include "interp/string_number.h"
#include "platform/common/sjis_literal.h"

namespace vm {

// The sigil and the number check are left to the reader; only the caption and the command's
// message are supplied here.
int intVarArg(Engine& e, const char* utf8Message) {
    return e.reader.intVarTarget(sj("構文エラー"), sj(utf8Message));
}

int strVarArg(Engine& e, const char* utf8Message) {
    return e.reader.strVarTarget(sj("構文エラー"), sj(utf8Message));
}

// A leading comma is required, so these read the second and later arguments, never the first.
std::string nextStr(Engine& e) {
    e.reader.expectComma();
    return e.reader.strExpr();
}

int32_t nextInt(Engine& e) {
    e.reader.expectComma();
    return e.reader.intExpr();
}

uint32_t colourArg(Engine& e, const char* utf8Message) {
    // skipBlanks only looks at the next character. The '#' is left in place for colour() to read.
    if (e.reader.skipBlanks() != '#') e.scriptError(sj("エラー"), sj(utf8Message));
    return e.reader.colour();
}

void storeFieldsInTargets(Engine& e, const char* wrongTargetMessage,
                          const std::function<std::string(bool numeric)>& nextField) {
    Reader& r = e.reader;
    // For each target the sigil is stepped over and the variable number is read and checked before
    // nextField is asked for the text. A `%` target then stores the number converted from that
    // text.
    while (true) {
        unsigned char kind = r.skipBlanks();
        if (kind != '$' && kind != '%') e.scriptError(sj("エラー"), sj(wrongTargetMessage));
        r.advance();
        int n = r.checkedVarNumber(r.intTerm());
        std::string field = nextField(kind == '%');
        if (kind == '%') {
            e.vars.setInt(n, stringToInt(field));
        } else {
            e.vars.setStr(n, std::move(field));
        }
        // The list ends at the first target with no comma after it; the comma is consumed before
        // the next round.
        if (!r.commaFollows()) return;
        r.expectComma();
    }
}

void storeIntWithLimits(Engine& e, int n, int32_t value) {
    e.vars.setInt(n, value);
    // Limits are applied after the store, so the value just written is subject to them too.
    e.vars.applyLimits();
}

}  // namespace vm
