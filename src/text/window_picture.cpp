#include "text/window_picture.h"

#include "engine.h"
#include "graphics/bmp_file.h"
#include "platform/common/game_path.h"
#include "platform/common/sjis_literal.h"

namespace vm {

// Until the image-tag loader is merged in, a window picture is a plain BMP
// file of the game folder.
void loadWindowPicture(Engine& e, const std::string& tag) {
    Surface& s = e.text.window.windowImage;
    const auto path = findGameFile(e.gameDir, tag);
    if (!path || !loadBmpFile(s, *path)) {
        s.reset();
        if (!e.gfx.noLoadError) e.scriptError(sj("ロードエラー"), sj("ファイル") + tag + sj("を開けません。"));
        return;
    }
    s.tag = tag;
}

}  // namespace vm
