#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Event.h"

namespace zp {

class SaveStore;

// Carries the save store's writes to the browser's storage. The save file
// lives in a folder the page keeps in IndexedDB; SQLite writes it in memory,
// and a copy to IndexedDB is asynchronous. So every write the store reports
// is held until a copy that began after it has reached storage, and only
// then reported saved to the page: a value reported saved survives a reload,
// a closed tab or a killed browser. One copy runs at a time; the writes of
// the frames meanwhile go in the next.
class SaveSync {
public:
    explicit SaveSync(SaveStore& store);
    SaveSync(const SaveSync&) = delete;
    SaveSync& operator=(const SaveSync&) = delete;

    // Starts a copy when writes wait and none runs (at the end of each frame,
    // and when the page is hidden).
    void Flush();

    std::size_t waiting() const { return waiting_.size(); }
    bool copying() const { return copying_; }

private:
    struct Write {
        std::string key;
        std::optional<std::string> value;  // nothing: the key was removed
    };
    static void Stored(void* self, bool stored);
    void Finish(bool stored);

    SaveStore& store_;
    Connection saved_;
    std::vector<Write> waiting_;  // written since the copy under way began
    std::vector<Write> copying_writes_;
    bool copying_ = false;
};

}  // namespace zp
