/*
 * Converts caption and text from Shift-JIS to UTF-8 and writes one transcript line per box. Then
 * it shows the box through the platform and returns the answer.
 */
#include "shell/message_box.h"

#include <string>

#include "engine.h"
#include "platform/common/sjis.h"

namespace vm {

namespace {
// Keeps a transcript entry on one line: "a\nb" becomes a, backslash, n, b.
std::string escapeLineFeeds(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out;
}
}  // namespace

MsgAnswer showMessageBox(Engine& e, std::string_view caption, std::string_view text, MsgButtons buttons,
                         MsgIcon icon) {
    std::string captionUtf8 = sjisToUtf8(caption);
    std::string textUtf8 = sjisToUtf8(text);
    e.platform.transcript("messagebox: " + captionUtf8 + " | " + escapeLineFeeds(textUtf8));
    return e.platform.messageBox(captionUtf8, textUtf8, buttons, icon);
}

}  // namespace vm
