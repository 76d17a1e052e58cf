#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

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

// The scan against the rule walked line by line: from a line start, blanks
// (space, tab, line feed) are passed, a '*' is a label line, anything else
// sends the walk to the next line feed. Random scripts of those bytes, from
// every starting point.
TEST(LabelTable, TheScanFindsWhatTheLineWalkFinds) {
    std::mt19937 rng(9);
    const char alphabet[] = {'*', ' ', '\t', '\n', 'a', ';', '\r', '*'};
    for (int trial = 0; trial < 300; ++trial) {
        ScriptStore s;
        std::string text(rng() % 60, ' ');
        for (char& c : text) c = alphabet[rng() % sizeof alphabet];
        s.image.assign(text.begin(), text.end());
        s.image.push_back('\0');
        const ScriptPos stop = labelScanEnd(s);
        for (ScriptPos from = 0; from <= stop; ++from) {
            ScriptPos want = -1;
            for (ScriptPos p = from; p < stop;) {
                const char c = text[static_cast<size_t>(p)];
                if (c == '*') {
                    want = p;
                    break;
                }
                if (c == ' ' || c == '\t' || c == '\n') ++p;
                else p = static_cast<ScriptPos>(std::min(text.find('\n', static_cast<size_t>(p)), static_cast<size_t>(stop)));
            }
            ASSERT_EQ(nextLabelLine(s, from, stop), want) << "from " << from << " in \"" << text << "\"";
        }
    }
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
