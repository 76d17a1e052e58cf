/*
 * Draws the engine's modal dialogs with ImGui: a message box, a text prompt, a set of trackbars
 * and a drop-down choice. Each dialog's draw() runs once per ImGui frame. It opens its popup
 * through beginModal(), lays out its widgets and closes through endModal(). It returns Open until
 * the player decides, then Ok or Cancel. beginModal() keeps the popup centred on the main
 * viewport. endModal() turns the close box or Escape into Cancel for the dialogs that allow it.
 * Keyboard handling reads ImGui's key state directly, so the dialogs work without the mouse.
 */
#include "platform/sdl/ui_dialogs.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>

namespace vm {

namespace {

// Room for 255 Shift-JIS characters of three UTF-8 bytes each, and more.
constexpr size_t kTextBufferBytes = 1024;
// This is the width of every OK, Cancel and message-box button; the message box uses it to centre
// its row.
constexpr float kButtonWidth = 96;

// In this ImGui version, GetKeyIndex yields the io.KeysDown index set in io.KeyMap, which is the
// SDL scancode. IsKeyPressed fires on the first frame a key is down and again on repeats.
bool keyPressed(ImGuiKey key) { return ImGui::IsKeyPressed(ImGui::GetKeyIndex(key)); }

// A field or trackbar as wide as `wanted`, narrower in a small window
// (a 320 × 240 game at its own size) so that the dialog stays inside it.
float fieldWidth(float wanted, float besides) {
    // Example: a 320-wide window asking for 320 with 80 beside gives 240. The width never goes
    // below 40.
    return std::max(40.0f, std::min(wanted, ImGui::GetIO().DisplaySize.x - besides));
}

// Opens the modal window of a dialog, centred over the game; false while
// it is not drawn this frame. `closeBox` turns false when the player closes
// it with its close box.
bool beginModal(const std::string& caption, bool& closeBox) {
    // The ## suffix keeps the caption as the visible title while giving the popup its own id.
    std::string name = caption + "##velmora-dialog";
    // OpenPopup is issued only on the first frame; later frames find the popup already open.
    if (!ImGui::IsPopupOpen(name.c_str())) ImGui::OpenPopup(name.c_str());
    ImVec2 centre = ImGui::GetMainViewport()->GetCenter();
    // A pivot of 0.5 on both axes puts the window's centre on the viewport's centre.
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

// When cancellable is false, the close box and Escape are ignored here. Any outcome other than
// Open closes the popup, so the next beginModal() opens a fresh one.
DialogOutcome endModal(DialogOutcome outcome, bool closeBox, bool cancellable = true) {
    if (cancellable && (!closeBox || keyPressed(ImGuiKey_Escape))) outcome = DialogOutcome::Cancel;
    if (outcome != DialogOutcome::Open) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    return outcome;
}

// Each button's label comes from its answer, and Ok is the fallback.
const char* answerLabel(MsgAnswer a) {
    switch (a) {
        case MsgAnswer::Yes: return "はい";
        case MsgAnswer::No: return "いいえ";
        case MsgAnswer::Cancel: return "キャンセル";
        case MsgAnswer::Ok: break;
    }
    return "OK";
}

}  // namespace

MessageBoxView messageBoxView(const std::string& caption, const std::string& text, MsgButtons buttons,
                              MsgIcon icon) {
    MessageBoxView v;
    v.caption = caption;
    v.text = text;
    v.icon = icon;
    // Worked case: YesNo gives Yes then No, and dismissed is No, the last answer. OkCancel
    // dismisses to Cancel. Any other value gives a single OK, which is also the dismissal.
    std::vector<MsgAnswer> answers = {MsgAnswer::Ok};
    if (buttons == MsgButtons::OkCancel) answers = {MsgAnswer::Ok, MsgAnswer::Cancel};
    if (buttons == MsgButtons::YesNo) answers = {MsgAnswer::Yes, MsgAnswer::No};
    for (MsgAnswer a : answers) v.buttons.push_back({answerLabel(a), a});
    v.dismissed = answers.back();
    return v;
}

namespace {

// The icon's look: a coloured disc with a sign, as the desktop shows them.
struct IconLook {
    ImU32 colour;
    const char* sign;
};
// None yields a null sign, which drawIcon() takes to mean no icon.
IconLook iconLook(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Stop: return {IM_COL32(200, 40, 40, 255), "×"};
        case MsgIcon::Question: return {IM_COL32(40, 90, 200, 255), "?"};
        case MsgIcon::Info: return {IM_COL32(40, 90, 200, 255), "i"};
        case MsgIcon::Warning: return {IM_COL32(230, 170, 0, 255), "!"};
        case MsgIcon::None: break;
    }
    return {0, nullptr};
}

constexpr float kIconSize = 32;

}  // namespace

// The disc goes directly into the window's draw list. A Dummy of the same size reserves its space,
// and SameLine puts the text to its right.
void MessageBoxDialog::drawIcon() {
    const IconLook look = iconLook(view_.icon);
    if (!look.sign) return;
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const ImVec2 centre(at.x + kIconSize / 2, at.y + kIconSize / 2);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddCircleFilled(centre, kIconSize / 2, look.colour);
    const ImVec2 size = ImGui::CalcTextSize(look.sign);
    draw->AddText(ImVec2(centre.x - size.x / 2, centre.y - size.y / 2), IM_COL32_WHITE, look.sign);
    ImGui::Dummy(ImVec2(kIconSize, kIconSize));
    ImGui::SameLine();
}

// Left, Right and Tab move between the buttons; Enter or Space presses the
// one in focus; Escape gives the box's dismissal. True when it is answered.
bool MessageBoxDialog::handleKeys() {
    const size_t n = view_.buttons.size();
    // Focus wraps around. With two buttons, Left from 0 gives (0 + 2 - 1) % 2 = 1.
    if (keyPressed(ImGuiKey_RightArrow) || keyPressed(ImGuiKey_Tab)) focused_ = (focused_ + 1) % n;
    if (keyPressed(ImGuiKey_LeftArrow)) focused_ = (focused_ + n - 1) % n;
    // Enter, keypad Enter and Space are checked before Escape, so they win when pressed in the
    // same frame.
    if (keyPressed(ImGuiKey_Enter) || keyPressed(ImGuiKey_KeyPadEnter) || keyPressed(ImGuiKey_Space)) {
        answer_ = view_.buttons[focused_].answer;
        return true;
    }
    if (keyPressed(ImGuiKey_Escape)) {
        answer_ = view_.dismissed;
        return true;
    }
    return false;
}

DialogOutcome MessageBoxDialog::draw() {
    bool closeBox = true;
    if (!beginModal(view_.caption, closeBox)) return DialogOutcome::Open;
    drawIcon();
    // Text wraps at up to 420 points from its start, less in a narrow window, so the box stays
    // inside it.
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + fieldWidth(420, 80));
    ImGui::TextUnformatted(view_.text.c_str());
    ImGui::PopTextWrapPos();
    ImGui::Spacing();
    // Keys are handled before the buttons are drawn, so the focus border shows this frame's arrow
    // moves.
    bool answered = handleKeys();
    // This row width is used to centre the buttons: two buttons make 2 × 96 plus one item spacing.
    // The max keeps the row from starting left of the content.
    const float row = kButtonWidth * view_.buttons.size() + ImGui::GetStyle().ItemSpacing.x * (view_.buttons.size() - 1);
    ImGui::SetCursorPosX(std::max(ImGui::GetCursorPosX(), (ImGui::GetWindowWidth() - row) / 2));
    for (size_t i = 0; i < view_.buttons.size(); ++i) {
        if (i > 0) ImGui::SameLine();
        const bool focus = i == focused_;
        // The focused button gets a blue 2-point border, and each push is popped right after its
        // button.
        if (focus) ImGui::PushStyleColor(ImGuiCol_Border, ImVec4(0.0f, 0.47f, 0.84f, 1.0f));
        if (focus) ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 2.0f);
        if (ImGui::Button(view_.buttons[i].label.c_str(), ImVec2(kButtonWidth, 0))) {
            answer_ = view_.buttons[i].answer;
            answered = true;
        }
        if (focus) ImGui::PopStyleVar();
        if (focus) ImGui::PopStyleColor();
    }
    // The close box gives the dismissal answer. endModal is told not to cancel, so every answer,
    // closing included, returns Ok with answer_ set.
    if (!closeBox) {
        answer_ = view_.dismissed;
        answered = true;
    }
    return endModal(answered ? DialogOutcome::Ok : DialogOutcome::Open, true, false);
}

