// The lookback's commands: logging on and off, its looks, and the readers
// of logged pages.
#include <algorithm>

#include "engine.h"
#include "interp/command_args.h"
#include "graphics/image_loader.h"
#include "platform/common/sjis_literal.h"
#include "text/choice_commands.h"
#include "text/text_sprite.h"

namespace vm {

namespace {

LookbackLook& look(Engine& e) { return e.text.choices.lookback; }

void readLogPage(Engine& e, const char* message, bool withoutLineFeeds) {
    // The target variable is parsed before the page number, and message is the error shown when
    // the target is not a string variable.
    const int var = e.reader.strVarTarget(sj("構文エラー"), sj(message));
    std::string text = e.text.log.pageText(nextInt(e));
    // Every line feed byte is removed.
    if (withoutLineFeeds) std::erase(text, '\n');
    e.vars.setStr(var, std::move(text));
}

// A text sprite of a logged text laid out in the window's metrics, or in
// the ones given (the window keeps its own).
void logSprite(Engine& e, bool visible, bool ownMetrics) {
    const TextWindow& w = e.text.window;
    // The arguments are the sprite number, text, x and y, then six more when ownMetrics is set.
    const int n = e.reader.intExpr();
    e.reader.expectComma();
    SpriteText t;
    t.text = e.reader.strExpr();
    const int x = nextInt(e), y = nextInt(e);
    t.font = textFont(w);
    t.pitchX = w.pitchX;
    t.pitchY = w.pitchY;
    t.shadow = w.shadow != 0;
    if (ownMetrics) {
        t.font.width = nextInt(e);
        t.font.height = nextInt(e);
        // Each pitch is the font size plus the given spacing.
        t.pitchX = t.font.width + nextInt(e);
        t.pitchY = t.font.height + nextInt(e);
        t.font.bold = nextInt(e) != 0;
        t.shadow = nextInt(e) != 0;
    }
    t.columns = w.columns;
    t.lines = w.lines;
    // The sprite gets a single colour, the lookback's colour.
    t.colours = {look(e).colour};
    storeTextSprite(e, n, t, x, y, visible);
}

}  // namespace

void cmd_lookbackon(Engine& e) { e.text.log.logging = true; }
void cmd_lookbackoff(Engine& e) { e.text.log.logging = false; }
void cmd_lookbackflush(Engine& e) { e.text.log.clear(); }
// Negative limits are clamped to 0.
void cmd_maxkaisoupage(Engine& e) { e.text.log.maxPages = std::max(0, e.reader.intExpr()); }

void cmd_lookbackcolor(Engine& e) {
    // Anything other than a '#' colour is a script error.
    if (e.reader.skipBlanks() != '#')
        e.scriptError(sj("エラー"), sj("lookbackcolorのパラメータは#rrggbbの色指定です。"));
    look(e).colour = e.reader.colour();
}

void cmd_lookbackbutton(Engine& e) {
    LookbackLook& l = look(e);
    // The pictures are read in the order up on, up off, down on, down off, separated by commas.
    Surface* arrows[] = {&l.upOn, &l.upOff, &l.downOn, &l.downOff};
    for (size_t i = 0; i < std::size(arrows); ++i) {
        if (i) e.reader.expectComma();
        loadImage(e, *arrows[i], e.reader.strExpr());
    }
}

void cmd_lookbacksp(Engine& e) {
    look(e).upSprite = e.reader.intExpr();
    look(e).downSprite = nextInt(e);
}

void cmd_lookbackvoice(Engine& e) { look(e).pageVoice = e.reader.strExpr(); }

void cmd_getlog(Engine& e) { readLogPage(e, "getlogの引数は文字変数です。", false); }
void cmd_getlogtext(Engine& e) { readLogPage(e, "getlogtextの引数は文字変数です。", true); }

void cmd_gettext(Engine& e) {
    const int var = e.reader.strVarTarget(sj("構文エラー"), sj("gettextの引数は文字変数です。"));
    // This reads page 0, which checkpage never reports as present.
    e.vars.setStr(var, e.text.log.pageText(0));
}

void cmd_checkpage(Engine& e) {
    const int var = e.reader.intVarTarget(sj("構文エラー"), sj("checkpageの第一引数は数字変数です。"));
    const int n = nextInt(e);
    // Only page numbers from 1 to the number of logged pages give 1.
    e.vars.setInt(var, n >= 1 && n <= static_cast<int>(e.text.log.pages.size()) ? 1 : 0);
}

void cmd_logsp(Engine& e) { logSprite(e, true, false); }
void cmd_logsph(Engine& e) { logSprite(e, false, false); }
void cmd_logsp2(Engine& e) { logSprite(e, true, true); }
void cmd_logsph2(Engine& e) { logSprite(e, false, true); }

}  // namespace vm
