/*
 * Turns the text of an input script into a list of InputEntry values, one for each line that is
 * not blank or a comment. parseInputScript splits the text at line feeds and hands each line to
 * parseInputLine. That function takes the time word and then the event word. For `type` it keeps
 * the raw rest of the line; for every other event it strips the comment, splits the rest into
 * words and passes them to a LineParser, which either appends Events or sets the entry's kind and
 * fields. The first failing line stops the whole parse.
 */
#include "platform/headless/input_script.h"

#include <charconv>
#include <cstdlib>
#include <optional>

#include "platform/common/ascii.h"

namespace vm {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }


// A '#' starts a comment only at the line start or right after a blank, so "a#b" keeps its '#'
// while "a #b" is cut to "a ".
std::string_view stripComment(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || isBlank(line[i - 1]))) return line.substr(0, i);
    return line;
}

// Takes the next blank-separated word off the front of `rest`.
std::string_view nextWord(std::string_view& rest) {
    // Skips leading blanks and takes the run of non-blanks, leaving `rest` at the blank that ended
    // the word; an all-blank rest yields an empty word and an empty rest.
    size_t start = 0;
    while (start < rest.size() && isBlank(rest[start])) ++start;
    size_t end = start;
    while (end < rest.size() && !isBlank(rest[end])) ++end;
    std::string_view word = rest.substr(start, end - start);
    rest.remove_prefix(end);
    return word;
}

// Stops at the first empty word, which nextWord returns only when no non-blank character is left.
std::vector<std::string_view> words(std::string_view rest) {
    std::vector<std::string_view> out;
    for (std::string_view w = nextWord(rest); !w.empty(); w = nextWord(rest)) out.push_back(w);
    return out;
}

// Accepts only a word that from_chars consumes whole, so "12x" and an empty word fail; from_chars
// takes no '+' (and no '-' for an unsigned T), and a value outside T's range fails too.
template <typename T>
bool parseNumber(std::string_view word, T& value) {
    if (word.empty()) return false;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && end == word.data() + word.size();
}

struct Named {
    const char* name;
    int code;
};

const Named kKeyNames[] = {
    {"Return", key::Return}, {"Escape", key::Escape}, {"Space", key::Space},   {"Tab", key::Tab},
    {"Up", key::Up},         {"Down", key::Down},     {"Left", key::Left},     {"Right", key::Right},
    {"PageUp", key::PageUp}, {"PageDown", key::PageDown}, {"Insert", key::Insert}, {"Ctrl", key::Ctrl},
    {"Alt", key::Alt},       {"Shift", key::Shift},
};

const Named kCharNames[] = {{"Return", 13}, {"Space", 32}, {"Escape", 27}};

// Handles F1..F12 in either case: "f10" parses 10 and gives key::F1 + 9, which is key::F10. A
// leading zero ("F05") or a number outside 1..12 gives key::None, which is 0, so a caller can test
// the result as false.
int functionKey(std::string_view name) {
    if (name.size() < 2 || asciiLower(name[0]) != 'f') return key::None;
    int n = 0;
    if (!parseNumber(name.substr(1), n) || n < 1 || n > 12 || name[1] == '0') return key::None;
    return key::F1 + n - 1;
}

// Builds the events of one line from its event word and arguments.
class LineParser {
public:
    // Both references belong to the caller and must outlive the parser.
    LineParser(InputEntry& entry, std::string& error) : entry_(entry), error_(error) {}

    // Each handler checks its argument count first, then either appends events or sets the entry's
    // kind; `args` is kept by pointer and is used only during this call.
    bool parse(std::string_view name, const std::vector<std::string_view>& args) {
        args_ = &args;
        name_ = name;
        if (name == "click") return point(Event::Type::LeftDown, Event::Type::LeftUp);
        if (name == "rclick") return point(Event::Type::RightDown, Event::Type::RightUp);
        if (name == "move") return point(Event::Type::MouseMove);
        if (name == "ldown") return point(Event::Type::LeftDown);
        if (name == "lup") return point(Event::Type::LeftUp);
        if (name == "wheel") return wheel();
        if (name == "key") return keys(Event::Type::KeyDown, Event::Type::KeyUp);
        if (name == "keydown") return keys(Event::Type::KeyDown);
        if (name == "keyup") return keys(Event::Type::KeyUp);
        if (name == "char") return character();
        if (name == "menu") return menu();
        if (name == "close") return argCount(0) && add(Event{Event::Type::Close});
        if (name == "debugclose") return argCount(0) && add(Event{Event::Type::DebugClosed});
        if (name == "answer") return answer();
        if (name == "choose" || name == "button") return pick(name == "button");
        if (name == "slider") return slider();
        return fail("unknown event '" + std::string(name) + "'");
    }

private:
    bool fail(const std::string& what) {
        error_ = what;
        return false;
    }