// A prompt opened with empty text has no Cancel: cancellable_ is false, so endModal ignores the
// close box and Escape.
TextInputDialog::TextInputDialog(std::string caption, std::string prompt, const std::string& text)
    : caption_(std::move(caption)), prompt_(std::move(prompt)), buffer_(kTextBufferBytes, '\0'),
      cancellable_(!text.empty()) {
    // At most 1023 bytes are copied, so the last byte of the zero-filled buffer stays a
    // terminator.
    std::memcpy(buffer_.data(), text.data(), std::min(text.size(), buffer_.size() - 1));
}

DialogOutcome TextInputDialog::draw() {
    bool closeBox = true;
    if (!beginModal(caption_, closeBox)) return DialogOutcome::Open;
    DialogOutcome outcome = DialogOutcome::Open;
    ImGui::TextUnformatted(prompt_.c_str());
    // Focus is placed in the field only on the first frame, so the player can type at once and
    // focus is not forced back later.
    if (firstFrame_) ImGui::SetKeyboardFocusHere();
    firstFrame_ = false;
    ImGui::SetNextItemWidth(fieldWidth(320, 80));
    // With EnterReturnsTrue, the field reports true only when Enter is pressed in it.
    if (ImGui::InputText("##text", buffer_.data(), buffer_.size(), ImGuiInputTextFlags_EnterReturnsTrue))
        outcome = DialogOutcome::Ok;
    ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    // The field's on-screen rectangle is stored every frame, in window points.
    field_ = SDL_Rect{int(min.x), int(min.y), int(max.x - min.x), int(max.y - min.y)};
    ImGui::SameLine();
    if (ImGui::Button("決定")) outcome = DialogOutcome::Ok;
    return endModal(outcome, closeBox, cancellable_);
}

