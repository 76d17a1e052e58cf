#include "platform/sdl/ui_dialogs.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>

namespace vm {

namespace {

// Room for 255 Shift-JIS characters of three UTF-8 bytes each, and more.
constexpr size_t kTextBufferBytes = 1024;
constexpr float kButtonWidth = 96;

bool keyPressed(ImGuiKey key) { return ImGui::IsKeyPressed(ImGui::GetKeyIndex(key)); }

// A field or trackbar as wide as `wanted`, narrower in a small window
// (a 320 × 240 game at its own size) so that the dialog stays inside it.
float fieldWidth(float wanted, float besides) {
    return std::max(40.0f, std::min(wanted, ImGui::GetIO().DisplaySize.x - besides));
}

// Opens the modal window of a dialog, centred over the game; false while
// it is not drawn this frame. `closeBox` turns false when the player closes
// it with its close box.
bool beginModal(const std::string& caption, bool& closeBox) {
    std::string name = caption + "##velmora-dialog";
    if (!ImGui::IsPopupOpen(name.c_str())) ImGui::OpenPopup(name.c_str());
    ImVec2 centre = ImGui::GetMainViewport()->GetCenter();
    ImGui::SetNextWindowPos(centre, ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    return ImGui::BeginPopupModal(name.c_str(), &closeBox, ImGuiWindowFlags_AlwaysAutoResize);
}

// OK and Cancel side by side; the outcome of a click, or Open.
DialogOutcome okCancelButtons() {
    DialogOutcome outcome = DialogOutcome::Open;
    if (ImGui::Button("OK", ImVec2(kButtonWidth, 0))) outcome = DialogOutcome::Ok;
    ImGui::SameLine();
    if (ImGui::Button("ｷｬﾝｾﾙ", ImVec2(kButtonWidth, 0))) outcome = DialogOutcome::Cancel;
    return outcome;
}

DialogOutcome endModal(DialogOutcome outcome, bool closeBox) {
    if (!closeBox || keyPressed(ImGuiKey_Escape)) outcome = DialogOutcome::Cancel;
    if (outcome != DialogOutcome::Open) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    return outcome;
}

}  // namespace

TextInputDialog::TextInputDialog(std::string caption, std::string prompt, const std::string& text)
    : caption_(std::move(caption)), prompt_(std::move(prompt)), buffer_(kTextBufferBytes, '\0') {
    std::memcpy(buffer_.data(), text.data(), std::min(text.size(), buffer_.size() - 1));
}

DialogOutcome TextInputDialog::draw() {
    bool closeBox = true;
    if (!beginModal(caption_, closeBox)) return DialogOutcome::Open;
    DialogOutcome outcome = DialogOutcome::Open;
    ImGui::TextUnformatted(prompt_.c_str());
    if (firstFrame_) ImGui::SetKeyboardFocusHere();
    firstFrame_ = false;
    ImGui::SetNextItemWidth(fieldWidth(320, 80));
    if (ImGui::InputText("##text", buffer_.data(), buffer_.size(), ImGuiInputTextFlags_EnterReturnsTrue))
        outcome = DialogOutcome::Ok;
    ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    field_ = SDL_Rect{int(min.x), int(min.y), int(max.x - min.x), int(max.y - min.y)};
    ImGui::SameLine();
    if (ImGui::Button("決定")) outcome = DialogOutcome::Ok;
    return endModal(outcome, closeBox);
}

SliderDialog::SliderDialog(std::string caption, std::vector<SliderView>& sliders,
                           const std::function<void(int, int)>& onMove)
    : caption_(std::move(caption)), sliders_(sliders), onMove_(onMove) {
    while (current_ < sliders_.size() && !sliders_[current_].enabled) ++current_;
}

void SliderDialog::move(size_t index, int value) {
    SliderView& s = sliders_[index];
    value = std::clamp(value, s.min, s.max);
    current_ = index;
    if (value == s.value) return;
    s.value = value;
    if (onMove_) onMove_(s.id, s.value);
}

// As a trackbar does: arrows move by one, Page Up/Down by a fifth of the
// range, Home and End to the ends.
void SliderDialog::handleKeys() {
    if (current_ >= sliders_.size()) return;
    const SliderView& s = sliders_[current_];
    int page = std::max(1, (s.max - s.min) / 5);
    if (keyPressed(ImGuiKey_RightArrow) || keyPressed(ImGuiKey_DownArrow)) move(current_, s.value + 1);
    if (keyPressed(ImGuiKey_LeftArrow) || keyPressed(ImGuiKey_UpArrow)) move(current_, s.value - 1);
    if (keyPressed(ImGuiKey_PageDown)) move(current_, s.value + page);
    if (keyPressed(ImGuiKey_PageUp)) move(current_, s.value - page);
    if (keyPressed(ImGuiKey_Home)) move(current_, s.min);
    if (keyPressed(ImGuiKey_End)) move(current_, s.max);
}

DialogOutcome SliderDialog::draw() {
    bool closeBox = true;
    if (!beginModal(caption_, closeBox)) return DialogOutcome::Open;
    for (size_t i = 0; i < sliders_.size(); ++i) {
        SliderView& s = sliders_[i];
        ImGui::PushID(s.id);
        ImGui::BeginDisabled(!s.enabled);
        ImGui::TextUnformatted(s.label.c_str());
        int value = s.value;
        ImGui::SetNextItemWidth(fieldWidth(280, 40));
        if (ImGui::SliderInt("##trackbar", &value, s.min, s.max, "%d", ImGuiSliderFlags_AlwaysClamp)) move(i, value);
        ImGui::EndDisabled();
        ImGui::PopID();
    }
    handleKeys();
    DialogOutcome outcome = okCancelButtons();
    if (keyPressed(ImGuiKey_Enter) || keyPressed(ImGuiKey_KeyPadEnter)) outcome = DialogOutcome::Ok;
    return endModal(outcome, closeBox);
}

ChoiceDialog::ChoiceDialog(std::string caption, const std::vector<std::string>& choices, int& selected)
    : caption_(std::move(caption)), choices_(choices), selected_(selected) {}

DialogOutcome ChoiceDialog::draw() {
    bool closeBox = true;
    if (!beginModal(caption_, closeBox)) return DialogOutcome::Open;
    const char* shown = selected_ >= 0 && static_cast<size_t>(selected_) < choices_.size()
                            ? choices_[static_cast<size_t>(selected_)].c_str()
                            : "";
    ImGui::SetNextItemWidth(fieldWidth(240, 40));
    if (ImGui::BeginCombo("##choices", shown)) {
        for (size_t i = 0; i < choices_.size(); ++i)
            if (ImGui::Selectable(choices_[i].c_str(), static_cast<int>(i) == selected_)) selected_ = static_cast<int>(i);
        ImGui::EndCombo();
    }
    DialogOutcome outcome = okCancelButtons();
    if (keyPressed(ImGuiKey_Enter)) outcome = DialogOutcome::Ok;
    return endModal(outcome, closeBox);
}

}  // namespace vm