    // For example, a `move` with one word fails with "move takes 2 arguments".
    bool argCount(size_t n) {
        if (args_->size() == n) return true;
        return fail(std::string(name_) + " takes " + std::to_string(n) + (n == 1 ? " argument" : " arguments"));
    }

    bool add(const Event& e) {
        entry_.events.push_back(e);
        return true;
    }

    // `click 10 20` adds LeftDown(10,20) then LeftUp(10,20); without a second type only the first
    // event is added.
    bool point(Event::Type first, std::optional<Event::Type> second = std::nullopt) {
        int x = 0, y = 0;
        if (!argCount(2)) return false;
        if (!parseNumber((*args_)[0], x) || !parseNumber((*args_)[1], y))
            return fail(std::string(name_) + ": X and Y must be integers");
        add(Event{first, x, y});
        if (second) add(Event{*second, x, y});
        return true;
    }

    bool wheel() {
        int notches = 0;
        if (!argCount(1)) return false;
        // Bounding N to a million keeps notches * 120 within int: 1000000 * 120 = 120000000.
        if (!parseNumber((*args_)[0], notches) || std::abs(notches) > 1000000)
            return fail("wheel: N must be an integer");
        return add(Event{Event::Type::Wheel, 0, 0, notches * 120});
    }

    // The key code goes into `value`: `key F5` adds KeyDown then KeyUp, both carrying key::F5.
    bool keys(Event::Type first, std::optional<Event::Type> second = std::nullopt) {
        if (!argCount(1)) return false;
        int code = keyCodeFromName((*args_)[0]);
        if (code == key::None) return fail("unknown key '" + std::string((*args_)[0]) + "'");
        add(Event{first, 0, 0, code});
        if (second) add(Event{*second, 0, 0, code});
        return true;
    }

    bool character() {
        if (!argCount(1)) return false;
        std::string_view c = (*args_)[0];
        // Names are tried first, so `char return` gives 13. A bare `#` never reaches here, because
        // stripComment removed it and left no argument.
        for (const Named& n : kCharNames)
            if (equalsIgnoreAsciiCase(c, n.name)) return add(Event{Event::Type::Char, 0, 0, n.code});
        if (c.size() != 1) return fail("char takes one byte or Return, Space, Escape");
        // The cast keeps bytes above 127 in 128..255 rather than a negative char value.
        return add(Event{Event::Type::Char, 0, 0, static_cast<unsigned char>(c[0])});
    }

    bool menu() {
        int id = 0;
        if (!argCount(1)) return false;
        if (!parseNumber((*args_)[0], id) || id < 0) return fail("menu: ID must be a number");
        return add(Event{Event::Type::Menu, 0, 0, id});
    }

    bool pick(bool button) {
        int n = 0;
        if (!argCount(1)) return false;
        // `choose` needs N of at least 1, while `button` takes any integer as the button number,
        // including zero and negative ones.
        if (!parseNumber((*args_)[0], n) || (!button && n < 1))
            return fail(std::string(name_) + (button ? ": N must be an integer" : ": N must be a number from 1"));
        entry_.kind = InputEntry::Kind::Pick;
        entry_.pickButton = button;
        entry_.pick = n;
        return true;
    }

    bool slider() {
        if (!argCount(2)) return false;
        // Parses straight into the entry's fields; the kind is set only once both numbers parsed.
        if (!parseNumber((*args_)[0], entry_.sliderId) || !parseNumber((*args_)[1], entry_.sliderValue))
            return fail("slider takes a control id and a value");
        entry_.kind = InputEntry::Kind::Slider;
        return true;
    }

