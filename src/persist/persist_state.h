// State of the persistence subsystem: save settings, the save point, the
// logs and what global data was read from where.
#pragma once

#include <string>

#include "persist/name_log.h"
#include "platform/common/sjis_literal.h"
#include "script/script_store.h"

namespace vm {

// The snapshot of the last save point: items 1 to 9 of a save file,
// serialised when the point was taken; the backlog and the position are
// appended at the first save after it.
struct SavePoint {
    bool taken = false;
    ScriptPos pos = 0;
    std::string bytes;
    bool completed = false;
};

struct PersistState {
    NameLog fileLog;
    NameLog labelLog;
    bool fileLogEnabled = false;
    bool labelLogEnabled = false;
    bool logsRead = false;  // logs are written back only once they were read

    // Settings of the define block.
    std::string saveFolder;  // `savedir`, Shift-JIS, without a trailing '\'
    int slotCount = 9;       // `savenumber`
    std::string saveTitle = sj("＜セーブ＞");
    std::string loadTitle = sj("＜ロード＞");
    std::string slotWord = sj("しおり");
    bool errorSave = false;

    SavePoint point;
    bool loaded = false;         // a load finished; cleared by whoever acknowledges it
    bool savingOnError = false;  // the error save runs: a second error must not save again

    // The save folder the globals were read from: they are written back only there.
    std::string globalsReadFrom;
    bool globalsRead = false;
    // The globals as read before the define block (serialised), to tell
    // which ones the block assigned; emptied after it.
    std::string globalsAsRead;
};

}  // namespace vm
