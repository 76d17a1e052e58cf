// Stand-in until the image-tag loader lands: plain BMP file names and the
// "*" blank tag only.
#include "graphics/scene_image.h"

#include "engine.h"
#include "graphics/bmp_file.h"
#include "platform/common/game_path.h"
#include "platform/common/sjis_literal.h"

namespace vm {

void loadSceneImage(Engine& e, Surface& s, const std::string& tag) {
    if (s.hasPicture() && s.tag == tag) {
        s.cell = 0;
        return;
    }
    s.reset();
    if (!tag.empty() && tag[0] == '*') {
        s.createBlank(1, 1);
        s.mode = TransMode::leftTop;
        s.tag = tag;
        return;
    }
    auto path = findGameFile(e.gameDir, tag);
    if (!path || !loadBmpFile(s, *path)) {
        if (e.gfx.noLoadError) return;
        e.scriptError(sj("ロードエラー"), sj("ファイル") + tag + sj("を開けません。"));
    }
    s.tag = tag;
    s.mode = e.gfx.defaultMode;
    s.animStartTime = e.platform.now();
}

}  // namespace vm
