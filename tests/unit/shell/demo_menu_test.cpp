// The demo's menu bar: the resource menu rebuilt by the script, plus one item
// of its own.
#include <gtest/gtest.h>

#include <sstream>

#include "script_runner.h"
#include "shell/menu.h"
#include "test_support.h"

namespace vm::test {
namespace {

// Drops the items with `id` anywhere in the tree; true when one was found.
bool removeItem(std::vector<MenuItem>& items, int id) {
    bool found = std::erase_if(items, [id](const MenuItem& m) { return m.children.empty() && m.id == id; }) > 0;
    for (MenuItem& m : items) found |= removeItem(m.children, id);
    return found;
}

// Text, ids and nesting; check marks follow the settings and are left out.
void expectSameShape(const std::vector<MenuItem>& a, const std::vector<MenuItem>& b, const std::string& where) {
    ASSERT_EQ(a.size(), b.size()) << where;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].text, b[i].text) << where << " item " << i;
        EXPECT_EQ(a[i].id, b[i].id) << where << " item " << i;
        expectSameShape(a[i].children, b[i].children, where + "/" + std::to_string(i));
    }
}

TEST(DemoMenu, IsTheResourceMenuPlusTheTextSpeedDialog) {
    std::istringstream demo(readFile(std::string(VELMORA_TEST_DATA) + "/../demo/0.txt"));
    std::string menuLines;
    for (std::string line; std::getline(demo, line);)
        if (line.starts_with("resetmenu") || line.starts_with("insertmenu")) menuLines += line + "\n";
    ScriptRun run = runScript("*define\n" + menuLines + "game\n*start\nend\n");
    ASSERT_EQ(run.exitCode, 0) << run.error;
    std::vector<MenuItem> bar = run.engine->shell.menuBar;
    EXPECT_TRUE(removeItem(bar, menu_id::TextSpeed));

    ScriptRun plain = makeEngine("*define\ngame\n");
    buildResourceMenu(*plain.engine);
    expectSameShape(bar, plain.engine->shell.menuBar, "bar");
}

}  // namespace
}  // namespace vm::test
