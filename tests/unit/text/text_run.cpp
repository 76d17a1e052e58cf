/*
 * Queues timed input events on a TimedPlatform and runs small games, each in a directory of its
 * own, for the text tests to inspect.
 */
#include "text_run.h"

#include "platform/common/sjis.h"
#include "shell/shell.h"
#include "test_support.h"
#include "text/text_window.h"

namespace vm::test {

// Press and release share one time and the position (100, 50).
void click(TimedPlatform& p, uint32_t at, bool right) {
    Event down, up;
    down.type = right ? Event::Type::RightDown : Event::Type::LeftDown;
    up.type = right ? Event::Type::RightUp : Event::Type::LeftUp;
    down.x = up.x = 100;
    down.y = up.y = 50;
    p.input.push_back({at, down});
    p.input.push_back({at, up});
}

// The release is queued holdMs after the press, so a test can choose when a key counts as let go.
void key(TimedPlatform& p, uint32_t at, int code, uint32_t holdMs) {
    Event down, up;
    down.type = Event::Type::KeyDown;
    up.type = Event::Type::KeyUp;
    down.value = up.value = code;
    p.input.push_back({at, down});
    p.input.push_back({at + holdMs, up});
}

// Only a Char event is queued, with no key press or release around it.
void typeChar(TimedPlatform& p, uint32_t at, int c) {
    Event ev;
    ev.type = Event::Type::Char;
    ev.value = c;
    p.input.push_back({at, ev});
}

TextRun runText(const std::string& body, const std::string& define, const TextSetup& setup) {
    // The counter gives each run a new directory name (text1, text2, …), so files written by one
    // run do not reach another.
    static int counter = 0;
    std::string dir = freshDir("text" + std::to_string(++counter));
    // The define block ends with "game" and the body runs from *start, followed by an end.
    return runGameIn(dir, "*define\n" + define + "game\n*start\n" + body + "\nend\n", setup);
}

bool cellHasInk(Engine& e, int column, int line) {
    CellPos c = cellPosition(e.text.window, column, line);
    const DibImage& img = e.gfx.displaySurface.image;
    // The cell's inside only: bold and shadow may reach a pixel past its edge.
    for (int y = c.y + 2; y < c.y + e.text.window.fontHeight - 2; ++y)
        for (int x = c.x + 2; x < c.x + e.text.window.fontWidth - 2; ++x)
            if (img.row(y)[x * 3 + 1] > 128) return true;
    return false;
}

std::string pageText(const TextRun& run, int n) { return sjisToUtf8(run.engine->text.log.pageText(n)); }

}  // namespace vm::test
