/*
 * Connects one SDL window to its own Dear ImGui context. The constructor creates and configures
 * the context, then restores whichever context was current before. feed() turns SDL events into
 * the context's io state. beginFrame() sets the per-frame display size, time, mouse buttons and
 * modifiers before NewFrame. render() turns the resulting draw lists into SDL_RenderGeometryRaw
 * calls, textured by this renderer's copy of the shared font atlas. The methods that touch io
 * state first make this context current, so several contexts can live side by side. Presses are
 * latched in pressed_ and keysPressed_ until the next frame, so a press and release arriving in
 * one batch still reach ImGui.
 */
#include "platform/sdl/ui_context.h"

#include <algorithm>
#include <cstdint>

#include "platform/sdl/ui_font.h"

namespace vm {

namespace {

// Maps SDL button numbers to ImGui's mouse indices 0 to 2. Any other button gives -1, which feed()
// ignores.
int imguiButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// ImGui (of this version) looks keys up in io.KeysDown by indices we choose:
// SDL scancodes.
void mapKeys(ImGuiIO& io) {
    // Only these keys are mapped: the navigation and editing keys the dialogs' widgets read, plus
    // A, C, V, X, Y and Z for the select-all, clipboard and undo shortcuts.
    const std::pair<ImGuiKey, SDL_Scancode> keys[] = {
        {ImGuiKey_Tab, SDL_SCANCODE_TAB},          {ImGuiKey_LeftArrow, SDL_SCANCODE_LEFT},
        {ImGuiKey_RightArrow, SDL_SCANCODE_RIGHT}, {ImGuiKey_UpArrow, SDL_SCANCODE_UP},
        {ImGuiKey_DownArrow, SDL_SCANCODE_DOWN},   {ImGuiKey_PageUp, SDL_SCANCODE_PAGEUP},
        {ImGuiKey_PageDown, SDL_SCANCODE_PAGEDOWN}, {ImGuiKey_Home, SDL_SCANCODE_HOME},
        {ImGuiKey_End, SDL_SCANCODE_END},          {ImGuiKey_Insert, SDL_SCANCODE_INSERT},
        {ImGuiKey_Delete, SDL_SCANCODE_DELETE},    {ImGuiKey_Backspace, SDL_SCANCODE_BACKSPACE},
        {ImGuiKey_Space, SDL_SCANCODE_SPACE},      {ImGuiKey_Enter, SDL_SCANCODE_RETURN},
        {ImGuiKey_Escape, SDL_SCANCODE_ESCAPE},    {ImGuiKey_KeyPadEnter, SDL_SCANCODE_KP_ENTER},
        {ImGuiKey_A, SDL_SCANCODE_A},              {ImGuiKey_C, SDL_SCANCODE_C},
        {ImGuiKey_V, SDL_SCANCODE_V},              {ImGuiKey_X, SDL_SCANCODE_X},
        {ImGuiKey_Y, SDL_SCANCODE_Y},              {ImGuiKey_Z, SDL_SCANCODE_Z},
    };
    // KeyMap entries are indices into io.KeysDown, which is why feedKey() writes KeysDown at the
    // raw scancode.
    for (const auto& [key, scancode] : keys) io.KeyMap[key] = scancode;
}

const char* clipboardText(void*) {
    // SDL owns the returned text until the next call; ImGui copies it at once.
    static char* last = nullptr;
    // Freeing the previous string before fetching a new one means at most one copy is held between
    // calls.
    SDL_free(last);
    last = SDL_GetClipboardText();
    return last;
}

void setClipboardText(void*, const char* text) { SDL_SetClipboardText(text); }

}  // namespace

// Unless a context was already current, this new one stays current after construction.
UiContext::UiContext(SDL_Window* window, SDL_Renderer* renderer, ImFontAtlas* fonts)
    : fonts_(fonts), window_(window), renderer_(renderer) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext(fonts);
    ImGui::SetCurrentContext(context_);  // CreateContext makes only the first one current
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the dialogs' places is kept on disk
    io.LogFilename = nullptr;
    io.BackendPlatformName = "velmora-sdl";
    io.BackendRendererName = "velmora-sdl-geometry";
    io.GetClipboardTextFn = clipboardText;
    io.SetClipboardTextFn = setClipboardText;
    mapKeys(io);
    applyUiStyle(ImGui::GetStyle());
    // The texture is created on this window's renderer, so each window holds its own copy of the
    // atlas pixels.
    makeFontTexture(fonts);
    if (previous) ImGui::SetCurrentContext(previous);
}

