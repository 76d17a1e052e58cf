#include "platform/sdl/ui_menu_bar.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <span>

namespace vm {

namespace {

constexpr float kBarItemSpacing = 4;

// Font items are numbered from 0, so only an item without text is a separator.
bool isPopup(const MenuItemView& m) { return m.popup || !m.children.empty(); }
bool isSeparator(const MenuItemView& m) { return m.id == 0 && m.text.empty(); }

// One level of items; the chosen id (font items count from 0), if any.
std::optional<int> drawItems(std::span<const MenuItemView> items) {
    std::optional<int> chosen;
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItemView& m = items[i];
        ImGui::PushID(static_cast<int>(i));  // the same text may stand in two places
        if (isPopup(m)) {
            if (ImGui::BeginMenu(m.text.c_str())) {
                if (std::optional<int> id = drawItems(m.children)) chosen = id;
                ImGui::EndMenu();
            }
        } else if (isSeparator(m)) {
            ImGui::Separator();
        } else if (ImGui::MenuItem(m.text.c_str(), nullptr, m.checked)) {
            chosen = m.id;
        }
        ImGui::PopID();
    }
    return chosen;
}

constexpr const char* kOverflow = "»";

}  // namespace

size_t menuItemsThatFit(const std::vector<MenuItemView>& items) {
    // A bar item takes its text and twice the item spacing.
    const float spacing = kBarItemSpacing * 2;
    const float room = ImGui::GetIO().DisplaySize.x - ImGui::GetStyle().WindowPadding.x * 2;
    auto width = [&](const char* text) { return ImGui::CalcTextSize(text).x + spacing; };
    float total = 0;
    for (const MenuItemView& m : items) total += width(m.text.c_str());
    if (total <= room) return items.size();
    float used = width(kOverflow);
    size_t n = 0;
    while (n < items.size() && used + width(items[n].text.c_str()) <= room) used += width(items[n++].text.c_str());
    return n;
}

// A bar wider than the window puts its last items into a popup at its end.
std::optional<int> drawMenuBar(const std::vector<MenuItemView>& items, bool enabled) {
    if (!enabled) ImGui::BeginDisabled();
    // Items closer together than ImGui's default, as a Windows menu bar.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(kBarItemSpacing, ImGui::GetStyle().ItemSpacing.y));
    std::optional<int> chosen;
    if (ImGui::BeginMainMenuBar()) {
        size_t fit = menuItemsThatFit(items);
        chosen = drawItems(std::span(items).first(fit));
        if (fit < items.size()) {
            ImGui::PushID("overflow");
            if (ImGui::BeginMenu(kOverflow)) {
                if (std::optional<int> id = drawItems(std::span(items).subspan(fit))) chosen = id;
                ImGui::EndMenu();
            }
            ImGui::PopID();
        }
        ImGui::EndMainMenuBar();
    }
    ImGui::PopStyleVar();
    if (!enabled) ImGui::EndDisabled();
    return enabled ? chosen : std::nullopt;
}

bool menuPopupOpen() { return ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId); }

void closeMenuPopups() { ImGui::ClosePopupToLevel(0, true); }

}  // namespace vm
