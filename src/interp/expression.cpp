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
        toPostfix(postfix);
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

    // Converts the tokens. A pending multiplicative operator is written after
    // every operand that follows it until another operator replaces or clears
    // it; each parenthesis has its own pair of pending operators, kept on an
    // explicit stack so that any depth of nesting fits in one linear pass.
    void toPostfix(std::vector<Token>& out) {
        struct Pending {
            const Token* mul = nullptr;
            const Token* add = nullptr;
        };
        std::vector<Pending> levels(1);
        for (const Token& t : tokens_) {
            Pending& p = levels.back();
            if (t.kind == Tok::Number) {
                out.push_back(t);
                if (p.mul) out.push_back(*p.mul);
            } else if (isMultiplicative(t.kind)) {
                p.mul = &t;
            } else if (t.kind == Tok::Add || t.kind == Tok::Sub) {
                if (p.add) out.push_back(*p.add);
                p.add = &t;
                p.mul = nullptr;
            } else if (t.kind == Tok::Open) {
                levels.emplace_back();
            } else {
                if (levels.size() == 1) malformed();  // ')' without its '('
                if (p.add) out.push_back(*p.add);
                levels.pop_back();
                if (levels.back().mul) out.push_back(*levels.back().mul);
            }
        }
        if (levels.size() != 1) malformed();  // '(' without its ')'
        if (levels.back().add) out.push_back(*levels.back().add);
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