UiContext::~UiContext() {
    if (fontTexture_) SDL_DestroyTexture(fontTexture_);
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::DestroyContext(context_);
    // The previously current context is put back unless it was this one, which no longer exists.
    if (previous != context_) ImGui::SetCurrentContext(previous);
}

// Call this after the shared atlas is rebuilt. The old texture is dropped first, so if creation
// fails fontTexture_ stays null and render() draws nothing.
void UiContext::refreshFonts() {
    if (fontTexture_) SDL_DestroyTexture(fontTexture_);
    fontTexture_ = nullptr;
    makeFontTexture(fonts_);
}

void UiContext::makeFontTexture(ImFontAtlas* fonts) {
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    // On little-endian hosts, ABGR8888 matches ImGui's R, G, B, A byte order, and the pitch is w *
    // 4 bytes.
    fontTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!fontTexture_) return;
    SDL_UpdateTexture(fontTexture_, nullptr, pixels, w * 4);
    SDL_SetTextureBlendMode(fontTexture_, SDL_BLENDMODE_BLEND);
    // Linear filtering smooths glyphs when render() scales drawing by the framebuffer scale.
    SDL_SetTextureScaleMode(fontTexture_, SDL_ScaleModeLinear);
}

// Events only update io fields. ImGui acts on them at the next beginFrame().
void UiContext::feed(const SDL_Event& in) {
    activate();
    ImGuiIO& io = ImGui::GetIO();
    switch (in.type) {
        case SDL_MOUSEMOTION:
            io.MousePos = ImVec2(static_cast<float>(in.motion.x), static_cast<float>(in.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            io.MousePos = ImVec2(static_cast<float>(in.button.x), static_cast<float>(in.button.y));
            int b = imguiButton(in.button.button);
            // Only presses are latched. beginFrame() reads held buttons from SDL_GetMouseState, so
            // releases need no record.
            if (b >= 0 && in.type == SDL_MOUSEBUTTONDOWN) pressed_[b] = true;
            break;
        }
        case SDL_MOUSEWHEEL:
            // Wheel steps add up across the batch. In flipped (natural) mode the sign is inverted,
            // so ImGui sees both modes the same way.
            io.MouseWheel += static_cast<float>(in.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -in.wheel.y : in.wheel.y);
            break;
        case SDL_TEXTINPUT:
            io.AddInputCharactersUTF8(in.text.text);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            feedKey(in.key.keysym.scancode, in.type == SDL_KEYDOWN);
            break;
        case SDL_WINDOWEVENT:
            // When the pointer leaves the window, the mouse position is forgotten so no widget
            // stays hovered.
            if (in.window.event == SDL_WINDOWEVENT_LEAVE) forgetMouse();
            break;
        default:
            break;
    }
}

// Worked case: a KEYDOWN and a KEYUP for Enter in one batch set KeysDown true, record Enter in
// keysPressed_, then queue it in keysReleasedLate_. NewFrame sees Enter down and beginFrame()
// clears it afterwards, so IsKeyPressed still catches the tap.
void UiContext::feedKey(int scancode, bool down) {
    // Scancodes outside 0..511 are dropped, which keeps the index inside io.KeysDown.
    if (scancode < 0 || scancode >= 512) return;
    ImGuiIO& io = ImGui::GetIO();
    bool pressedThisBatch = std::find(keysPressed_.begin(), keysPressed_.end(), scancode) != keysPressed_.end();
    if (down) {
        io.KeysDown[scancode] = true;
        keysPressed_.push_back(scancode);
    } else if (pressedThisBatch) {
        keysReleasedLate_.push_back(scancode);
    } else {
        io.KeysDown[scancode] = false;
    }
}

// These report the state from the last frame, so events fed since then are not yet counted.
bool UiContext::wantsMouse() const {
    activate();
    return ImGui::GetIO().WantCaptureMouse;
}

bool UiContext::wantsKeyboard() const {
    activate();
    return ImGui::GetIO().WantCaptureKeyboard;
}

void UiContext::forgetMouse() {
    activate();
    // A position of -FLT_MAX on both axes is ImGui's marker for no mouse.
    ImGui::GetIO().MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
}

void UiContext::forgetInput() {
    forgetMouse();
    ImGuiIO& io = ImGui::GetIO();
    for (bool& down : io.KeysDown) down = false;
    keysPressed_.clear();
    // Pending late releases are cleared too, so a later beginFrame() does not replay stale
    // presses.
    keysReleasedLate_.clear();
}

// Order matters here: size, time, buttons and modifiers must be set before NewFrame, and late key
// releases are applied only after it.
void UiContext::beginFrame() {
    activate();
    ImGuiIO& io = ImGui::GetIO();
    int w = 0, h = 0, outW = 0, outH = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    io.DisplaySize = ImVec2(static_cast<float>(w), static_cast<float>(h));
    // DisplaySize is in window points and the scale converts points to renderer pixels. For
    // example, a 640×480 window with a 1280×960 output gives 2.0, which render() hands to
    // SDL_RenderSetScale. A zero size keeps the previous scale.
    if (w > 0 && h > 0) io.DisplayFramebufferScale = ImVec2(float(outW) / float(w), float(outH) / float(h));
    Uint64 now = SDL_GetPerformanceCounter();
    // The first frame assumes 1/60 s. A zero or negative step becomes 1 ms, because ImGui needs a
    // positive DeltaTime.
    io.DeltaTime = lastFrame_ ? static_cast<float>(double(now - lastFrame_) / double(SDL_GetPerformanceFrequency()))
                              : 1.0f / 60.0f;
    if (io.DeltaTime <= 0) io.DeltaTime = 1.0f / 1000.0f;
    lastFrame_ = now;
    Uint32 held = SDL_GetMouseState(nullptr, nullptr);
    const Uint32 masks[3] = {SDL_BUTTON_LMASK, SDL_BUTTON_RMASK, SDL_BUTTON_MMASK};
    bool focused = SDL_GetMouseFocus() == window_;
    for (int b = 0; b < 3; ++b) {
        // A button is down if it was pressed in this batch, or if SDL reports it held while the
        // mouse is over this window. The latch is cleared every frame.
        io.MouseDown[b] = pressed_[b] || (focused && (held & masks[b]) != 0);
        pressed_[b] = false;
    }
    // Modifiers come from SDL's current state rather than from key events.
    SDL_Keymod mod = SDL_GetModState();
    io.KeyShift = (mod & KMOD_SHIFT) != 0;
    io.KeyCtrl = (mod & KMOD_CTRL) != 0;
    io.KeyAlt = (mod & KMOD_ALT) != 0;
    io.KeySuper = (mod & KMOD_GUI) != 0;
    ImGui::NewFrame();
    // NewFrame has seen these keys down; the next one sees them up.
    for (int scancode : keysReleasedLate_) io.KeysDown[scancode] = false;
    keysReleasedLate_.clear();
    keysPressed_.clear();
}

// Every command is drawn with fontTexture_, whatever texture id the command carries.
void UiContext::render() {
    activate();
    ImGui::Render();
    const ImDrawData* data = ImGui::GetDrawData();
    if (!data || !fontTexture_) return;
    float sx = data->FramebufferScale.x, sy = data->FramebufferScale.y;
    // Vertices are in window points. Scaling the renderer puts them on the right pixels of a HiDPI
    // output, and the clip rectangles below use the same point units.
    SDL_RenderSetScale(renderer_, sx, sy);
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        const ImDrawVert* verts = list->VtxBuffer.Data;
        const ImDrawIdx* indices = list->IdxBuffer.Data;
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) continue;  // we register none
            ImVec2 clipMin(cmd.ClipRect.x - data->DisplayPos.x, cmd.ClipRect.y - data->DisplayPos.y);
            ImVec2 clipMax(cmd.ClipRect.z - data->DisplayPos.x, cmd.ClipRect.w - data->DisplayPos.y);
            // A command with an empty or inverted clip rectangle draws nothing, so it is skipped.
            if (clipMax.x <= clipMin.x || clipMax.y <= clipMin.y) continue;
            SDL_Rect clip{static_cast<int>(clipMin.x), static_cast<int>(clipMin.y),
                          static_cast<int>(clipMax.x - clipMin.x), static_cast<int>(clipMax.y - clipMin.y)};
            SDL_RenderSetClipRect(renderer_, &clip);
            const ImDrawVert* v = verts + cmd.VtxOffset;
            const int stride = static_cast<int>(sizeof(ImDrawVert));
            // Positions, colours and UVs are read directly from ImDrawVert, using its size as the
            // stride. Vertices run from VtxOffset to the end of the list, and indices are relative
            // to VtxOffset.
            SDL_RenderGeometryRaw(renderer_, fontTexture_, reinterpret_cast<const float*>(&v->pos), stride,
                                  reinterpret_cast<const SDL_Color*>(&v->col), stride,
                                  reinterpret_cast<const float*>(&v->uv), stride,
                                  list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset), indices + cmd.IdxOffset,
                                  static_cast<int>(cmd.ElemCount), static_cast<int>(sizeof(ImDrawIdx)));
        }
    }
    // Clip and scale are reset so the caller's next drawing on this renderer is unaffected.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
}

}  // namespace vm
