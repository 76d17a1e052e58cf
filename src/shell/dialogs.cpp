#include "shell/dialogs.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine.h"
#include "platform/common/sjis.h"
#include "platform/common/sjis_literal.h"
#include "shell/message_box.h"
#include "sound/sound.h"

namespace vm {

namespace {

constexpr size_t kMaxInputBytes = 255;

void announce(Engine& e, std::string_view sjisCaption) { e.transcript("dialog: ", sjisCaption); }

bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

bool isNumberText(const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i)
        if (!(s[i] >= '0' && s[i] <= '9') && !(i == 0 && s[i] == '-')) return false;
    return true;
}

bool allFullWidth(const std::string& s) {
    for (size_t i = 0; i < s.size(); i += 2)
        if (!isLeadByte(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// A trackbar dialog whose moves take effect at once.
void sliderDialog(Engine& e, const char* caption, std::vector<SliderView> sliders,
                  const std::function<void(int, int)>& apply) {
    std::string sjisCaption = sj(caption);
    announce(e, sjisCaption);
    e.platform.sliderDialog(sjisToUtf8(sjisCaption), sliders, apply);
    for (const SliderView& s : sliders)
        if (s.enabled) apply(s.id, s.value);
}

SliderView slider(int id, const char* label, int min, int max, int value) {
    return SliderView{id, sjisToUtf8(sj(label)), min, max, std::clamp(value, min, max), true};
}

// Asks for one number; nullopt when cancelled.
std::optional<int> askNumber(Engine& e, const char* prompt) {
    auto text = runInputDialog(e, InputRequest{sj(prompt), "", -1, false});
    if (!text) return std::nullopt;
    return static_cast<int>(std::strtol(text->c_str(), nullptr, 10));
}

}  // namespace

std::string inputTextError(const std::string& s, const InputRequest& r) {
    if (r.maxLength < 0) return isNumberText(s) ? std::string() : sj("数値を入力してください。");
    if (s.empty()) return sj("文字列を入力してください。");
    if (s.size() > static_cast<size_t>(r.maxLength)) return sj("文字列が長すぎます。");
    if (r.fullWidthOnly && !allFullWidth(s)) return sj("全て全角文字で入力してください。");
    return {};
}

std::optional<std::string> runInputDialog(Engine& e, const InputRequest& r) {
    const bool numberMode = r.maxLength < 0;
    const std::string caption = numberMode ? sj("数値入力") : sj("文字列入力");
    for (;;) {
        announce(e, caption);
        std::string text = sjisToUtf8(r.defaultText);
        if (!e.platform.textInput(sjisToUtf8(caption), sjisToUtf8(r.prompt), text)) {
            if (r.defaultText.empty()) return std::nullopt;
            return r.defaultText;
        }
        std::string sjis = utf8ToSjis(text);
        if (sjis.size() > kMaxInputBytes) sjis.resize(kMaxInputBytes);
        std::string error = inputTextError(sjis, r);
        if (error.empty()) return sjis;
        showMessageBox(e, caption, error, MsgButtons::Ok, numberMode ? MsgIcon::Stop : MsgIcon::Warning);
    }
}

// In debug mode the version item edits an integer variable instead.
void versionItem(Engine& e) {
    if (!e.debug.debugMode) {
        showMessageBox(e, sj("バージョン情報"), e.interp.versionText1 + "\n" + e.interp.versionText2, MsgButtons::Ok,
                       MsgIcon::Info);
        return;
    }
    std::optional<int> var = askNumber(e, "変数番号");
    if (!var) return;
    std::optional<int> value = askNumber(e, "値");
    if (value && *var >= 0 && *var < VariableStore::kCount) e.vars.setInt(*var, *value);
}

// The trackbars show attenuations (100 - volume), as the settings file keeps them.
void volumeDialog(Engine& e) {
    const SoundState& s = e.sound;
    std::vector<SliderView> sliders = {slider(1006, "ボイス", 0, 100, s.voiceAttenuation),
                                       slider(1007, "効果音", 0, 100, s.effectAttenuation),
                                       slider(1008, "ＢＧＭ", 0, 100, s.musicAttenuation)};
    sliders[2].enabled = !e.shell.settings.musicSliderOff;
    sliderDialog(e, "ボリュームの設定", sliders, [&e](int id, int value) {
        if (id == 1006 && value != e.sound.voiceAttenuation) setVoiceVolume(e, value);
        if (id == 1007 && value != e.sound.effectAttenuation) setEffectVolume(e, value);
        if (id == 1008 && value != e.sound.musicAttenuation) setMusicVolume(e, value, true);
    });
}

void textSpeedDialog(Engine& e) {
    TextWindow& w = e.text.window;
    int lo = std::min(w.speedDialog[0], w.speedDialog[1]), hi = std::max(w.speedDialog[0], w.speedDialog[1]);
    sliderDialog(e, "文字表示設定", {slider(1006, "表示速度", lo, hi, w.textSpeed)},
                 [&w](int, int value) { w.textSpeed = value; });
}

void autoSpeedDialog(Engine& e) {
    WaitState& w = e.text.waits;
    int lo = std::min(w.autoWaitMin, w.autoWaitMax), hi = std::max(w.autoWaitMin, w.autoWaitMax);
    sliderDialog(e, "オートモード速度設定", {slider(1006, "オートモード速度", lo, hi, w.autoWait)},
                 [&w](int, int value) { w.autoWait = value; });
}

// There are no drive letters here: the list offers the default drive, and
// the drive a settings file named, if any.
void cdDriveDialog(Engine& e) {
    std::string caption = sj("ＣＤドライブ選択");
    announce(e, caption);
    std::vector<std::string> choices = {sjisToUtf8(sj("デフォルト"))};
    std::string& drive = e.shell.settings.cdDrive;
    if (!drive.empty()) choices.push_back(sjisToUtf8(drive));
    int selected = drive.empty() ? 0 : 1;
    if (!e.platform.choiceDialog(sjisToUtf8(caption), choices, selected)) return;
    drive = selected <= 0 || static_cast<size_t>(selected) >= choices.size() ? "" : utf8ToSjis(choices[selected]);
}

}  // namespace vm
