// The argument readers: blanks, commas, identifiers, integer and string
// terms, labels, colours and array references.
#include "interp/reader.h"

#include <cstdlib>
#include <string>

#include "engine.h"
#include "interp/debug_hooks.h"
#include "platform/common/ascii.h"
#include "platform/common/sjis_literal.h"

namespace vm {

namespace {

bool isBlank(unsigned char c) { return c == ' ' || c == '\t'; }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
unsigned char lower(unsigned char c) { return static_cast<unsigned char>(asciiLower(static_cast<char>(c))); }
// Identifiers start with a letter or '_'; `identifier` allows digits only after the first
// character.
bool isIdentStart(unsigned char c) {
    c = lower(c);
    return (c >= 'a' && c <= 'z') || c == '_';
}

// Appends only what fits. Example: out has 250 bytes and cap is 255, so 5 bytes of a 10-byte text
// are added; at or over the cap nothing is added.
void appendCapped(std::string& out, const std::string& text, size_t cap) {
    if (out.size() >= cap) return;
    out.append(text, 0, cap - out.size());
}

}  // namespace

Reader::Reader(Engine& engine) : e_(engine), script_(engine.script) {}

// Unlike skipBlanks, this also steps over newlines, and the byte it stops on is returned.
unsigned char Reader::skipBlanksAndLineEnds() {
    while (isBlank(peek()) || peek() == '\n') ++pos;
    return peek();
}

void Reader::expectComma() {
    // Blanks are skipped on both sides of the comma, so the next argument starts on its first
    // character.
    if (skipBlanks() != ',') e_.scriptError(sj("構文エラー"), sj("コンマが必要なところにコンマが有りません。"));
    ++pos;
    skipBlanks();
}

bool Reader::commaFollows() { return skipBlanks() == ','; }

bool Reader::accept(char c) {
    // Blanks before `c` are consumed even when `c` is not there.
    if (skipBlanks() != static_cast<unsigned char>(c)) return false;
    ++pos;
    return true;
}

// Names are lower-cased, and blanks around them are skipped. A digit first gives an empty name.
std::string Reader::identifier() {
    skipBlanks();
    const ScriptPos begin = pos;
    while (true) {
        unsigned char c = peek();
        if (!(isIdentStart(c) || (pos > begin && isDigit(c)))) break;
        // The check runs before each character is added, so exactly kMaxIdentifier characters pass
        // and one more is an error.
        if (pos - begin == static_cast<ScriptPos>(kMaxIdentifier))
            e_.scriptError(sj("命令エラー"), sj("長すぎるトークンです:") + lowerBytes(begin, pos));
        ++pos;
    }
    std::string name = lowerBytes(begin, pos);
    skipBlanks();
    return name;
}

std::string Reader::lowerBytes(ScriptPos begin, ScriptPos end) const {
    std::string out(e_.script.data() + begin, static_cast<size_t>(end - begin));
    for (char& c : out) c = static_cast<char>(lower(static_cast<unsigned char>(c)));
    return out;
}

int Reader::checkedVarNumber(int32_t n) {
    if (!VariableStore::validNumber(n))
        e_.scriptError(sj("エラー"), sj("変数番号が範囲外です（0～4095）：") + std::to_string(n));
    return n;
}

void Reader::numberTooLong(ScriptPos begin) {
    e_.scriptError(sj("構文エラー"), sj("数字が長すぎます。:") +
                                         std::string(e_.script.data() + begin, static_cast<size_t>(pos - begin)));
}

int32_t Reader::readDigits(bool negative) {
    // A 19th digit is an error. Example: "4294967297" fits the 64-bit sum and wraps to 1; "-5"
    // gives 0u - 5, which is -5.
    const ScriptPos begin = pos;
    // At most 18 digits: fits a 64-bit value; the 32-bit result wraps as the
    // standard conversion does on this platform.
    int64_t wide = 0;
    for (unsigned char c = peek(); isDigit(c); c = peek()) {
        wide = wide * 10 + (c - '0');
        ++pos;
        if (pos - begin == 19) numberTooLong(begin);
    }
    // Trailing blanks are consumed, so the caller sees the next token.
    skipBlanks();
    uint32_t value = static_cast<uint32_t>(wide);
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

Reader::NestingGuard::NestingGuard(Reader& r) : r_(r) {
    // The count is put back before the error, so it does not stay raised.
    if (++r_.nesting_ > kMaxNesting) {
        --r_.nesting_;
        r_.e_.scriptError(sj("エラー"), sj("式が間違っています"));
    }
}

// "%%%5" reads variable 5, then the variable it names, and so on: the chain
// is walked in a loop, so any length of it fits the stack.
int32_t Reader::intTerm() {
    // Example: "%%5" counts 2 indirections and reads 5. The first step gives the value of variable
    // 5, and the second gives the value of the variable that number names. Each number is
    // range-checked first.
    size_t indirections = 0;
    while (skipBlanks() == '%') {
        ++pos;
        ++indirections;
    }
    int32_t value = plainIntTerm();
    for (; indirections > 0; --indirections) {
        const int n = checkedVarNumber(value);
        value = e_.vars.getInt(n);
        if (e_.debug.windowOpen) debugTraceIntAccess(e_, '%', n, value);
        skipBlanks();
    }
    return value;
}

int32_t Reader::plainIntTerm() {
    unsigned char c = skipBlanks();
    // Array subscripts are full expressions that can hold more '?' terms, so the guard limits how
    // deep they can nest.
    if (c == '?') {
        NestingGuard nested(*this);
        ++pos;
        ArrayRef ref = arrayRef();
        int32_t value = readArrayElement(ref);
        if (e_.debug.windowOpen) debugTraceIntAccess(e_, '?', ref.number, value);
        return value;
    }
    if (c == '-') {
        ++pos;
        return readDigits(true);
    }
    if (isDigit(c) || c == '+') return readDigits(false);
    // A bare name is a numeric alias; an unknown name is a syntax error.
    std::string name = identifier();
    if (const NumAlias* alias = e_.interp.numAliases.find(name)) {
        if (e_.debug.windowOpen) debugTraceAliasAccess(e_, name, alias->value);
        return alias->value;
    }
    e_.scriptError(sj("構文エラー"), sj("数字がくるべきところに数字がありません。"));
}

std::string Reader::strTerm() {
    unsigned char c = skipBlanks();
    // Literals have no escapes and cannot span lines. Adding a character to a literal that already
    // has kMaxLiteral characters is an error.
    if (c == '"') {
        ++pos;
        std::string text;
        while (peek() != '"') {
            if (peek() == '\n' || peek() == '\0') e_.scriptError(sj("構文エラー"), sj("文字列中に改行が有ります。"));
            if (text.size() == kMaxLiteral) e_.scriptError(sj("構文エラー"), sj("文字列が長すぎます。:") + text);
            text += static_cast<char>(peek());
            ++pos;
        }
        ++pos;
        skipBlanks();
        return text;
    }
    if (c == '$') {
        ++pos;
        int n = checkedVarNumber(intTerm());
        skipBlanks();
        const std::string& value = e_.vars.getStr(n);
        if (e_.debug.windowOpen) debugTraceStrAccess(e_, n, value);
        // Stored strings may be longer than kMaxString, so the value is cut at each read.
        return value.size() > kMaxString ? value.substr(0, kMaxString) : value;
    }
    // ("file") a b gives a when the file is in the file log, otherwise b; `[label] a b` does the
    // same with the label log.
    if (c == '(') return conditionalOnFileLog();
    if (c == '[') return conditionalOnLabelLog();
    std::string name = identifier();
    if (const StrAlias* alias = e_.interp.strAliases.find(name)) return alias->text;
    e_.scriptError(sj("構文エラー"), sj("文字列が来るべきところに文字列がありません。"));
}

std::string Reader::conditionalOnFileLog() {
    NestingGuard nested(*this);
    ++pos;
    std::string file = strTerm();
    if (skipBlanks() != ')') e_.scriptError(sj("エラー"), sj("ファイル文字列指定は(\"ファイル名\")という形式です。"));
    ++pos;
    // Both texts are always read, so the position moves past both whichever is chosen.
    std::string a = strTerm();
    std::string b = strTerm();
    return e_.persist.fileLog.contains(file) ? a : b;
}

std::string Reader::conditionalOnLabelLog() {
    NestingGuard nested(*this);
    ++pos;
    std::string name = label();
    if (skipBlanks() != ']') e_.scriptError(sj("エラー"), sj("ファイル文字列指定は(\"ファイル名\")という形式です。"));
    ++pos;
    std::string a = strTerm();
    std::string b = strTerm();
    return e_.persist.labelLog.contains(name) ? a : b;
}

std::string Reader::strExpr() {
    std::string text = strTerm();
    if (text.size() > kMaxString) text.resize(kMaxString);
    // '+' must follow the term directly; strTerm has already skipped the blanks after it. The
    // result never goes over kMaxString.
    while (peek() == '+') {
        ++pos;
        appendCapped(text, strTerm(), kMaxString);
    }
    return text;
}

// Returns the name without '*', either from `*name` or from a string expression whose first
// character is '*'.
std::string Reader::label() {
    unsigned char c = skipBlanks();
    if (c == '*') {
        ++pos;
        return identifier();
    }
    if (c == '"' || c == '$') {
        std::string text = strExpr();
        if (text.empty() || text[0] != '*')
            e_.scriptError(sj("実行時エラー"),
                           sj("ラベル名を指定すべきところで文字列が代わりに指定されましたが、文字列の先頭が*ではありません。"));
        return text.substr(1);
    }
    e_.scriptError(sj("構文エラー"), sj("ラベル名が来るべきところにラベル名が来ませんでした。"));
}

uint32_t Reader::colour() {
    skipBlanks();
    uint32_t value = 0;
    // The byte at pos is not checked. The six bytes after it must be hex digits, and seven bytes
    // are consumed, so "#75fe1b" gives 0x75FE1B.
    for (int i = 1; i <= 6; ++i) {
        int digit = hexDigit(peek(i));
        if (digit < 0)
            e_.scriptError(sj("構文エラー"),
                           sj("カラー指定が間違っています。HTMLと同じ形式（例：#75fe1b）で指定してください。"));
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    pos += 7;
    return value;
}

ArrayRef Reader::arrayRefUnchecked() {
    ArrayRef ref;
    ref.number = intTerm();
    skipBlanks();
    while (peek() == '[') {
        // More bracketed subscripts than kMaxDimensions is an error.
        if (ref.subscripts.size() == static_cast<size_t>(VariableStore::kMaxDimensions))
            e_.scriptError(sj("エラー"), sj("配列変数指定が間違っています。"));
        ++pos;
        ref.subscripts.push_back(intExpr());
        if (skipBlanks() != ']') e_.scriptError(sj("エラー"), sj("配列変数指定が間違っています。"));
        ++pos;
    }
    return ref;
}

ArrayRef Reader::arrayRef(bool dropLast) {
    ArrayRef ref = arrayRefUnchecked();
    ArrayVar* array = e_.vars.findArray(ref.number);
    // With dropLast, one subscript fewer is wanted, and the last dimension is left open.
    size_t wanted = array ? array->maxima.size() - (dropLast ? 1 : 0) : 0;
    if (!array || ref.subscripts.size() != wanted) e_.scriptError(sj("エラー"), sj("配列の添字指定が間違っています。"));
    for (size_t d = 0; d < ref.subscripts.size(); ++d) {
        int32_t s = ref.subscripts[d];
        if (s < 0 || s > array->maxima[d])
            e_.scriptError(sj("エラー"), sj("配列の添字が宣言された範囲を超えています（第") + std::to_string(d + 1) +
                                             sj("次元 最大値") + std::to_string(array->maxima[d]) + sj(" 指定値") +
                                             std::to_string(s) + sj("）"));
    }
    return ref;
}

int32_t* Reader::arrayElement(const ArrayRef& ref) {
    ArrayVar* array = e_.vars.findArray(ref.number);
    if (!array) e_.scriptError(sj("エラー"), sj("未宣言の配列変数を使いました。"));
    // Row-major: each subscript is weighted by the sizes of the later dimensions.
    size_t index = 0;
    for (size_t d = 0; d < array->maxima.size(); ++d) {
        // A missing subscript counts as 0. Example: maxima {2,3} give sizes 3 and 4, so [1][2]
        // goes 0*3+1 = 1, then 1*4+2 = 6.
        int32_t s = d < ref.subscripts.size() ? ref.subscripts[d] : 0;
        if (s < 0 || s > array->maxima[d]) e_.scriptError(sj("エラー"), sj("配列の添字指定が間違っています。"));
        index = index * (static_cast<size_t>(array->maxima[d]) + 1) + static_cast<size_t>(s);
    }
    return &array->elements[index];
}

int32_t Reader::readArrayElement(const ArrayRef& ref) { return *arrayElement(ref); }

void Reader::writeArrayElement(const ArrayRef& ref, int32_t value) { *arrayElement(ref) = value; }

int Reader::intVarTarget(std::string_view caption, std::string_view message) {
    // The caller supplies the error texts for a missing '%'; the variable number after it is
    // range-checked.
    if (skipBlanks() != '%') e_.scriptError(caption, message);
    ++pos;
    return checkedVarNumber(intTerm());
}

int Reader::strVarTarget(std::string_view caption, std::string_view message) {
    if (skipBlanks() != '$') e_.scriptError(caption, message);
    ++pos;
    return checkedVarNumber(intTerm());
}

}  // namespace vm
