#include "platform/sdl/ui_font.h"

#include <imgui_freetype.h>

#include <string>

#include "platform/common/font.h"

namespace vm {

std::unique_ptr<ImFontAtlas> makeUiFonts() {
    auto atlas = std::make_unique<ImFontAtlas>();
    atlas->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    // The face the dialogs were designed with; fontconfig picks its stand-in.
    std::string path = FontCache().resolveFace("ＭＳ Ｐゴシック");
    ImFontConfig config;
    config.OversampleH = config.OversampleV = 1;
    if (path.empty() || !atlas->AddFontFromFileTTF(path.c_str(), kUiFontPixels, &config,
                                                   atlas->GetGlyphRangesJapanese())) {
        config.SizePixels = kUiFontPixels;
        atlas->AddFontDefault(&config);
    }
    atlas->Build();
    return atlas;
}

void applyUiStyle(ImGuiStyle& style) {
    ImGui::StyleColorsLight(&style);
    style.WindowRounding = style.FrameRounding = style.PopupRounding = style.GrabRounding = 0;
    style.FramePadding.y = (kMenuBarHeight - kUiFontPixels) / 2.0f;
    style.DisplaySafeAreaPadding = ImVec2(0, 0);
    style.WindowBorderSize = style.PopupBorderSize = 1;
}

}  // namespace vm
