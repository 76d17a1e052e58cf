/*
 * Lints a loaded script in two walks over its image. The Declare pass starts at *define and runs
 * only the bodies of declaration commands, so that aliases, arrays, user commands and archives
 * exist; it stops at game. The Check pass starts at position 0 and checks every statement against
 * the command table, argument kinds, named files and text lines. It also records label references,
 * returns and whether each label's block ends flow. The flow checks then use those records, and
 * findings are sorted by position.
 */
#include "linter.h"

#include <algorithm>

#include "arg_kinds.h"
#include "interp/script_commands.h"
#include "platform/common/sjis.h"
#include "platform/common/sjis_literal.h"
#include "resource/resource_lookup.h"
#include "resource_args.h"
#include "script/labels.h"
#include "text_checks.h"

namespace vm::lint {

namespace {

bool isCommandStart(unsigned char c) {
    // Setting bit 0x20 folds ASCII upper-case letters to lower case before the range test.
    c |= 0x20;
    return (c >= 'a' && c <= 'z') || c == '_';
}

// Define-block commands whose bodies the checker runs: they only declare
// (aliases, arrays, user commands, archives), and later lines depend on them.
bool isDeclaration(std::string_view name) {
    static const std::string_view kNames[] = {"numalias", "stralias", "defsub", "dim",  "rov",
                                              "vm2",      "vm3",      "vmadir", "addvmadir"};
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

// Commands after which the next line is not reached by falling through.
bool endsFlow(std::string_view name) {
    static const std::string_view kNames[] = {"goto",  "return",      "end",       "reset", "definereset",
                                              "game",  "tablegoto",   "select",    "jumpf", "jumpb",
                                              "csel",  "cselgoto"};
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

// Commands whose label arguments are entered as subroutines.
bool callsLabels(std::string_view name) {
    static const std::string_view kNames[] = {"gosub", "selgosub", "textgosub", "pretextgosub", "loadgosub",
                                              "rgosub"};
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

// Errors that come from the values variables happen to hold while checking
// (all zero, texts empty), not from the script's form: divisions by zero,
// subscripts beyond a declared range, a label given by a variable's text.
bool dependsOnValues(const std::string& caption, const std::string& message) {
    // The captions and the message fragment are Shift_JIS literals built by sj, compared with the
    // engine's last error.
    return caption == sj("０除算エラー") || caption == sj("実行時エラー") ||
           message.find(sj("宣言された範囲")) != std::string::npos;
}

}  // namespace

std::vector<Finding> lintScript(Engine& e) { return Linter(e).run(); }

// Setting quietErrors on the engine for the linter's whole life leaves errors for
// reportEngineError to read from interp.
Linter::Linter(Engine& engine) : e(engine) { e.interp.quietErrors = true; }

void Linter::add(ScriptPos at, Severity severity, std::string message) {
    findings_.push_back(Finding{at, severity, std::move(message)});
}

void Linter::reportEngineError(ScriptPos at) {
    const InterpState& in = e.interp;
    if (dependsOnValues(in.lastErrorCaption, in.lastErrorMessage)) return;
    // context_ holds the name of the command being read, so the message is prefixed with it.
    std::string prefix = context_.empty() ? "" : sjisToUtf8(context_) + ": ";
    error(at, prefix + sjisToUtf8(in.lastErrorMessage));
}

std::vector<Finding> Linter::run() {
    // Labels come first because both walks and the later checks look names up in labelIndex_.
    collectLabels();
    checkEncoding(*this, e.script);
    auto define = labelIndex_.find("define");
    if (define == labelIndex_.end()) {
        error(0, "label *define does not exist");
    } else {
        // Declarations must run before the Check pass, so later lines see the aliases, arrays and
        // user commands they made.
        walk(Pass::Declare, labels_[define->second].pos);
    }
    if (labelIndex_.find("start") == labelIndex_.end()) error(0, "label *start does not exist");
    // The archive index is built before the Check pass so the file checks can see what the
    // archives hold.
    if (archivesEnabled(e)) buildArchiveIndex(e);  // as at the game's start
    walk(Pass::Check, 0);
    checkLoops();
    referenceUserCommandLabels();
    checkReferences();
    checkReachability();
    checkReturns();
    // A stable sort keeps findings at the same position in the order they were made.
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const Finding& a, const Finding& b) { return a.pos < b.pos; });
    return std::move(findings_);
}

void Linter::collectLabels() {
    const ScriptStore& s = e.script;
    const ScriptPos stop = labelScanEnd(s);
    for (ScriptPos star = nextLabelLine(s, 0, stop); star >= 0;) {
        Label label;
        if (!attempt(star, [&] { label = readLabelAt(e, star); })) {
            // A name too long for the reader: go on after its line.
            ScriptPos p = star;
            while (s.at(p) != '\n' && s.at(p) != '\0') ++p;
            star = nextLabelLine(s, p, stop);
            continue;
        }
        // Labels past the limit are still collected, after the error is reported.
        if (labels_.size() == static_cast<size_t>(ScriptStore::kMaxLabels))
            error(star, "more than " + std::to_string(ScriptStore::kMaxLabels) + " labels");
        // emplace keeps the first index for a repeated name, so the duplicate's own entry is never
        // looked up.
        if (!labelIndex_.emplace(label.name, static_cast<int>(labels_.size())).second)
            error(star, "label *" + sjisToUtf8(label.name) + " is defined twice");
        labelStars_.push_back(star);
        labels_.push_back(std::move(label));
        // The search for the next label resumes from this label's pos, after its name.
        star = nextLabelLine(s, labels_.back().pos, stop);
    }
    blocks_.resize(labels_.size());
}

void Linter::walk(Pass pass, ScriptPos from) {
    e.reader.pos = from;
    inDefine_ = pass == Pass::Declare;
    e.interp.definePhase = inDefine_;
    block_ = -1;
    nextLabel_ = 0;
    lastEndsFlow_ = false;
    lineConditional_ = false;
    if (pass == Pass::Declare) {
        while (nextLabel_ < labels_.size() && labelStars_[nextLabel_] < from) ++nextLabel_;
    }
    while (statement(pass)) {
    }
}

bool Linter::statement(Pass pass) {
    Reader& r = e.reader;
    unsigned char c = r.peek();
    switch (c) {
    case '\0': return false;
    // A newline ends the part of a line that an if or notif governs.
    case '\n': lineConditional_ = false; [[fallthrough]];
    case '\t': case ' ': case ':': case '~': r.advance(); return true;
    case '*': labelStatement(); return true;
    case ';':
        while (r.peek() != '\n' && r.peek() != '\0') r.advance();
        return true;
    default: break;
    }
    if (isCommandStart(c)) {
        commandStatement(pass);
        // In the Declare pass the walk stops once game has ended the define block.
        return !(pass == Pass::Declare && !inDefine_);
    }
    textStatement(pass);
    return true;
}

void Linter::labelStatement() {
    Reader& r = e.reader;
    context_.clear();
    // Only a '*' at a collected label's position starts a new block. The closing block's endsFlow
    // comes from its last statement, and the reader moves past the label name.
    if (nextLabel_ < labels_.size() && labelStars_[nextLabel_] == r.pos) {
        if (block_ >= 0) blocks_[block_].endsFlow = lastEndsFlow_;
        lastEndsFlow_ = false;
        block_ = static_cast<int>(nextLabel_++);
        r.pos = labels_[block_].pos;
        // Reaching *define turns the define phase on; only a game command turns it off again.
        if (labels_[block_].name == "define") inDefine_ = true;
        e.interp.definePhase = inDefine_;
        return;
    }
    // A '*' after other statements on its line: read as a label, as the
    // main loop does, but it is no jump target.
    ScriptPos at = r.pos;
    if (!attempt(at, [&] { r.label(); })) r.advance();
}

void Linter::commandStatement(Pass pass) {
    Reader& r = e.reader;
    ScriptPos start = r.pos;
    std::string name;
    context_.clear();
    if (!attempt(start, [&] { name = r.identifier(); })) {
        // When no identifier can be read, the reader skips past the arguments scanned from one
        // character after the start.
        r.pos = scanArguments(e.script, start + 1).end;
        return;
    }
    // A leading '_' asks for the built-in command even when a user command has the same name.
    bool forceBuiltin = name[0] == '_';
    if (forceBuiltin) name.erase(0, 1);
    context_ = name;
    ScriptPos argsAt = r.pos;
    StatementArgs args = scanArguments(e.script, argsAt);
    if (pass == Pass::Declare) {
        // In this pass only declarations run, and every statement is skipped to the end of its
        // arguments.
        if (isDeclaration(name)) declare(name, start);
        if (name == "game") inDefine_ = false;
        r.pos = args.end;
        return;
    }
    if (name == "if" || name == "notif") {
        // The commands after the conditions run on the same line.
        if (attempt(start, [&] { readConditions(e); })) {
            lineConditional_ = true;
            return;
        }
        r.pos = args.end;
        return;
    }
    // The command and its argument kinds are checked first; argument scanning and flow then read
    // the statement from scanArguments, and the reader finally moves to its end.
    checkCommand(name, start, forceBuiltin);
    noteArguments(name, args);
    noteFlow(name);
    if (name == "game" && inDefine_) {
        inDefine_ = false;
        e.interp.definePhase = false;
    }
    r.pos = args.end;
}

void Linter::declare(std::string_view name, ScriptPos start) {
    // Lookup with true includes define-block commands, since every declaration belongs to that
    // block.
    const BuiltinCommand* body = e.dispatcher.findBuiltin(name, true);
    if (!body || !body->fn) return;
    size_t users = e.dispatcher.userCommands.size();
    attempt(start, [&] { body->fn(e); });
    // A newly added user command is tied to the position of the defsub that made it.
    if (e.dispatcher.userCommands.size() > users) defsubAt_.emplace(e.dispatcher.userCommands.back(), start);
}

bool Linter::knownCommand(std::string_view name, ScriptPos start, bool forceBuiltin) {
    if (!forceBuiltin && e.dispatcher.isUserCommand(name)) return true;
    if (e.dispatcher.findBuiltin(name, inDefine_)) return true;
    std::string shown = sjisToUtf8(name);
    if (e.dispatcher.findBuiltin(name, true)) {
        error(start, "\"" + shown + "\" is a define-block command, used outside the define block");
        return false;
    }
    // Names starting with v, dv or mv are handed to the voice-file check instead of being reported
    // as unknown.
    if (name.starts_with("v") || name.starts_with("dv") || name.starts_with("mv")) {
        checkVoiceFile(*this, name, start);
        return false;
    }
    error(start, "unknown command \"" + shown + "\"");
    return false;
}

void Linter::checkCommand(std::string_view name, ScriptPos start, bool forceBuiltin) {
    if (!knownCommand(name, start, forceBuiltin)) return;
    // A user command's label is checked at its `defsub`.
    if (!forceBuiltin && e.dispatcher.isUserCommand(name)) return;
    // Declarations in the define block already ran in the Declare pass, where their errors
    // surfaced.
    if (inDefine_ && isDeclaration(name)) return;  // checked when the declarations ran
    if (name == "for") openFors_.push_back(start);
    // for and next pair as a stack; a next with no open for is ignored.
    if (name == "next" && !openFors_.empty()) openFors_.pop_back();
    checkArgumentKinds(*this, name, start);
}

void Linter::noteArguments(std::string_view name, const StatementArgs& args) {
    checkNamedFiles(*this, name, args);
    bool call = callsLabels(name) || e.dispatcher.isUserCommand(name);
    for (const ArgSpan& a : args.args) {
        if (a.label.empty()) continue;
        // A label given as a text may be entered either way; counting it as a
        // call keeps the `return` check quiet about the routines it names.
        RefKind kind = call || a.isLiteral ? RefKind::Call : RefKind::Jump;
        refs_.push_back(LabelRef{a.label, a.start, kind, block_});
    }
    // `csel` goes on at the routine that draws the custom selection.
    if (name == "csel") refs_.push_back(LabelRef{"customsel", args.end, RefKind::Jump, block_});
    // Only a return with no label argument is checked against the subroutines.
    if (name == "return" && args.args.empty()) {
        returns_.push_back(args.end);
        returnBlocks_.push_back(block_);
    }
}

void Linter::noteFlow(std::string_view name) {
    // A flow-ending command on a conditional line does not end the block, since the condition may
    // be false.
    lastEndsFlow_ = endsFlow(name) && !lineConditional_;
}

void Linter::textStatement(Pass pass) {
    Reader& r = e.reader;
    context_.clear();
    ScriptPos start = r.pos;
    if (pass == Pass::Declare) {
        while (r.peek() != '\n' && r.peek() != '\0') r.advance();
        return;
    }
    if (inDefine_) error(start, "text in the define block");
    // checkTextLine returns the position where the text line ends, and the reader moves there.
    r.pos = checkTextLine(*this, e.script, start);
    lastEndsFlow_ = false;
}

}  // namespace vm::lint
