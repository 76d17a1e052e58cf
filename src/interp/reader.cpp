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
bool isIdentStart(unsigned char c) {
    c = lower(c);
    return (c >= 'a' && c <= 'z') || c == '_';
}

void appendCapped(std::string& out, const std::string& text, size_t cap) {
    if (out.size() >= cap) return;
    out.append(text, 0, cap - out.size());
}

}  // namespace

unsigned char Reader::peek(int offset) const { return e_.script.at(pos + offset); }

unsigned char Reader::skipBlanks() {
    while (isBlank(peek())) ++pos;
    return peek();
}

unsigned char Reader::skipBlanksAndLineEnds() {
    while (isBlank(peek()) || peek() == '\n') ++pos;
    return peek();
}

void Reader::expectComma() {
    if (skipBlanks() != ',') e_.scriptError(sj("構文エラー"), sj("コンマが必要なところにコンマが有りません。"));
    ++pos;
    skipBlanks();
}

bool Reader::commaFollows() { return skipBlanks() == ','; }

bool Reader::accept(char c) {
    if (skipBlanks() != static_cast<unsigned char>(c)) return false;
    ++pos;
    return true;
}

std::string Reader::identifier() {
    skipBlanks();
    std::string name;
    while (true) {
        unsigned char c = peek();
        if (!(isIdentStart(c) || (!name.empty() && isDigit(c)))) break;
        if (name.size() == kMaxIdentifier) e_.scriptError(sj("命令エラー"), sj("長すぎるトークンです:") + name);
        name += static_cast<char>(lower(c));
        ++pos;
    }
    skipBlanks();
    return name;
}

int Reader::checkedVarNumber(int32_t n) {
    if (!VariableStore::validNumber(n))
        e_.scriptError(sj("エラー"), sj("変数番号が範囲外です（0～4095）：") + std::to_string(n));
    return n;
}

int32_t Reader::readDigits(bool negative) {
    std::string digits;
    while (isDigit(peek())) {
        digits += static_cast<char>(peek());
        ++pos;
        if (digits.size() == 19) e_.scriptError(sj("構文エラー"), sj("数字が長すぎます。:") + digits);
    }
    skipBlanks();
    // At most 18 digits: fits a 64-bit value; the 32-bit result wraps as the
    // standard conversion does on this platform.
    int64_t wide = digits.empty() ? 0 : std::strtoll(digits.c_str(), nullptr, 10);
    uint32_t value = static_cast<uint32_t>(wide);
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

int32_t Reader::intTerm() {
    unsigned char c = skipBlanks();
    if (c == '%') {
        ++pos;
        int n = checkedVarNumber(intTerm());
        skipBlanks();
        int32_t value = e_.vars.getInt(n);
        if (e_.debug.windowOpen) debugTraceIntAccess(e_, '%', n, value);
        return value;
    }
    if (c == '?') {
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
    std::string name = identifier();
    for (const NumAlias& alias : e_.interp.numAliases) {
        if (alias.name != name) continue;
        if (e_.debug.windowOpen) debugTraceAliasAccess(e_, name, alias.value);
        return alias.value;
    }
    e_.scriptError(sj("構文エラー"), sj("数字がくるべきところに数字がありません。"));
}

std::string Reader::strTerm() {
    unsigned char c = skipBlanks();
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
        return value.size() > kMaxString ? value.substr(0, kMaxString) : value;
    }
    if (c == '(') return conditionalOnFileLog();
    if (c == '[') return conditionalOnLabelLog();
    std::string name = identifier();
    for (const StrAlias& alias : e_.interp.strAliases)
        if (alias.name == name) return alias.text;
    e_.scriptError(sj("構文エラー"), sj("文字列が来るべきところに文字列がありません。"));
}

std::string Reader::conditionalOnFileLog() {
    ++pos;
    std::string file = strTerm();
    if (skipBlanks() != ')') e_.scriptError(sj("エラー"), sj("ファイル文字列指定は(\"ファイル名\")という形式です。"));
    ++pos;
    std::string a = strTerm();
    std::string b = strTerm();
    return e_.persist.fileLog.contains(file) ? a : b;
}

std::string Reader::conditionalOnLabelLog() {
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
    while (peek() == '+') {
        ++pos;
        appendCapped(text, strTerm(), kMaxString);
    }
    return text;
}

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
        int32_t s = d < ref.subscripts.size() ? ref.subscripts[d] : 0;
        if (s < 0 || s > array->maxima[d]) e_.scriptError(sj("エラー"), sj("配列の添字指定が間違っています。"));
        index = index * (static_cast<size_t>(array->maxima[d]) + 1) + static_cast<size_t>(s);
    }
    return &array->elements[index];
}

int32_t Reader::readArrayElement(const ArrayRef& ref) { return *arrayElement(ref); }

void Reader::writeArrayElement(const ArrayRef& ref, int32_t value) { *arrayElement(ref) = value; }

int Reader::intVarTarget(std::string_view caption, std::string_view message) {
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