    bool answer() {
        static const struct {
            const char* word;
            MsgAnswer answer;
        } kAnswers[] = {
            {"yes", MsgAnswer::Yes}, {"no", MsgAnswer::No}, {"ok", MsgAnswer::Ok}, {"cancel", MsgAnswer::Cancel}};
        if (!argCount(1)) return false;
        for (const auto& a : kAnswers) {
            if (equalsIgnoreAsciiCase((*args_)[0], a.word)) {
                entry_.kind = InputEntry::Kind::Answer;
                entry_.answer = a.answer;
                return true;
            }
        }
        return fail("answer takes yes, no, ok or cancel");
    }

    InputEntry& entry_;
    std::string& error_;
    const std::vector<std::string_view>* args_ = nullptr;
    std::string_view name_;
};

// `next` sets whenNext and leaves atMs at 0; any other word must be a whole unsigned number of
// milliseconds, so "-5" fails.
bool parseWhen(std::string_view word, InputEntry& entry, std::string& error) {
    if (word == "next") {
        entry.whenNext = true;
        return true;
    }
    if (!parseNumber(word, entry.atMs)) {
        error = "'" + std::string(word) + "' is neither a time in ms nor 'next'";
        return false;
    }
    return true;
}

// `type` keeps the rest of the line as typed, '#' and all; one blank after
// the word separates it from the text.
void takeTypedText(std::string_view rest, InputEntry& entry) {
    // nextWord left `rest` at the blank after `type`, and only that blank is dropped, so `next
    // type  hi` stores " hi".
    if (!rest.empty() && isBlank(rest[0])) rest.remove_prefix(1);
    entry.kind = InputEntry::Kind::Type;
    entry.text = std::string(rest);
}

}  // namespace

// Lookup order is named keys, then F1..F12, then one letter or digit lowered, so "A" gives 'a'
// (97).
int keyCodeFromName(std::string_view name) {
    for (const Named& n : kKeyNames)
        if (equalsIgnoreAsciiCase(name, n.name)) return n.code;
    if (int f = functionKey(name)) return f;
    if (name.size() == 1) {
        char c = asciiLower(name[0]);
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return c;
    }
    return key::None;
}

bool parseInputLine(std::string_view line, InputEntry& entry, bool& isEntry, std::string& error) {
    // Resetting first keeps fields from a caller's earlier line out of this entry.
    entry = InputEntry();
    isEntry = false;
    // Drops the CR of a CR LF line end before any word is taken.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view rest = line;
    std::string_view when = nextWord(rest);
    if (when.empty() || when[0] == '#') return true;
    std::string_view name = nextWord(rest);
    // The event word is checked before the time is parsed, so a lone word reports a missing event
    // rather than a bad time.
    if (name.empty() || name[0] == '#') {
        error = "an event must follow the time";
        return false;
    }
    if (!parseWhen(when, entry, error)) return false;
    isEntry = true;
    // `type` skips stripComment and word splitting, so its text keeps '#' and inner blanks.
    if (name == "type") {
        takeTypedText(rest, entry);
        return true;
    }
    LineParser parser(entry, error);
    return parser.parse(name, words(stripComment(rest)));
}

bool parseInputScript(std::string_view text, const std::string& fileName, std::vector<InputEntry>& entries,
                      std::string& error) {
    // When a line fails, `entries` keeps the entries of the lines before it.
    entries.clear();
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        // The last line may lack a line feed; npos then consumes the remaining text, and a
        // trailing line feed ends the loop without an extra empty line.
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        InputEntry entry;
        bool isEntry = false;
        std::string what;
        if (!parseInputLine(line, entry, isEntry, what)) {
            // Produces, for example, "in.txt:3: wheel takes 1 argument".
            error = fileName + ":" + std::to_string(lineNumber) + ": " + what;
            return false;
        }
        if (!isEntry) continue;
        // Line numbers count from 1 and include blank and comment lines.
        entry.line = lineNumber;
        entries.push_back(std::move(entry));
    }
    return true;
}

}  // namespace vm