// current_ starts at the first enabled slider, or at size() when none is enabled, in which case
// handleKeys() does nothing.
SliderDialog::SliderDialog(std::string caption, std::vector<SliderView>& sliders,
                           const std::function<void(int, int)>& onMove)
    : caption_(std::move(caption)), sliders_(sliders), onMove_(onMove) {
    while (current_ < sliders_.size() && !sliders_[current_].enabled) ++current_;
}

// Every change goes through here. The value is clamped to the slider's range and the slider
// becomes the keyboard target. onMove_ is called only on a real change; for example, Right at max
// clamps back to max and calls nothing.
void SliderDialog::move(size_t index, int value) {
    SliderView& s = sliders_[index];
    value = std::clamp(value, s.min, s.max);
    current_ = index;
    if (value == s.value) return;
    s.value = value;
    if (onMove_) onMove_(s.id, s.value);
}

// As a trackbar does: arrows move by one, Page Up/Down by a fifth of the
// range, Home and End to the ends. A vertical one (loud at the top) goes up
// with Up and Right.
void SliderDialog::handleKeys() {
    if (current_ >= sliders_.size()) return;
    const SliderView& s = sliders_[current_];
    // Example: a range of 0..100 pages by 20, and ranges narrower than 5 still page by 1.
    const int page = std::max(1, (s.max - s.min) / 5);
    const int up = s.vertical ? 1 : -1;
    if (keyPressed(ImGuiKey_RightArrow)) move(current_, s.value + 1);
    if (keyPressed(ImGuiKey_LeftArrow)) move(current_, s.value - 1);
    if (keyPressed(ImGuiKey_UpArrow)) move(current_, s.value + up);
    if (keyPressed(ImGuiKey_DownArrow)) move(current_, s.value - up);
    if (keyPressed(ImGuiKey_PageUp)) move(current_, s.value + up * page);
    if (keyPressed(ImGuiKey_PageDown)) move(current_, s.value - up * page);
    if (keyPressed(ImGuiKey_Home)) move(current_, s.min);
    if (keyPressed(ImGuiKey_End)) move(current_, s.max);
}

