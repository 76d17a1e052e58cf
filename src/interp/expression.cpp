// The integer expression: tokens, then postfix order with two pending
// operator slots (multiplicative binds tighter), then a value stack.
#include <cstdint>
#include <vector>

#include "engine.h"
#include "platform/common/sjis_literal.h"

namespace vm {

namespace {

enum class Tok : uint8_t { Number, Open, Close, Add, Sub, Mul, Div, Mod };

struct Token {
    Tok kind;
    int32_t value = 0;
};

bool isMultiplicative(Tok t) { return t == Tok::Mul || t == Tok::Div || t == Tok::Mod; }

class ExpressionEvaluator {
public:
    explicit ExpressionEvaluator(Engine& e) : e_(e), r_(e.reader) {}

    int32_t evaluate() {
        tokenize();
        std::vector<Token> postfix;
        size_t end = toPostfix(0, tokens_.size(), postfix);
        (void)end;
        return run(postfix);
    }

private:
    [[noreturn]] void malformed() { e_.scriptError(sj("エラー"), sj("式が間違っています")); }

    bool isModOperator() const {
        auto lower = [](unsigned char c) { return static_cast<unsigned char>(c | 0x20); };
        if (lower(r_.peek()) != 'm' || lower(r_.peek(1)) != 'o' || lower(r_.peek(2)) != 'd') return false;
        unsigned char after = r_.peek(3);
        return after == ' ' || after == '\t' || after == '\n';
    }

    void binary(Tok kind, bool& operandSeen) {
        if (!operandSeen) malformed();
        tokens_.push_back({kind});
        operandSeen = false;
    }

    void tokenize() {
        bool operandSeen = false;
        int depth = 0;
        while (true) {
            unsigned char c = r_.skipBlanks();
            if (c == '\0') return;  // no parenthesis check at the end of the image
            if (c == '(' || c == ')') {
                tokens_.push_back({c == '(' ? Tok::Open : Tok::Close});
                depth += c == '(' ? 1 : -1;
                r_.advance();
            } else if (c == '*' || c == '+' || c == '/') {
                binary(c == '*' ? Tok::Mul : c == '+' ? Tok::Add : Tok::Div, operandSeen);
                r_.advance();
            } else if (c == '-') {
                if (operandSeen) {
                    binary(Tok::Sub, operandSeen);
                } else {
                    // Unary minus: 0 at additive level, so 2*-3 is (2*0)-3.
                    tokens_.push_back({Tok::Number, 0});
                    tokens_.push_back({Tok::Sub});
                }
                r_.advance();
            } else if (isModOperator()) {
                binary(Tok::Mod, operandSeen);
                r_.advance(4);
            } else if (operandSeen) {
                break;
            } else {
                tokens_.push_back({Tok::Number, r_.intTerm()});
                operandSeen = true;
            }
        }
        if (depth != 0) e_.scriptError(sj("エラー"), sj("式のカッコの対応が間違っています"));
    }

    // Converts tokens[begin, end) and returns end. A pending multiplicative
    // operator is written after every operand that follows it until another
    // operator replaces or clears it.
    size_t toPostfix(size_t begin, size_t end, std::vector<Token>& out) {
        const Token* pendingMul = nullptr;
        const Token* pendingAdd = nullptr;
        for (size_t i = begin; i < end; ++i) {
            const Token& t = tokens_[i];
            if (t.kind == Tok::Number) {
                out.push_back(t);
                if (pendingMul) out.push_back(*pendingMul);
            } else if (isMultiplicative(t.kind)) {
                pendingMul = &t;
            } else if (t.kind == Tok::Add || t.kind == Tok::Sub) {
                if (pendingAdd) out.push_back(*pendingAdd);
                pendingAdd = &t;
                pendingMul = nullptr;
            } else if (t.kind == Tok::Open) {
                size_t close = matchingClose(i, end);
                toPostfix(i + 1, close, out);
                if (pendingMul) out.push_back(*pendingMul);
                i = close;
            } else {
                malformed();  // ')' without its '('
            }
        }
        if (pendingAdd) out.push_back(*pendingAdd);
        return end;
    }

    size_t matchingClose(size_t open, size_t end) {
        int depth = 0;
        for (size_t i = open; i < end; ++i) {
            if (tokens_[i].kind == Tok::Open) ++depth;
            if (tokens_[i].kind == Tok::Close && --depth == 0) return i;
        }
        malformed();
    }

    int32_t apply(Tok op, int32_t left, int32_t right) {
        uint32_t l = static_cast<uint32_t>(left), r = static_cast<uint32_t>(right);
        switch (op) {
        case Tok::Add: return static_cast<int32_t>(l + r);
        case Tok::Sub: return static_cast<int32_t>(l - r);
        case Tok::Mul: return static_cast<int32_t>(static_cast<int64_t>(left) * right);
        case Tok::Div:
            if (right == 0) e_.scriptError(sj("０除算エラー"), sj("０で除算しました。"));
            if (right == -1) return static_cast<int32_t>(0u - l);  // INT32_MIN / -1 wraps
            return left / right;
        case Tok::Mod:
            if (right == 0) e_.scriptError(sj("０除算エラー"), sj("０で剰余演算しました。"));
            if (right == -1) return 0;
            return left % right;
        default: malformed();
        }
    }

    int32_t run(const std::vector<Token>& postfix) {
        std::vector<int32_t> stack;
        stack.reserve(postfix.size());
        for (const Token& t : postfix) {
            if (t.kind == Tok::Number) {
                stack.push_back(t.value);
                continue;
            }
            if (stack.size() < 2) malformed();
            int32_t right = stack.back();
            stack.pop_back();
            int32_t left = stack.back();
            stack.back() = apply(t.kind, left, right);
        }
        if (stack.size() != 1) malformed();
        return stack.front();
    }

    Engine& e_;
    Reader& r_;
    std::vector<Token> tokens_;
};

// Bytes that make a term part of a longer expression ('m' may begin "mod").
bool continuesExpression(unsigned char c) {
    return c == '(' || c == ')' || c == '*' || c == '+' || c == '/' || c == '-' || (c | 0x20) == 'm';
}

}  // namespace

// Most expressions are one term: read it and return without the token lists.
// Anything longer is read again from the start by the full evaluator.
int32_t Reader::intExpr() {
    const ScriptPos start = pos;
    unsigned char first = skipBlanks();
    if (first != '\0' && !continuesExpression(first)) {
        int32_t value = intTerm();
        if (!continuesExpression(skipBlanks())) return value;
        pos = start;
    }
    return ExpressionEvaluator(e_).evaluate();
}

}  // namespace vm
