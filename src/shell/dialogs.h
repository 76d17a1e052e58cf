// The system dialogs: text and number input, the trackbar dialogs, the
// CD-drive list and the version box. Each writes "dialog: CAPTION" to the
// transcript when it opens, so that headless runs can answer it.
#pragma once

#include <string>

namespace vm {

struct Engine;

struct InputRequest {
    std::string prompt;       // Shift-JIS
    std::string defaultText;  // Shift-JIS
    int maxLength = 0;        // bytes; -1: number mode
    bool fullWidthOnly = false;
};

// Shows the input dialog until its text passes the checks, or until it is
// cancelled with a default text, which is then the result (without one the
// close box does nothing). The result is Shift-JIS.
std::string runInputDialog(Engine& e, const InputRequest& request);

// The first message a text fails with (Shift-JIS), or empty when it passes.
std::string inputTextError(const std::string& sjisText, const InputRequest& request);

void versionItem(Engine& e);
void volumeDialog(Engine& e);
void textSpeedDialog(Engine& e);
void autoSpeedDialog(Engine& e);
void cdDriveDialog(Engine& e);

}  // namespace vm
