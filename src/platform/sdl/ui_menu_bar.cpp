#include "platform/sdl/ui_menu_bar.h"

#include <imgui.h>
#include <imgui_internal.h>

namespace vm {

namespace {

// Font items are numbered from 0, so only an item without text is a separator.
bool isPopup(const MenuItemView& m) { return !m.children.empty(); }
bool isSeparator(const MenuItemView& m) { return m.id == 0 && m.text.empty(); }

// One level of items; the chosen id, or 0.
int drawItems(const std::vector<MenuItemView>& items) {
    int chosen = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItemView& m = items[i];
        ImGui::PushID(static_cast<int>(i));  // the same text may stand in two places
        if (isPopup(m)) {
            if (ImGui::BeginMenu(m.text.c_str())) {
                if (int id = drawItems(m.children)) chosen = id;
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

}  // namespace

int drawMenuBar(const std::vector<MenuItemView>& items, bool enabled) {
    if (!enabled) ImGui::BeginDisabled();
    int chosen = 0;
    if (ImGui::BeginMainMenuBar()) {
        chosen = drawItems(items);
        ImGui::EndMainMenuBar();
    }
    if (!enabled) ImGui::EndDisabled();
    return enabled ? chosen : 0;
}

bool menuPopupOpen() { return ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId); }

}  // namespace vm
