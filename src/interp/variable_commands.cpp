// Commands that compute into variables: assignment, arithmetic, random
// numbers, trigonometry, strings and the declarations of limits and arrays.
#include <cmath>
#include <cstdint>
#include <string>

#include "engine.h"
#include "interp/command_args.h"
#include "interp/main_loop.h"
#include "interp/script_commands.h"
#include "interp/string_number.h"
#include "platform/common/sjis.h"
#include "platform/common/sjis_literal.h"

namespace vm {

namespace {

// Casting through uint32_t makes overflow wrap modulo 2^32 instead of being undefined:
// wrapAdd(INT32_MAX, 1) gives INT32_MIN, and wrapSub(0, INT32_MIN) gives INT32_MIN.
int32_t wrapAdd(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t wrapSub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
int32_t wrapMul(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
// Truncating division; the one quotient that overflows wraps.
int32_t wrapDiv(int32_t a, int32_t b) { return b == -1 ? wrapSub(0, a) : a / b; }
// A divisor of -1 gives 0 directly, because INT32_MIN % -1 overflows and every other a % -1 is 0
// anyway. Every caller refuses a zero divisor before calling this.
int32_t wrapMod(int32_t a, int32_t b) { return b == -1 ? 0 : a % b; }

// `%`n `,` int: the shape of sub, mul, div, mod, rnd and the functions.
struct IntArgs {
    int var;
    int32_t value;
};
IntArgs readIntVarAndValue(Engine& e, const char* message) {
    int n = intVarArg(e, message);
    return {n, nextInt(e)};
}

template <int32_t (*Op)(int32_t, int32_t)>
void computeInto(Engine& e, const char* message) {
    IntArgs a = readIntVarAndValue(e, message);
    // The value argument is read before the variable's current value is fetched. So `sub %1,%1`
    // subtracts the same number from itself and stores 0, subject to the limits.
    storeIntWithLimits(e, a.var, Op(e.vars.getInt(a.var), a.value));
}

// Seeded at the first use; a headless run takes a fixed seed so that the
// same input gives the same run.
int32_t nextRandom(Engine& e) {
    RandomGenerator& rng = e.interp.random;
    // Seeds only on the first call, with whatever seed the platform supplies.
    if (!rng.seeded()) rng.seed(e.platform.randomSeed());
    return e.interp.random.next();
}

// A random number modulo n as the C operator gives it; a zero range gives 0
// instead of the division fault.
int32_t randomModulo(Engine& e, int32_t n) { return n == 0 ? 0 : wrapMod(nextRandom(e), n); }

// Degrees to thousandths of the function's value, rounded half away from
// zero; a value beyond 32 bits is the integer-indefinite value of the FPU.
int32_t trigonometry(double (*fn)(double), int32_t degrees) {
    // The factor turns degrees into radians, and the result is scaled by 1000 and rounded. Thus
    // sin 30 gives 500 and cos 60 gives 500, while tan 90 lands outside int32 and takes the branch
    // below.
    double value = std::round(fn(degrees * 0.01745329277777778) * 1000.0);
    // The negated test also sends NaN to INT32_MIN.
    if (!(value >= -2147483648.0 && value <= 2147483647.0)) return INT32_MIN;
    return static_cast<int32_t>(value);
}

template <double (*Fn)(double)>
void trigInto(Engine& e, const char* message) {
    IntArgs a = readIntVarAndValue(e, message);
    storeIntWithLimits(e, a.var, trigonometry(Fn, a.value));
}

double sine(double x) { return std::sin(x); }
double cosine(double x) { return std::cos(x); }
double tangent(double x) { return std::tan(x); }

// The next field of `source` from `at` up to the separator, which is
// consumed; a two-byte character is never taken for the separator.
std::string nextField(const std::string& source, size_t& at, char separator) {
    std::string field;
    while (at < source.size()) {
        unsigned char c = static_cast<unsigned char>(source[at]);
        // A lead byte is copied whole with its trail byte, so a trail byte equal to the separator
        // does not split the field. A lead byte that is the last byte falls through as a single
        // byte. For example, "a,b" with ',' yields "a" (at = 2), then "b" (at = 3), then "" on
        // each further call.
        if (isSjisLead(c) && at + 1 < source.size()) {
            field.append(source, at, 2);
            at += 2;
            continue;
        }
        ++at;
        if (c == static_cast<unsigned char>(separator)) break;
        field += static_cast<char>(c);
    }
    return field;
}

template <int N>
void movN(Engine& e) {
    // Built once for each N, since the local is static.
    static const std::string message = "mov" + std::to_string(N) + sj("の第一引数は数字変数です。");
    int first = e.reader.intVarTarget(sj("構文エラー"), message);
    // Each target number is first + i, checked on its own, so mov3 %10,1,2,3 sets %10, %11 and
    // %12, and a run past 4095 fails at that index. Each value is stored as soon as it is read;
    // the limits are applied once after the loop.
    for (int i = 0; i < N; ++i) {
        int32_t value = nextInt(e);
        e.vars.setInt(e.reader.checkedVarNumber(first + i), value);
    }
    e.vars.applyLimits();
}

}  // namespace

void cmd_mov(Engine& e) {
    Reader& r = e.reader;
    unsigned char c = r.skipBlanks();
    if (c == '%' || c == '$') {
        r.advance();
        int n = r.checkedVarNumber(r.intTerm());
        r.expectComma();
        if (c == '%') {
            // An integer target goes through storeIntWithLimits, while a string target is set as
            // is. The target is read and checked before the value.
            storeIntWithLimits(e, n, r.intExpr());
        } else {
            e.vars.setStr(n, r.strExpr());
        }
    } else if (c == '?') {
        r.advance();
        ArrayRef ref = r.arrayRef();
        // Array elements do not go through storeIntWithLimits.
        r.writeArrayElement(ref, nextInt(e));
    } else {
        e.scriptError(sj("構文エラー"), sj("movの第一引数は数字／文字変数／配列です。"));
    }
}

void cmd_mov3(Engine& e) { movN<3>(e); }
void cmd_mov4(Engine& e) { movN<4>(e); }
void cmd_mov5(Engine& e) { movN<5>(e); }
void cmd_mov6(Engine& e) { movN<6>(e); }
void cmd_mov7(Engine& e) { movN<7>(e); }
void cmd_mov8(Engine& e) { movN<8>(e); }
void cmd_mov9(Engine& e) { movN<9>(e); }
void cmd_mov10(Engine& e) { movN<10>(e); }

// Fills the last dimension of one row: ?a[i] with (maximum + 1) values.
void cmd_movl(Engine& e) {
    Reader& r = e.reader;
    if (r.skipBlanks() != '?') e.scriptError(sj("エラー"), sj("movlの第一引数は?数字です。"));
    r.advance();
    ArrayRef ref = r.arrayRef(true);
    // The count is the last dimension's maximum plus one. With a last maximum of 4, movl ?a[2]
    // expects five values, each behind a comma, filling ?a[2][0] to ?a[2][4].
    int32_t count = e.vars.findArray(ref.number)->maxima.back() + 1;
    ref.subscripts.push_back(0);
    for (int32_t i = 0; i < count; ++i) {
        r.expectComma();
        ref.subscripts.back() = i;
        r.writeArrayElement(ref, r.intExpr());
    }
}

void cmd_add(Engine& e) {
    Reader& r = e.reader;
    unsigned char c = r.skipBlanks();
    if (c != '%' && c != '$') e.scriptError(sj("構文エラー"), sj("addの第一引数は数字／文字変数です。"));
    r.advance();
    int n = r.checkedVarNumber(r.intTerm());
    r.expectComma();
    if (c == '%') {
        // Integer add wraps before the limits are applied; string add appends the expression's
        // text.
        storeIntWithLimits(e, n, wrapAdd(e.vars.getInt(n), r.intExpr()));
    } else {
        e.vars.setStr(n, e.vars.getStr(n) + r.strExpr());
    }
}

void cmd_sub(Engine& e) { computeInto<wrapSub>(e, "subの第一引数は数字変数です。"); }
void cmd_mul(Engine& e) { computeInto<wrapMul>(e, "mulの第一引数は数字変数です。"); }

void cmd_div(Engine& e) {
    IntArgs a = readIntVarAndValue(e, "divの第一引数は数字変数です。");
    // A zero divisor is a script error before any arithmetic; a divisor of -1 is left to wrapDiv.
    if (a.value == 0) e.scriptError(sj("０除算エラー"), sj("０で除算しました。"));
    storeIntWithLimits(e, a.var, wrapDiv(e.vars.getInt(a.var), a.value));
}

void cmd_mod(Engine& e) {
    IntArgs a = readIntVarAndValue(e, "modの第一引数は数字変数です。");
    if (a.value == 0) e.scriptError(sj("０除算エラー"), sj("０で剰余演算しました。"));
    storeIntWithLimits(e, a.var, wrapMod(e.vars.getInt(a.var), a.value));
}

void cmd_inc(Engine& e) {
    int n = intVarArg(e, "incの引数は数字変数です。");
    storeIntWithLimits(e, n, wrapAdd(e.vars.getInt(n), 1));
}

void cmd_dec(Engine& e) {
    int n = intVarArg(e, "decの引数は数字変数です。");
    storeIntWithLimits(e, n, wrapSub(e.vars.getInt(n), 1));
}

void cmd_rnd(Engine& e) {
    IntArgs a = readIntVarAndValue(e, "rndの第一引数は数字変数です。");
    storeIntWithLimits(e, a.var, randomModulo(e, a.value));
}

void cmd_rnd2(Engine& e) {
    IntArgs a = readIntVarAndValue(e, "rnd2の第一引数は数字変数です。");
    int32_t high = nextInt(e);
    // The range is high - low + 1 in wrapping arithmetic, so rnd2 %0,3,7 gives 3 plus a random
    // number modulo 5. When high is one below low, the range is 0 and the result is low.
    int32_t range = wrapAdd(wrapSub(high, a.value), 1);
    storeIntWithLimits(e, a.var, wrapAdd(a.value, randomModulo(e, range)));
}

void cmd_sin(Engine& e) { trigInto<sine>(e, "sinの第一引数は数字変数です。"); }
void cmd_cos(Engine& e) { trigInto<cosine>(e, "cosの第一引数は数字変数です。"); }
void cmd_tan(Engine& e) { trigInto<tangent>(e, "tanの第一引数は数字変数です。"); }

void cmd_len(Engine& e) {
    int n = intVarArg(e, "lenの第一引数は数字変数です。");
    // Counts bytes, so each two-byte character counts as 2; the result bypasses the limits.
    e.vars.setInt(n, static_cast<int32_t>(nextStr(e).size()));
}

void cmd_mid(Engine& e) {
    int n = strVarArg(e, "midの第一引数は文字変数です。");
    std::string text = nextStr(e);
    int32_t start = nextInt(e);
    int32_t count = nextInt(e);
    // Positions and counts are in bytes, and substr clamps the count at the end of the text. Of
    // "abcdef", start 4 count 10 gives "ef", while start 6, start -1 or count 0 all give empty.
    bool inside = start >= 0 && count > 0 && static_cast<size_t>(start) < text.size();
    e.vars.setStr(n, inside ? text.substr(static_cast<size_t>(start), static_cast<size_t>(count)) : std::string());
}

void cmd_cmp(Engine& e) {
    int n = intVarArg(e, "cmpの第一引数は数字変数です。");
    std::string a = nextStr(e);
    std::string b = nextStr(e);
    int order = a.compare(b);  // bytes compare as unsigned
    // The sign of compare is reduced to -1, 0 or 1.
    e.vars.setInt(n, order < 0 ? -1 : order > 0 ? 1 : 0);
}

void cmd_itoa(Engine& e) {
    int n = strVarArg(e, "itoaの第一引数は文字変数です。");
    e.vars.setStr(n, std::to_string(nextInt(e)));
}

void cmd_itoa2(Engine& e) {
    int n = strVarArg(e, "itoaの第一引数は文字変数です。");
    e.vars.setStr(n, fullWidthNumber(nextInt(e)));
}

void cmd_atoi(Engine& e) {
    int n = intVarArg(e, "atoiの第一引数は数字変数です。");
    e.vars.setInt(n, stringToInt(nextStr(e)));
}

void cmd_split(Engine& e) {
    Reader& r = e.reader;
    std::string source = r.strExpr();
    std::string separator = nextStr(e);
    // The separator must be exactly one byte, so an empty string or a two-byte character is
    // refused.
    if (separator.size() != 1) e.scriptError(sj("エラー"), sj("splitの分割文字は一文字です"));
    r.expectComma();
    size_t at = 0;
    // Each target takes the next field in turn; once the source runs out, the lambda yields empty
    // fields.
    storeFieldsInTargets(e, "splitに指定できるのは数字変数か文字変数です（配列は現在のところ不可）",
                         [&](bool) { return nextField(source, at, separator[0]); });
}

// The number is the variable's own number, not a value: `intlimit 5,0,10`.
void cmd_intlimit(Engine& e) {
    Reader& r = e.reader;
    // Read as a term without a sigil, then range-checked like any variable number.
    int n = r.checkedVarNumber(r.intTerm());
    int32_t low = nextInt(e);
    int32_t high = nextInt(e);
    e.vars.setLimits(n, low, high);
}

void cmd_dim(Engine& e) {
    Reader& r = e.reader;
    if (r.skipBlanks() != '?') e.scriptError(sj("エラー"), sj("Dim文の第一引数は~数字です。"));
    r.advance();
    // Unchecked, because the array does not exist yet; the bracketed numbers go to declareArray as
    // its shape.
    ArrayRef ref = r.arrayRefUnchecked();
    switch (e.vars.declareArray(ref.number, std::move(ref.subscripts))) {
    case VariableStore::DeclareResult::Ok: break;
    case VariableStore::DeclareResult::Duplicate: e.scriptError(sj("エラー"), sj("配列変数の二重宣言です。"));
    case VariableStore::DeclareResult::TableFull: e.scriptError(sj("エラー"), sj("配列変数が多すぎます。"));
    case VariableStore::DeclareResult::TooLarge: e.scriptError(sj("エラー"), sj("配列変数の大きさが間違っています。"));
    }
}

}  // namespace vm
