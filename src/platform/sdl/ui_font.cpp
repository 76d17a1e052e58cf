#include "platform/sdl/ui_font.h"

#include <imgui_freetype.h>
#include <imgui_internal.h>

#include "platform/common/font.h"

namespace vm {

UiFonts::UiFonts() {
    // The face the dialogs were designed with; fontconfig picks its stand-in.
    path_ = FontCache().resolveFace("ＭＳ Ｐゴシック");
    ImFontAtlas probe;
    wanted_.AddRanges(probe.GetGlyphRangesJapanese());
    build();
}

// The same atlas object is filled again: the contexts keep pointing at it.
void UiFonts::build() {
    if (!atlas_) atlas_ = std::make_unique<ImFontAtlas>();
    atlas_->Clear();
    atlas_->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    ranges_.clear();
    wanted_.BuildRanges(&ranges_);
    ImFontConfig config;
    config.OversampleH = config.OversampleV = 1;
    if (path_.empty() || !atlas_->AddFontFromFileTTF(path_.c_str(), kUiFontPixels, &config, ranges_.Data)) {
        config.SizePixels = kUiFontPixels;
        atlas_->AddFontDefault(&config);
    }
    atlas_->Build();
}

bool UiFonts::cover(std::string_view utf8) {
    if (path_.empty() || atlas_->Fonts.empty()) return false;
    const ImFont* font = atlas_->Fonts[0];
    bool missing = false;
    const char* p = utf8.data();
    const char* end = p + utf8.size();
    while (p < end) {
        unsigned int c = 0;
        const int length = ImTextCharFromUtf8(&c, p, end);
        if (length <= 0) break;
        p += length;
        if (c < 0x20 || c > 0xFFFF || font->FindGlyphNoFallback(static_cast<ImWchar>(c))) continue;
        if (wanted_.GetBit(c)) continue;  // not in the face at all: asked once
        wanted_.AddChar(static_cast<ImWchar>(c));
        missing = true;
    }
    if (missing) build();
    return missing;
}

void applyUiStyle(ImGuiStyle& style) {
    ImGui::StyleColorsLight(&style);
    style.WindowRounding = style.FrameRounding = style.PopupRounding = style.GrabRounding = 0;
    style.FramePadding.y = (kMenuBarHeight - kUiFontPixels) / 2.0f;
    style.DisplaySafeAreaPadding = ImVec2(0, 0);
    style.WindowBorderSize = style.PopupBorderSize = 1;
    // Edit fields, trackbars and lists stand out from the dialog's ground.
    style.FrameBorderSize = 1;
    style.Colors[ImGuiCol_Border] = ImVec4(0.48f, 0.48f, 0.48f, 1.0f);
}

}  // namespace vm
