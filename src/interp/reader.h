// The read position and the argument readers. Every command reads its
// arguments only through these; each reader starts at the read position and
// leaves it just after what it consumed. Errors go to Engine::scriptError.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "script/script_store.h"

namespace vm {

struct Engine;

struct ArrayRef {
    int number = 0;
    std::vector<int32_t> subscripts;
};

class Reader {
public:
    static constexpr size_t kMaxLiteral = 2046;  // bytes in a string literal
    static constexpr size_t kMaxString = 2047;   // bytes in a string expression
    static constexpr size_t kMaxIdentifier = 254;

    explicit Reader(Engine& engine);

    ScriptPos pos = 0;

    // Byte at the read position (or at an offset from it); NUL outside the image.
    unsigned char peek(int offset = 0) const { return script_.at(pos + offset); }
    void advance(int n = 1) { pos += n; }

    unsigned char skipBlanks() {
        unsigned char c;
        while ((c = peek()) == ' ' || c == '\t') ++pos;
        return c;
    }
    unsigned char skipBlanksAndLineEnds();
    void expectComma();
    // Skips blanks and tells whether a comma (an optional argument) follows.
    bool commaFollows();
    // Skips blanks and consumes the byte `c` if it is there.
    bool accept(char c);

    std::string identifier();
    int32_t intTerm();
    int32_t intExpr();
    std::string strTerm();
    std::string strExpr();
    std::string label();
    // `#rrggbb` as 0xRRGGBB. The caller has checked the '#' (each command has
    // its own message for a missing one).
    uint32_t colour();
    // `?` already consumed: array number and subscripts. With `dropLast`, one
    // subscript fewer than the dimensions is expected (`movl`).
    ArrayRef arrayRef(bool dropLast = false);
    ArrayRef arrayRefUnchecked();

    // Variable targets: skip blanks, require the sigil ('%' or '$'), read the
    // number. A wrong sigil is the error (caption, message); a number outside
    // 0..4095 is refused.
    int intVarTarget(std::string_view caption, std::string_view message);
    int strVarTarget(std::string_view caption, std::string_view message);
    // Checks a variable number read some other way.
    int checkedVarNumber(int32_t n);

    // Array elements, with the subscript checks.
    int32_t readArrayElement(const ArrayRef& ref);
    void writeArrayElement(const ArrayRef& ref, int32_t value);

private:
    int32_t readDigits(bool negative);
    [[noreturn, gnu::cold]] void numberTooLong(ScriptPos begin);
    std::string lowerBytes(ScriptPos begin, ScriptPos end) const;
    int32_t* arrayElement(const ArrayRef& ref);
    std::string conditionalOnFileLog();
    std::string conditionalOnLabelLog();
    int32_t plainIntTerm();

    // Terms nested inside terms (array subscripts, string conditionals,
    // expressions in subscripts) recurse; this bounds how deep.
    static constexpr int kMaxNesting = 200;
    class NestingGuard {
    public:
        explicit NestingGuard(Reader& r);
        ~NestingGuard() { --r_.nesting_; }
        NestingGuard(const NestingGuard&) = delete;
        NestingGuard& operator=(const NestingGuard&) = delete;

    private:
        Reader& r_;
    };
    int nesting_ = 0;

    Engine& e_;
    const ScriptStore& script_;  // the engine's, read on every byte
};

}  // namespace vm
