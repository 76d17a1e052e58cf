#include "statement_scan.h"

#include "platform/common/ascii.h"
#include "platform/common/sjis.h"

namespace vm::lint {

namespace {

bool endsStatement(unsigned char c) { return c == '\0' || c == '\n' || c == ':' || c == ';'; }

// "*name" and nothing else: the label a literal names, lower case.
std::string labelInLiteral(const std::string& text) {
    // Names begin with a letter or '_': "*3" is a CD track, not a label.
    if (text.size() < 2 || text[0] != '*' || (text[1] >= '0' && text[1] <= '9')) return {};
    for (size_t i = 1; i < text.size(); ++i)
        if (!isNameByte(static_cast<unsigned char>(text[i]))) return {};
    return lowerAsciiBytes(text.substr(1));
}

// Past a literal that starts at `p` (on its quote); stops at a line feed.
ScriptPos skipLiteral(const ScriptStore& s, ScriptPos p, std::string* text) {
    for (++p; s.at(p) != '"' && s.at(p) != '\n' && s.at(p) != '\0'; ++p)
        if (text) *text += static_cast<char>(s.at(p));
    return s.at(p) == '"' ? p + 1 : p;
}

ScriptPos skipBlanks(const ScriptStore& s, ScriptPos p) {
    while (s.at(p) == ' ' || s.at(p) == '\t') ++p;
    return p;
}

// Reads the start of an argument: a bare label or a whole literal.
ScriptPos scanArgumentStart(const ScriptStore& s, ScriptPos p, ArgSpan& arg) {
    if (s.at(p) == '*') {
        ScriptPos q = p + 1;
        std::string name;
        while (isNameByte(s.at(q))) name += static_cast<char>(s.at(q++));
        arg.label = lowerAsciiBytes(name);
        return q;
    }
    if (s.at(p) != '"') return p;
    std::string text;
    ScriptPos q = skipLiteral(s, p, &text);
    unsigned char after = s.at(skipBlanks(s, q));
    if (s.at(q - 1) == '"' && (after == ',' || endsStatement(after))) {
        arg.isLiteral = true;
        arg.label = labelInLiteral(text);
        arg.literal = std::move(text);
    }
    return q;
}

}  // namespace

StatementArgs scanArguments(const ScriptStore& s, ScriptPos p) {
    StatementArgs out;
    bool atStart = true;
    while (true) {
        p = skipBlanks(s, p);
        unsigned char c = s.at(p);
        if (endsStatement(c)) break;
        if (atStart) {
            out.args.push_back(ArgSpan{p, false, {}, {}});
            ScriptPos q = scanArgumentStart(s, p, out.args.back());
            atStart = false;
            if (q != p) {
                p = q;
                continue;
            }
        }
        if (c == ',') {
            atStart = true;
            ++p;
        } else if (c == '"') {
            p = skipLiteral(s, p, nullptr);
        } else {
            p += isSjisLead(c) && s.at(p + 1) != '\0' && s.at(p + 1) != '\n' ? 2 : 1;
        }
    }
    out.end = p;
    return out;
}

}  // namespace vm::lint
