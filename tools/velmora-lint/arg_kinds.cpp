/*
 * Checks argument kinds for the commands in kKinds by reading the arguments with the engine's own
 * Reader, so a malformed argument raises the same script error the interpreter would. Each command
 * maps to a string with one letter per argument. ArgumentReader reads those letters in order,
 * expects a comma between arguments, and fails if anything other than a statement end follows the
 * last one. checkArgumentKinds runs the reading under Linter::attempt, with the command's start as
 * the position.
 */
#include "arg_kinds.h"

#include <string>

#include "engine.h"
#include "linter.h"

namespace vm::lint {

namespace {

// One letter per argument:
//   i integer variable (%n)   s string variable ($n)   n integer expression
//   t string expression       l label                  r optional label (return)
//   M mov's variable and value   V add's variable and value
//   L one or more labels after the ones before   P pairs of text and label
//   F the for header
struct KindSpec {
    const char* name;
    const char* kinds;
};

// findKinds searches this table in order and returns the first entry whose name matches.
const KindSpec kKinds[] = {
    {"mov", "M"},       {"add", "V"},         {"inc", "i"},          {"dec", "i"},
    {"sub", "in"},      {"mul", "in"},        {"div", "in"},         {"mod", "in"},
    {"rnd", "in"},      {"rnd2", "inn"},      {"sin", "in"},         {"cos", "in"},
    {"tan", "in"},      {"len", "it"},        {"mid", "stnn"},       {"cmp", "itt"},
    {"itoa", "sn"},     {"itoa2", "sn"},      {"atoi", "it"},        {"mov3", "innn"},
    {"mov4", "innnn"},  {"mov5", "innnnn"},   {"mov6", "innnnnn"},   {"mov7", "innnnnnn"},
    {"mov8", "innnnnnnn"}, {"mov9", "innnnnnnnn"}, {"mov10", "innnnnnnnnn"},
    {"goto", "l"},      {"gosub", "l"},       {"return", "r"},       {"tablegoto", "nL"},
    {"textgosub", "l"}, {"pretextgosub", "l"}, {"loadgosub", "l"},   {"rgosub", "l"},
    {"select", "P"},    {"selgosub", "P"},    {"csel", "P"},         {"for", "F"},
    {"skip", "n"},      {"wait", "n"},        {"delay", "n"},        {"caption", "t"},
};

const KindSpec* findKinds(std::string_view name) {
    for (const KindSpec& k : kKinds)
        if (name == k.name) return &k;
    return nullptr;
}

// '\0' ends the script image, a newline or ':' ends the statement, and ';' starts a comment.
bool endsStatement(unsigned char c) { return c == '\0' || c == '\n' || c == ':' || c == ';'; }

class ArgumentReader {
public:
    explicit ArgumentReader(Engine& e) : e_(e), r_(e.reader) {}

    void read(const char* kinds) {
        for (int i = 0; kinds[i]; ++i) {
            // No comma is read before the first argument, and none before 'L', which reads its own
            // leading commas.
            if (i > 0 && kinds[i] != 'L') r_.expectComma();
            readOne(kinds[i], i + 1);
        }
        // fail never returns, so nothing left after the last argument goes unreported.
        if (!endsStatement(r_.skipBlanks())) fail("unexpected text after the arguments");
    }

private:
    [[noreturn]] void fail(const std::string& what) { e_.scriptError("", what); }

    std::string argument(int n, const char* what) {
        return "argument " + std::to_string(n) + " must be " + what;
    }

    void readOne(char kind, int n) {
        switch (kind) {
        case 'i': r_.intVarTarget("", argument(n, "an integer variable (%n)")); break;
        case 's': r_.strVarTarget("", argument(n, "a string variable ($n)")); break;
        case 'n': r_.intExpr(); break;
        case 't': r_.strExpr(); break;
        case 'l': r_.label(); break;
        case 'r':
            // The label for 'r' is read only when something other than a statement end follows.
            if (!endsStatement(r_.skipBlanks())) r_.label();
            break;
        case 'L':
            do {
                r_.expectComma();
                r_.label();
            } while (r_.skipBlanks() == ',');
            break;
        case 'P':
            do {
                r_.strExpr();
                r_.expectComma();
                r_.label();
            } while (r_.commaFollows() && (r_.expectComma(), true));
            break;
        case 'M': variableAndValue(n, true); break;
        case 'V': variableAndValue(n, false); break;
        case 'F': forHeader(); break;
        }
    }

    // mov and add: the value's kind follows the variable's.
    void variableAndValue(int n, bool arrays) {
        // The sigil decides what the value must be: '%' needs an integer expression, '$' a string
        // expression, and '?' (allowed only for mov) an array element followed by an integer.
        unsigned char c = r_.skipBlanks();
        if (c == '%') {
            r_.intVarTarget("", "");
            r_.expectComma();
            r_.intExpr();
        } else if (c == '$') {
            r_.strVarTarget("", "");
            r_.expectComma();
            r_.strExpr();
        } else if (c == '?' && arrays) {
            r_.advance();
            r_.arrayRef();
            r_.expectComma();
            r_.intExpr();
        } else {
            // The message names the argument by its 1-based position n.
            fail(argument(n, arrays ? "a variable (%n, $n or ?n)" : "a variable (%n or $n)"));
        }
    }

    void forHeader() {
        const std::string form = "the form is for %n=START to END [step N]";
        if (r_.skipBlanks() != '%') fail(form);
        r_.intVarTarget("", form);
        if (r_.skipBlanks() != '=') fail(form);
        r_.advance();
        r_.intExpr();
        // After the start value the next word must be "to".
        if (r_.identifier() != "to") fail(form);
        r_.intExpr();
        // OR-ing with 0x20 folds 'S' to 's'. Any other character ends the header without a step;
        // otherwise the word must be "step" followed by an expression.
        if ((r_.skipBlanks() | 0x20) != 's') return;
        if (r_.identifier() != "step") fail(form);
        r_.intExpr();
    }

    Engine& e_;
    Reader& r_;
};

}  // namespace

bool checkArgumentKinds(Linter& l, std::string_view name, ScriptPos start) {
    const KindSpec* spec = findKinds(name);
    // False tells the caller the command is not in the table, so nothing was read.
    if (!spec) return false;
    // A new ArgumentReader binds to the engine's reader, so reading continues from the reader's
    // current position just after the command name.
    l.attempt(start, [&] { ArgumentReader(l.e).read(spec->kinds); });
    return true;
}

}  // namespace vm::lint
