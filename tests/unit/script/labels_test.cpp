#include <gtest/gtest.h>

#include "script/labels.h"
#include "script_runner.h"

namespace vm::test {
namespace {

TEST(LabelTable, FindsLabelsAtLineStartsOnly) {
    ScriptRun run = makeEngine("*define\n  *start ; comment\ntext *notlabel\n;*comment\n\t*Last\nend\n");
    Engine& e = *run.engine;
    buildLabelTable(e);
    const auto& labels = e.script.labels;
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].name, "define");
    EXPECT_EQ(e.script.at(labels[0].pos), ' ');  // a label that ends its line leads to the next line
    EXPECT_EQ(labels[1].name, "start");
    EXPECT_EQ(e.script.at(labels[1].pos), ';');  // blanks skipped, the comment is the position
    EXPECT_EQ(labels[2].name, "last");
    EXPECT_EQ(e.script.at(labels[2].pos), 'e');
}

TEST(LabelTable, JumpsCaseInsensitivelyAndLogsTheLabel) {
    ScriptRun run = makeEngine("*define\n*Start\nend\n");
    Engine& e = *run.engine;
    buildLabelTable(e);
    jumpToLabel(e, "START");
    EXPECT_EQ(e.reader.pos, e.script.labels[1].pos);
    EXPECT_TRUE(e.persist.labelLog.contains("start"));
}

TEST(LabelTable, ReportsDuplicatesMissingLabelsAndLongNames) {
    struct Case {
        std::string script;
        const char* caption;
        std::string message;
    } cases[] = {
        {"*define\ngame\n*start\nend\n*Start\n", "エラー", "ラベル*startの多重定義です。"},
        {"*define\ngame\n*go\ngoto *nowhere\n", "ラベルエラー", "ラベル*startは存在しません"},
        {"*" + std::string(255, 'a') + "\n", "命令エラー", "長すぎるトークンです:" + std::string(254, 'a')},
    };
    for (const Case& c : cases) {
        ScriptRun run = runScript(c.script);
        EXPECT_EQ(run.exitCode, 1) << c.script;
        EXPECT_EQ(run.errorCaption, c.caption) << c.script;
        EXPECT_EQ(run.errorMessage, c.message) << c.script;
    }
}

TEST(LabelTable, RefusesTheTenThousandFirstLabel) {
    std::string script;
    for (int i = 0; i <= 10000; ++i) script += "*l" + std::to_string(i) + "\n";
    ScriptRun run = runScript(script);
    EXPECT_EQ(run.errorMessage, "ラベルが5000を超えました。");
}

}  // namespace
}  // namespace vm::test