// The caption above, the trackbar, and its end words below its ends.
void SliderDialog::drawHorizontal(size_t i) {
    SliderView& s = sliders_[i];
    ImGui::TextUnformatted(s.label.c_str());
    int value = s.value;
    const float width = fieldWidth(280, 40);
    ImGui::SetNextItemWidth(width);
    // SliderInt edits a copy, so move() can compare the new value with the old one.
    if (ImGui::SliderInt("##trackbar", &value, s.min, s.max, "%d", ImGuiSliderFlags_AlwaysClamp)) move(i, value);
    if (s.minLabel.empty() && s.maxLabel.empty()) return;
    const float left = ImGui::GetCursorPosX();
    ImGui::TextUnformatted(s.minLabel.c_str());
    // The max word is right-aligned to the slider's end by measuring its width.
    ImGui::SameLine(left + width - ImGui::CalcTextSize(s.maxLabel.c_str()).x);
    ImGui::TextUnformatted(s.maxLabel.c_str());
}

// A column: the caption, the top word, the trackbar, the bottom word.
void SliderDialog::drawVertical(size_t i) {
    SliderView& s = sliders_[i];
    ImGui::BeginGroup();
    ImGui::TextUnformatted(s.label.c_str());
    ImGui::TextUnformatted(s.maxLabel.c_str());
    int value = s.value;
    if (ImGui::VSliderInt("##trackbar", ImVec2(48, 140), &value, s.min, s.max, "%d", ImGuiSliderFlags_AlwaysClamp))
        move(i, value);
    ImGui::TextUnformatted(s.minLabel.c_str());
    ImGui::EndGroup();
}

DialogOutcome SliderDialog::draw() {
    bool closeBox = true;
    if (!beginModal(caption_, closeBox)) return DialogOutcome::Open;
    for (size_t i = 0; i < sliders_.size(); ++i) {
        const SliderView& s = sliders_[i];
        ImGui::PushID(s.id);
        ImGui::BeginDisabled(!s.enabled);
        if (s.vertical) {
            // Vertical sliders sit side by side, 24 points apart, while horizontal ones stack
            // downward.
            if (i > 0) ImGui::SameLine(0, 24);
            drawVertical(i);
        } else {
            drawHorizontal(i);
        }
        ImGui::EndDisabled();
        ImGui::PopID();
    }
    // Keys are handled after the widgets, so a slider just dragged becomes current_ and takes this
    // frame's keys.
    handleKeys();
    ImGui::Spacing();
    DialogOutcome outcome = okCancelButtons();
    if (keyPressed(ImGuiKey_Enter) || keyPressed(ImGuiKey_KeyPadEnter)) outcome = DialogOutcome::Ok;
    return endModal(outcome, closeBox);
}

ChoiceDialog::ChoiceDialog(std::string caption, const std::vector<std::string>& choices, int& selected)
    : caption_(std::move(caption)), choices_(choices), selected_(selected) {}

DialogOutcome ChoiceDialog::draw() {
    bool closeBox = true;
    if (!beginModal(caption_, closeBox)) return DialogOutcome::Open;
    // An index out of range shows an empty combo instead of reading past the list.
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
    // Enter accepts the current selection just as the OK button does.
    if (keyPressed(ImGuiKey_Enter)) outcome = DialogOutcome::Ok;
    return endModal(outcome, closeBox);
}

}  // namespace vm
