#include "shell/dialogs.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine.h"
#include "platform/common/sjis.h"
#include "platform/common/sjis_literal.h"
#include "shell/message_box.h"
#include "shell/shell.h"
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
    SliderView v;
    v.id = id;
    v.label = sjisToUtf8(sj(label));
    v.min = min;
    v.max = max;
    v.value = std::clamp(value, min, max);
    return v;
}

// A speed trackbar: fast at the left end (the smaller delay), slow at the right.
SliderView speedSlider(const char* label, int32_t lo, int32_t hi, int32_t value, int32_t defaultHi) {
    if (lo == 0 && hi == 0) hi = defaultHi;  // the game never offered a range
    SliderView v = slider(1006, label, std::min(lo, hi), std::max(lo, hi), value);
    v.minLabel = sjisToUtf8(sj("速い"));
    v.maxLabel = sjisToUtf8(sj("遅い"));
    return v;
}

// A volume trackbar: loud at the top.
SliderView volumeSlider(int id, const char* label, int attenuation) {
    SliderView v = slider(id, label, 0, 100, 100 - attenuation);
    v.vertical = true;
    v.minLabel = sjisToUtf8(sj("小"));
    v.maxLabel = sjisToUtf8(sj("大"));
    return v;
}

int askNumber(Engine& e, const char* prompt) {
    return static_cast<int>(std::strtol(runInputDialog(e, InputRequest{sj(prompt), "", -1, false}).c_str(), nullptr, 10));
}

}  // namespace

std::string inputTextError(const std::string& s, const InputRequest& r) {
    if (r.maxLength < 0) return isNumberText(s) ? std::string() : sj("数値を入力してください。");
    if (s.empty()) return sj("文字列を入力してください。");
    if (s.size() > static_cast<size_t>(r.maxLength)) return sj("文字列が長すぎます。");
    if (r.fullWidthOnly && !allFullWidth(s)) return sj("全て全角文字で入力してください。");
    return {};
}

std::string runInputDialog(Engine& e, const InputRequest& r) {
    const bool numberMode = r.maxLength < 0;
    const std::string caption = numberMode ? sj("数値入力") : sj("文字列入力");
    for (;;) {
        announce(e, caption);
        std::string text = sjisToUtf8(r.defaultText);
        if (!e.platform.textInput(sjisToUtf8(caption), sjisToUtf8(r.prompt), text)) {
            if (!r.defaultText.empty()) return r.defaultText;
            // With no default text the close box does nothing: the dialog
            // stays (after a close request of the window has been heard).
            endIfIdle(e);
            while (pumpMessage(e)) {
            }
            continue;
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
    const int var = askNumber(e, "変数番号");
    const int value = askNumber(e, "値");
    if (var >= 0 && var < VariableStore::kCount) e.vars.setInt(var, value);
}

// The trackbars show volumes; the settings keep attenuations (100 - volume).
void volumeDialog(Engine& e) {
    const SoundState& s = e.sound;
    std::vector<SliderView> sliders = {volumeSlider(1006, "ボイス", s.voiceAttenuation),
                                       volumeSlider(1007, "効果音", s.effectAttenuation),
                                       volumeSlider(1008, "ＢＧＭ", s.musicAttenuation)};
    sliders[2].enabled = !e.shell.settings.musicSliderOff;
    sliderDialog(e, "ボリュームの設定", sliders, [&e](int id, int volume) {
        const int value = 100 - volume;
        if (id == 1006 && value != e.sound.voiceAttenuation) setVoiceVolume(e, value);
        if (id == 1007 && value != e.sound.effectAttenuation) setEffectVolume(e, value);
        if (id == 1008 && value != e.sound.musicAttenuation) setMusicVolume(e, value, true);
    });
}

// Without `settextspeed` the trackbar offers 0 to 100 ms a character.
void textSpeedDialog(Engine& e) {
    TextWindow& w = e.text.window;
    sliderDialog(e, "文字表示設定", {speedSlider("表示速度", w.speedDialog[0], w.speedDialog[1], w.textSpeed, 100)},
                 [&w](int, int value) { w.textSpeed = value; });
}

// Without `automode_time2` the trackbar offers 0 to 5 s.
void autoSpeedDialog(Engine& e) {
    WaitState& w = e.text.waits;
    sliderDialog(e, "オートモード速度設定", {speedSlider("オートモード速度", w.autoWaitMin, w.autoWaitMax, w.autoWait, 5000)},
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
