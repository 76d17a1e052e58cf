// `if` and `notif`: conditions joined by `&&`; the deciding condition skips
// the rest of the physical line.
#include <string>

#include "engine.h"
#include "interp/script_commands.h"
#include "platform/common/sjis_literal.h"

namespace vm {

namespace {

// Never: a '!' without '=' makes the condition false.
enum class Relation { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual, Never };

[[noreturn]] void conditionError(Engine& e) { e.scriptError(sj("エラー"), sj("if条件式が間違っています。")); }

Relation readRelation(Engine& e) {
    Reader& r = e.reader;
    unsigned char c = r.skipBlanks();
    unsigned char next = r.peek(1);
    switch (c) {
    case '=': r.advance(next == '=' ? 2 : 1); return Relation::Equal;
    case '!':
        if (next != '=') return Relation::Never;
        r.advance(2);
        return Relation::NotEqual;
    case '<':
        r.advance(next == '>' || next == '=' ? 2 : 1);
        return next == '>' ? Relation::NotEqual : next == '=' ? Relation::LessEqual : Relation::Less;
    case '>':
        r.advance(next == '=' ? 2 : 1);
        return next == '=' ? Relation::GreaterEqual : Relation::Greater;
    default: conditionError(e);
    }
}

// `order` is negative, zero or positive as left is below, equal to or above right.
bool holds(Relation relation, int order) {
    switch (relation) {
    case Relation::Equal: return order == 0;
    case Relation::NotEqual: return order != 0;
    case Relation::Less: return order < 0;
    case Relation::Greater: return order > 0;
    case Relation::LessEqual: return order <= 0;
    case Relation::GreaterEqual: return order >= 0;
    case Relation::Never: return false;
    }
    return false;
}

// Texts when the left operand starts as a text does, numbers otherwise.
bool comparisonHolds(Engine& e) {
    Reader& r = e.reader;
    unsigned char c = r.skipBlanks();
    if (c == '"' || c == '$') {
        std::string left = r.strExpr();
        Relation relation = readRelation(e);
        if (relation == Relation::Never) return false;
        return holds(relation, left.compare(r.strExpr()));  // bytes compare as unsigned
    }
    int32_t left = r.intExpr();
    Relation relation = readRelation(e);
    if (relation == Relation::Never) return false;
    int32_t right = r.intExpr();
    return holds(relation, left < right ? -1 : left > right ? 1 : 0);
}

bool logCheckHolds(Engine& e) {
    Reader& r = e.reader;
    std::string name = r.identifier();
    bool define = e.interp.definePhase;
    if (name == "fchk") {
        if (define) e.scriptError(sj("エラー"), sj("fchk条件式は、定義ブロックでは使えません。"));
        return e.persist.fileLog.contains(r.strExpr());
    }
    if (name == "lchk") {
        if (define) e.scriptError(sj("エラー"), sj("lchk条件式は、定義ブロックでは使えません。"));
        return e.persist.labelLog.contains(r.label());
    }
    conditionError(e);
}

bool conditionHolds(Engine& e) {
    unsigned char c = e.reader.skipBlanks() | 0x20;
    return c == 'f' || c == 'l' ? logCheckHolds(e) : comparisonHolds(e);
}

void skipRestOfLine(Reader& r) {
    while (r.peek() != '\n' && r.peek() != '\0') r.advance();
    if (r.peek() == '\n') r.advance();
}

// Consumes the `&` or `&&` that joins two conditions; false at the list's end.
bool nextConditionFollows(Reader& r) {
    if (r.skipBlanks() != '&') return false;
    r.advance();
    if (r.peek() == '&') r.advance();
    return true;
}

// The first condition whose truth equals `decisive` skips the line.
void runConditions(Engine& e, bool decisive) {
    do {
        if (conditionHolds(e) == decisive) {
            skipRestOfLine(e.reader);
            return;
        }
    } while (nextConditionFollows(e.reader));
}

}  // namespace

void readConditions(Engine& e) {
    do conditionHolds(e);
    while (nextConditionFollows(e.reader));
}

void cmd_if(Engine& e) { runConditions(e, false); }

void cmd_notif(Engine& e) { runConditions(e, true); }

}  // namespace vm
